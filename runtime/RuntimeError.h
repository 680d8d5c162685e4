// The run-time error state, the error texts and the end of the program.
//
// Nothing in the runtime throws: a failing command records its code and the
// BASIC line in RtErrorState, then returns a neutral value or ends the program
// through EndProgram, which never returns.
#pragma once

#include <cstdint>

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

struct RtErrorStateRecord {
    std::int32_t errorCode;
    std::int32_t errorLine;
    std::int32_t currentLine;
    std::int32_t currentModule;
};

extern RtErrorStateRecord RtErrorState;

// Non-zero: EndProgram first reports the error state ("-End On Line", the
// code, the error line - 1, the current line and module), as a program in
// debug mode does. The program's entry sets it from its project settings
// before the engine starts.
extern std::int32_t EndReportsErrorState;

// The error codes that the runtime sets.
enum RtErrorCode : std::int32_t {
    kErrorSuccess = 0,
    kErrorNoSuchFile = 3,
    kErrorOutOfMemory = 7,
    kErrorTextArrayAppend = 8,
    kErrorOutOfBounds = 9,
    kErrorOutOfData = 20,
    kErrorAssertion = 21,
};

// errorLine = currentLine, errorCode = code truncated toward zero; returns code.
RtNumber SetRuntimeError(RtNumber code);
void ClearRuntimeError();
// "%.4d %s" of errorCode and its text.
RtString GetLastErrorText();

// The game's end statement: code 0, then EndProgram.
[[noreturn]] void EndProgramNormally();
// Reports in debug mode, shuts the engine down and ends the process with status 0.
// Implemented once per platform.
[[noreturn]] void EndProgram();
// SetRuntimeError(code), then EndProgram: the one path of a fatal run-time error.
[[noreturn]] void FailRuntime(RtErrorCode code);

// Appends text (null: "NULL") as one line to the engine log. Implemented once
// per platform: "ErrorLog.txt" in the temporary folder on Windows, the
// standard output on the handhelds.
void AppendErrorLog(const char* text);

// Sends "TX" and the text to an attached debugger (nothing without one).
// Implemented once per platform.
void SendDebugText(const RtString& text);
// 0 sends the assertion text, sets error 21 and ends the program.
void AssertValue(int value);
