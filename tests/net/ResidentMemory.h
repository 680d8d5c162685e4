// The memory that this process holds resident.
#pragma once

#include <cstddef>

namespace qvxtest {

// The bytes of this process now in memory (its resident set, on Windows its
// working set).
std::size_t ResidentBytes();

}  // namespace qvxtest
