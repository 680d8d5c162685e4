// Runs the surface test program with and without the driver's framebuffer objects and checks what it saw.
//
// Copy mode is the real driver without GL_EXT_framebuffer_object: Wine's
// OpenGL setting DisabledExtensions takes the extension out of the extension
// string, and Wine then returns no entry points for it (Mesa itself refuses
// to drop it). The setting lives in the session's prefix and is read when a
// program starts, so it stands only while the copy-mode program runs, under a
// lock that CMake gives this test. The program reports which mode it got.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "support/Scratch.h"
#include "tests/win32/SurfacePictures.h"
#include "tests/win32/support/ChildProgram.h"
#include "tests/win32/support/ScreenImage.h"

namespace {

using namespace surfacetest;

constexpr unsigned kExitTimeoutMs = 300000;
constexpr char kWineOpenGlKey[] = "Software\\Wine\\OpenGL";
constexpr char kDisabledExtensions[] = "DisabledExtensions";

struct Mode {
    const char* name;
    const char* disabledExtensions;  // null: the driver as it is
    bool framebuffers;
};

const Mode kModes[] = {
    {"Framebuffer", nullptr, true},
    {"Copy", "GL_EXT_framebuffer_object", false},
};

// Sets Wine's list of OpenGL extensions that programs started from now on do
// not see; null removes it.
void SetDisabledExtensions(const char* extensions) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kWineOpenGlKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    if (extensions != nullptr)
        RegSetValueExA(key, kDisabledExtensions, 0, REG_SZ, reinterpret_cast<const BYTE*>(extensions),
                       static_cast<DWORD>(std::strlen(extensions) + 1));
    else
        RegDeleteValueA(key, kDisabledExtensions);
    RegCloseKey(key);
}

// Per mode, the scratch directory of the test that ran the program there.
std::map<std::string, std::filesystem::path>& ProgramTemps() {
    static std::map<std::string, std::filesystem::path> folders;
    return folders;
}

class SurfaceTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        std::filesystem::path& folder = ProgramTemps()[GetParam().name];
        if (!folder.empty()) return;
        folder = qvxtest::ScratchDirectory();
        SetDisabledExtensions(GetParam().disabledExtensions);
        const std::string command = "\"" + qvxtest::ProgramFolder() + "\\surface_test_program.exe\"";
        const int code = qvxtest::RunChildProgram(command, "", kExitTimeoutMs);
        SetDisabledExtensions(nullptr);
        ASSERT_EQ(code, 0) << command;
    }

    const std::filesystem::path& Folder() const { return ProgramTemps()[GetParam().name]; }

    void ExpectScreen(const char* file, const qvxtest::PixelExpectation& expected) const {
        const std::string what = std::string(GetParam().name) + "-" + file;
        const qvxtest::ScreenImage image(Folder() / (std::string(file) + ".rgb"));
        const qvxtest::ScreenComparison result = qvxtest::CompareScreen(image, what, expected, 2, Folder());
        EXPECT_EQ(result.wrong, 0) << result.report;
    }
};

TEST_P(SurfaceTest, RecordsFollowTheModeTheDriverGives) {
    const bool fbo = GetParam().framebuffers;
    const std::string flag = fbo ? "1" : "0";
    EXPECT_EQ(qvxtest::ReadWholeFile(Folder() / "surfaces.txt"),
              "entry points " + flag + "\n"
              "created 100x50 128x64 0.78125 0.78125 fbo " + (fbo ? "128x64" : "0x0") + " sprite 10\n"
              "using current 0 framebuffer " + flag + "\n"
              "ended current -1 framebuffer 0 100x50 128x64 0.78125 0.78125\n"
              "use 40 -1 current -1 framebuffer 0\n"
              "frame end current -1 framebuffer 0\n"
              "recreated current -1 framebuffer 0\n"
              "uncreated 0 current 5 0x0 sprite 0\n"
              "outside 0x0 -1x-1 1 1 0x0 sprite 0\n"
              "small 5x3 16x16 0.3125 0.1875\n");
}

// A pixel reads back from where it was drawn. Undrawn pixels are the
// surface's transparent black in a framebuffer object and the key colour
// that copy mode fills in; copy mode reads the screen beyond the image.
TEST_P(SurfaceTest, PixelsReadBackWhereTheyWereDrawn) {
    const bool fbo = GetParam().framebuffers;
    std::istringstream lines(qvxtest::ReadWholeFile(Folder() / "reads.txt"));
    std::map<std::pair<int, int>, std::uint32_t> read;
    std::uint32_t probe = 0;
    for (std::string word; lines >> word;) {
        int x = 0, y = 0;
        std::uint32_t colour = 0;
        if (word == "read" && lines >> x >> y >> colour) read[{x, y}] = colour;
        if (word == "probe") lines >> probe;
    }
    for (const ReadPoint& point : kReadPoints) {
        Rgb drawn;
        std::uint32_t want = fbo ? 0 : kKeyColour;
        if (SurfacePixel(point.x, point.y, drawn))
            want = static_cast<std::uint32_t>(drawn.r | drawn.g << 8 | drawn.b << 16);
        else if (!fbo && point.y >= kSurfaceHeight)
            continue;
        const auto got = read.find({point.x, point.y});
        ASSERT_NE(got, read.end()) << "(" << point.x << ", " << point.y << ") not read";
        EXPECT_EQ(got->second, want) << "(" << point.x << ", " << point.y << ")";
    }
    // The key colour 0x8000ff repacked with red in the top byte.
    EXPECT_EQ(probe, 0xff008000u);
}

// A framebuffer object never touches the screen; copy mode puts the saved
// rectangle back and leaves the rest of the texture-sized area black.
TEST_P(SurfaceTest, EndingTheSurfaceLeavesTheScreenAsTheModeSays) {
    const bool fbo = GetParam().framebuffers;
    ExpectScreen("ended", [fbo](int x, int y, Rgb& want) {
        const bool inImage = x < kSurfaceWidth && y < kSurfaceHeight;
        const bool inTexture = x < kSurfaceTextureWidth && y < kSurfaceTextureHeight;
        want = fbo || inImage || !inTexture ? ScreenBefore(x, y) : Rgb{0, 0, 0};
        return true;
    });
}

// The boxes upright at the sprite's place; the undrawn part is transparent.
TEST_P(SurfaceTest, SurfaceSpriteShowsTheDrawingUpright) {
    ExpectScreen("drawn", [](int x, int y, Rgb& want) {
        if (!SurfacePixel(x - kSpriteLeft, y - kSpriteTop, want)) want = kSpriteScreen;
        return true;
    });
}

INSTANTIATE_TEST_SUITE_P(Modes, SurfaceTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
