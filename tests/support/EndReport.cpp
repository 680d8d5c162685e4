// Prints the run-time error state when a death-test child exits.
#include "support/EndReport.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/RuntimeError.h"

namespace qvxtest {

namespace {
void PrintErrorState() {
    std::fprintf(stderr, "run-time error %d at line %d\n", RtErrorState.errorCode, RtErrorState.errorLine);
    std::fflush(stderr);
}
}  // namespace

void ReportErrorStateAtExit() { std::atexit(PrintErrorState); }

}  // namespace qvxtest
