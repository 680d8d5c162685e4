// Lookup and calls of the program's functions by name.
#include "runtime/CallableFunctions.h"

#include <cstring>

#include "runtime/RuntimeError.h"

namespace {

// Finds program functions by a linear search of ProgramFunctionTable and calls them. CallByName
// searches on each call, while GetMessageHook keeps its answer in the two variables below. The
// three states are needed because a null pointer alone could not tell a missing hook from one not
// yet looked up.
enum class HookLookup { NotLookedUp, Absent, Present };

HookLookup g_hookLookup = HookLookup::NotLookedUp;
RtProgramFunction g_messageHook = nullptr;

// Names the functions a program may leave out, so that CallByName stays quiet about them.
bool IsOptionalFunction(const char* name) {
    return std::strcmp(name, kQuitFunctionName) == 0 || std::strcmp(name, kMessageHookName) == 0;
}

}  // namespace

RtProgramFunction FindCallableFunction(const RtString& name) {
    // The end mark is the null function, so the search stops there without reading that entry's
    // name.
    for (const RtCallableFunction* entry = ProgramFunctionTable; entry->function != nullptr; ++entry) {
        if (std::strcmp(entry->name, name.buf) == 0) return entry->function;
    }
    return nullptr;
}

RtNumber CallByName(const RtString& name) {
    const RtProgramFunction function = FindCallableFunction(name);
    if (function != nullptr) {
        function();
        return 1;
    }
    if (!IsOptionalFunction(name.buf)) {
        RtString text("CALLBYNAME \"");
        text += name;
        text += "\" *** failed ***\n";
        SendDebugText(text);
    }
    return 0;
}

RtProgramFunction GetMessageHook() {
    if (g_hookLookup == HookLookup::NotLookedUp) {
        g_messageHook = FindCallableFunction(RtString(kMessageHookName));
        // Absent is remembered too, so a program without a hook is not searched again.
        g_hookLookup = g_messageHook != nullptr ? HookLookup::Present : HookLookup::Absent;
    }
    return g_messageHook;
}
