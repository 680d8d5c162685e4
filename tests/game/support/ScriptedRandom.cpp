// The scripted generator: defines everything that the ISAAC generator's unit
// defines, so the linker never takes that unit from the runtime library.
#include "game/support/ScriptedRandom.h"

#include <deque>

#include "runtime/IsaacRandom.h"

IsaacState RandomState;

namespace {

std::deque<std::uint32_t>& Values() {
    static std::deque<std::uint32_t> values;
    return values;
}

std::size_t overruns = 0;

}  // namespace

void SeedIsaac(std::uint32_t) {}

std::uint32_t NextIsaacValue() {
    if (Values().empty()) {
        ++overruns;
        return 0;
    }
    const std::uint32_t value = Values().front();
    Values().pop_front();
    return value;
}

namespace scriptedrandom {

void Script(std::vector<std::uint32_t> values) {
    Values().assign(values.begin(), values.end());
    overruns = 0;
}

std::size_t Remaining() { return Values().size(); }
std::size_t Overruns() { return overruns; }

}  // namespace scriptedrandom
