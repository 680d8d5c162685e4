// This test program started again as a child process that runs only some of
// its tests, disabled ones included.
#pragma once

#include <cstdint>
#include <string>

namespace qvxtest {

using ChildProcess = std::intptr_t;

// Sets the variable in this process's environment, which children inherit.
void SetChildVariable(const char* name, const std::string& value);
// -1 when the child cannot be started.
ChildProcess StartTestChild(const std::string& filter);
// The child's exit status; -1 when it did not end within the time (it is
// then ended).
int WaitTestChild(ChildProcess child, int timeoutMs);

}  // namespace qvxtest
