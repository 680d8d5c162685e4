// The run-time error state and the commands that set, clear and report it.
#include "runtime/RuntimeError.h"

#include <cstdio>

#include "runtime/NumberConversion.h"

// Constant initialisation: the state is valid, with code 0 for success, before any static
// constructor runs.
RtErrorStateRecord RtErrorState = {0, 0, 0, 0};
std::int32_t EndReportsErrorState = 0;

namespace {

const char* ErrorCodeText(std::int32_t code) {
    switch (code) {
    case kErrorSuccess: return "success";
    case kErrorNoSuchFile: return "no such file";
    case kErrorOutOfMemory: return "out of memory";
    case kErrorOutOfBounds: return "out of bounds";
    case kErrorOutOfData: return "out of data";
    // Codes without a case end here, among them kErrorTextArrayAppend and kErrorAssertion.
    default: return "unknown error";
    }
}

}  // namespace

RtNumber SetRuntimeError(RtNumber code) {
    RtErrorState.errorLine = RtErrorState.currentLine;
    // Only the stored code loses its fraction: 7.9 is recorded as 7 but returned as 7.9.
    RtErrorState.errorCode = TruncateToInteger(code);
    return code;
}

void ClearRuntimeError() { RtErrorState.errorCode = kErrorSuccess; }

RtString GetLastErrorText() {
    char text[48];
    // The code is padded to four digits, so 3 gives "0003 no such file". The longest result, with
    // an 11-character code, fits the 48 bytes.
    std::snprintf(text, sizeof text, "%.4d %s", RtErrorState.errorCode, ErrorCodeText(RtErrorState.errorCode));
    return RtString(text);
}

void EndProgramNormally() {
    RtErrorState.errorCode = kErrorSuccess;
    RtErrorState.errorLine = RtErrorState.currentLine;
    EndProgram();
}

void FailRuntime(RtErrorCode code) {
    // The code and line must be recorded first, because EndProgram reports them in debug mode and
    // never returns.
    SetRuntimeError(static_cast<RtNumber>(code));
    EndProgram();
}

void AssertValue(int value) {
    if (value != 0) return;
    char text[48];
    std::snprintf(text, sizeof text, "Assertion: Value = %d\n", value);
    SendDebugText(RtString(text));
    RtErrorState.errorCode = kErrorAssertion;
    RtErrorState.errorLine = RtErrorState.currentLine;
    EndProgram();
}
