/*
 * Runs a Python program through the shell, reads its standard output to the end before closing the
 * pipe, and parses integers from it until the first token that isn't one.
 */
#include "PythonIntegers.h"

#include <cstdio>
#include <sstream>

namespace qvxtest {

std::vector<long long> PythonIntegers(const std::string& program) {
    const std::string command = "python3 -c '" + program + "'";
    FILE* python = popen(command.c_str(), "r");
    std::vector<long long> values;
    if (python == nullptr) return values;
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, python)) > 0) text.append(buffer, n);
    pclose(python);
    std::istringstream in(text);
    long long v;
    while (in >> v) values.push_back(v);
    return values;
}

}  // namespace qvxtest
