// The debugger convention of every game function. In the Windows program a
// function's frame raises the call depth, keeps a table of its parameters and
// locals and reports each statement's BASIC line before it runs; the handheld
// programs compile the same calls to nothing.
#pragma once

#include <cstdint>

#include "runtime/DebuggerInterface.h"
#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// Removes the entry for the address by moving the last entry into its place;
// an address that has no entry changes nothing.
void RemoveDebugVariable(RtDebugVariableTable& table, const void* address);
void AddDebugVariable(RtDebugVariableTable& table, const char* name, std::int32_t kind, const void* address);

#if defined(_WIN32)

class GameFrame {
public:
    GameFrame() {
        ++CallDepth;
        locals_.count = 0;
    }
    ~GameFrame() { --CallDepth; }
    GameFrame(const GameFrame&) = delete;
    GameFrame& operator=(const GameFrame&) = delete;

    // A parameter or local comes into existence.
    void Declare(const char* name, const RtNumber& value) { AddDebugVariable(locals_, name, kDebugNumber, &value); }
    void Declare(const char* name, const RtString& value) { AddDebugVariable(locals_, name, kDebugText, &value); }
    // A local of an inner block ends.
    void Forget(const void* address) { RemoveDebugVariable(locals_, address); }
    // Before the statement of this line.
    void Line(std::int32_t line) { CheckDebugStop(0, line, &locals_); }

private:
    RtDebugVariableTable locals_;
};

#else

class GameFrame {
public:
    void Declare(const char*, const RtNumber&) {}
    void Declare(const char*, const RtString&) {}
    void Forget(const void*) {}
    void Line(std::int32_t) {}
};

#endif
