/*
 * Brings the settings, the record tables, the recorded commands and the runtime error to one known
 * state before a test, and reads logs and files back for the checks. The current directory at
 * set-up becomes the game's folder, so a test must already stand in its scratch directory by then.
 * The helpers take relative names, which follow the working directory if a test changes it.
 */
#include "game/GameTestSupport.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/GameGlobals.h"
#include "game/GameTables.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/RuntimeError.h"

namespace gametest {

void GameTest::SetUp() {
    recorder::Reset();
    AppDir_Str = GetWorkingDir();
    Logging = 0;
    LogFile_Str = "Debug.log";
    ShowBoundaries = 0;
    mType = 0;
    sType = 0;
    Volume = 1;
    mMaxVolume = RtNumber(0.4);
    sMaxVolume = 1;
    sVolume = 1;
    mVolume = RtNumber(0.4);
    EnableMouse = 1;
    CharX = 160;
    LogoDelay = 0;
    DimGlobals();
    // Drops the calls that DimGlobals recorded, such as ShowSystemPointer, so a test sees its own
    // calls alone.
    recorder::Reset();
    ClearRuntimeError();
}

void GameTest::LinkAssetFolders() {
    for (const char* folder : {"Gfx", "Sound", "Music", "Backgrounds", "Aircraft", "Fonts"}) {
        // Copied, as Wine makes no symbolic links. A death test's child under
        // Wine runs the fixture again over the folders its parent copied.
        if (std::filesystem::exists(folder)) continue;
        std::filesystem::copy(std::filesystem::path(QVX_GAME_DIR) / folder, folder,
                              std::filesystem::copy_options::recursive);
    }
}

// A file that cannot be opened gives an empty text, so LogTexts then returns no lines.
std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

std::vector<std::string> LogTexts(const std::string& name) {
    std::vector<std::string> texts;
    std::istringstream in(ReadFile(name));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The colons inside the time have no space after them, so the first ": " ends it:
        // "2003-01-02 04:05:06: Saving" gives "Saving".
        const auto colon = line.find(": ");
        texts.push_back(colon == std::string::npos ? "<no time>" + line : line.substr(colon + 2));
    }
    return texts;
}

void ExpectShare(double count, double n, double p, const std::string& what) {
    // The deviation is that of a binomial count: 10000 draws at 0.5 expect 5000 with a deviation
    // of 50, so 4800 to 5200 passes.
    EXPECT_NEAR(count, n * p, 4 * std::sqrt(n * p * (1 - p))) << what;
}

}  // namespace gametest
