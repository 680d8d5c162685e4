// The integers that a Python program prints: an oracle written apart from
// the code under test.
#pragma once

#include <string>
#include <vector>

namespace qvxtest {

// Runs `python3 -c PROGRAM` and reads the whitespace-separated integers it
// prints; none when it cannot run. PROGRAM holds no single quote.
std::vector<long long> PythonIntegers(const std::string& program);

}  // namespace qvxtest
