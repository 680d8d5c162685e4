// The resident set from /proc/self/statm.
#include "ResidentMemory.h"

#include <unistd.h>

#include <fstream>

namespace qvxtest {

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace qvxtest
