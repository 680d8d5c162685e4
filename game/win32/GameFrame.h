// The Windows program's frame of a game function, seen by its debugger.
#pragma once

#include <cstdint>

#include "game/DebugVariables.h"
#include "runtime/DebuggerInterface.h"
#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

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
