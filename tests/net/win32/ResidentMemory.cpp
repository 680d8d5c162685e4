// The working set from the process's memory counters.
#include "ResidentMemory.h"

#include <windows.h>
#include <psapi.h>

namespace qvxtest {

std::size_t ResidentBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return counters.WorkingSetSize;
}

}  // namespace qvxtest
