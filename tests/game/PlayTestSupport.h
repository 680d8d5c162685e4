// What the tests of play drawing share: the game's sprites loaded into the
// stand-in (for their sizes) and the blend mode that a run of calls leaves.
#pragma once

#include <string>
#include <vector>

#include "game/GameTestSupport.h"

namespace gametest {

// A test of play: the asset folders linked and every sprite loaded, then the
// recording emptied.
class PlayTest : public GameTest {
protected:
    void SetUp() override;
};

// The blend mode in force after the calls, as recorded; a frame end sets it to "0".
std::string BlendModeLeft(const std::vector<std::string>& calls);
// The recorded calls from the first that begins with prefix on.
std::vector<std::string> CallsFrom(const std::string& prefix);

}  // namespace gametest
