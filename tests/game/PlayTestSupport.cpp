/*
 * Prepares the tests of play and searches their recordings: the fixture drops the calls and any
 * runtime error left by loading, so a test sees only its own.
 */
#include "game/PlayTestSupport.h"

#include "game/GameGlobals.h"
#include "game/Screens.h"
#include "runtime/RuntimeError.h"

namespace gametest {

void PlayTest::SetUp() {
    GameTest::SetUp();
    LinkAssetFolders();
    LoadSprites();
    recorder::ClearCalls();
    ClearRuntimeError();
}

std::string BlendModeLeft(const std::vector<std::string>& calls) {
    // Calls that set no blend mode therefore give "0".
    std::string mode = "0";
    for (const std::string& call : calls) {
        if (call.rfind("SetBlendMode ", 0) == 0) mode = call.substr(13);
        if (call == "PresentFrame") mode = "0";
    }
    return mode;
}

std::vector<std::string> CallsFrom(const std::string& prefix) {
    const auto& calls = recorder::Calls();
    for (auto call = calls.begin(); call != calls.end(); ++call) {
        if (call->rfind(prefix, 0) == 0) return std::vector<std::string>(call, calls.end());
    }
    // Without a match the list is empty.
    return {};
}

}  // namespace gametest
