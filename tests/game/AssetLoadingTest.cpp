// Loading every font, sound and sprite from the generated asset folders.
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/GameTestSupport.h"
#include "game/Screens.h"
#include "gfx2d/TextCommands.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/RuntimeError.h"

namespace {

using gametest::GameTest;
using recorder::CallsStartingWith;
using recorder::FailedLoads;

class AssetLoading : public GameTest {
protected:
    // The base set-up runs first; the asset folders are then linked for each test anew, so a test
    // may remove one without affecting the next.
    void SetUp() override {
        GameTest::SetUp();
        LinkAssetFolders();
    }
};

// Loading in ascending order leaves the last font, 9, as the current one.
TEST_F(AssetLoading, FontsOneToNineLoadAndNineIsCurrent) {
    LoadFonts();
    EXPECT_EQ(FailedLoads(), std::vector<std::string>{});
    const auto loads = CallsStartingWith("LoadFontImage ");
    ASSERT_EQ(loads.size(), 9u);
    EXPECT_EQ(loads[0], "LoadFontImage Fonts/Book 1");
    EXPECT_EQ(loads[8], "LoadFontImage Fonts/LucidasW 9");
    EXPECT_EQ(CurrentFont, 9);
}

// Still and animated sprites are recorded under different call names, so only the sum of both
// counts gives the 40 loads.
TEST_F(AssetLoading, EverySpriteLoadsFromItsFolder) {
    LoadSprites();
    EXPECT_EQ(FailedLoads(), std::vector<std::string>{});
    EXPECT_EQ(CallsStartingWith("LoadSpriteImage ").size() + CallsStartingWith("LoadAnimSprite ").size(), 40u);
    EXPECT_EQ(RtErrorState.errorCode, 0);
    // The recorded sprite names carry no folder, so the loader has to leave the working directory
    // where it began for later relative paths to resolve.
    EXPECT_STREQ(GetWorkingDir().buf, AppDir_Str.buf);
    const struct {
        int sprite;
        int width;
        int height;
    } sizes[] = {{33, 320, 240}, {42, 320, 240}, {45, 64, 64}};
    for (const auto& size : sizes) {
        int width = 0, height = 0;
        recorder::SpriteSize(size.sprite, width, height);
        EXPECT_EQ(width, size.width) << size.sprite;
        EXPECT_EQ(height, size.height) << size.sprite;
    }
    EXPECT_EQ(CallsStartingWith("LoadAnimSprite Explosions.png 44 59 90").size(), 1u);
    EXPECT_EQ(CallsStartingWith("LoadAnimSprite Gun1.png 35 32 12").size(), 1u);
    EXPECT_EQ(CallsStartingWith("LoadSpriteImage air9.png 28").size(), 1u);
}

TEST_F(AssetLoading, TenSoundsWithTheirChannelCounts) {
    LoadSounds();
    const auto loads = CallsStartingWith("LoadSoundFile ");
    ASSERT_EQ(loads.size(), 10u);
    EXPECT_EQ(loads[3], "LoadSoundFile Fire1.wav 4 4");
    EXPECT_EQ(loads[5], "LoadSoundFile Siren.wav 6 1");
    EXPECT_EQ(loads[8], "LoadSoundFile Explosion.wav 9 2");
    EXPECT_EQ(loads[9], "LoadSoundFile Siren.wav 10 1");
    for (const std::string& load : loads) {
        // The prefix with its space is 14 characters long, so the name runs from there to the next
        // space: "LoadSoundFile Fire1.wav 4 4" gives 23 - 14 = 9 characters, "Fire1.wav".
        const std::string file = load.substr(14, load.find(' ', 14) - 14);
        // The path is relative, so this also fails if LoadSounds leaves the working directory
        // changed.
        EXPECT_EQ(DoesFileExist(RtString("Sound/") + file.c_str()), 1) << file;
    }
    EXPECT_STREQ(GetWorkingDir().buf, AppDir_Str.buf);
}

TEST_F(AssetLoading, AMissingFolderLeavesItsSpritesEmptyAndLoadingGoesOn) {
    // If the entry is a symbolic link, remove_all deletes the link and not the folder it points
    // to.
    std::filesystem::remove_all("Backgrounds");
    LoadSprites();
    // The parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(FailedLoads(), (std::vector<std::string>{"Background1.png", "Background2.png", "Paused.png"}));
    EXPECT_EQ(CallsStartingWith("LoadSpriteImage item_Weapon.png 49").size(), 1u);
    EXPECT_STREQ(GetWorkingDir().buf, AppDir_Str.buf);
}

}  // namespace
