// The line editor and the file request on the handheld, typed on the console
// buttons. The button device here is a script that moves on at every frame
// end, so one call of the editor can see presses and releases in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "consolesim/ConsoleSim.h"
#include "gfx2d/InputDevice.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/TextCommands.h"
#include "gfx2d/WaitCommands.h"
#include "handheld/InputDeviceHardware.h"
#include "handheld/PresentFrameWait.h"

namespace {

constexpr std::uint32_t Bit(int n) { return 1u << n; }

// Console buttons as the button word holds them.
constexpr std::uint32_t kButton0 = Bit(12);
constexpr std::uint32_t kButton1 = Bit(13);
constexpr std::uint32_t kButton4 = Bit(18);
constexpr std::uint32_t kButton5 = Bit(8);
constexpr std::uint32_t kButton7 = Bit(17);
constexpr std::uint32_t kButton8 = Bit(16);
constexpr std::uint32_t kUp = Bit(0);
constexpr std::uint32_t kLeft = Bit(2);
constexpr std::uint32_t kDown = Bit(4);
constexpr std::uint32_t kRight = Bit(6);

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kGlyph = 8;
constexpr int kTextY = 100;

using Picture = std::vector<std::uint16_t>;

// Word i of the script is held from the i-th frame end of the run on, the
// last one until the end. Each frame shown is kept, turned back upright.
// An editor that stops presenting frames or does not end gets Enter
// pressed and released until it does, and the script records the overrun.
struct ButtonScript {
    static constexpr int kReadsPerFrameLimit = 50;
    static constexpr int kSpareFrames = 100;

    std::uint32_t Next() {
        if (EngineDisplay->nextFrameTime != frameMark) {
            frameMark = EngineDisplay->nextFrameTime;
            readsThisFrame = 0;
            shown.push_back(ShownUpright());
        }
        const int frames = static_cast<int>(shown.size());
        if (++readsThisFrame > kReadsPerFrameLimit) {
            overrun = true;
            return readsThisFrame % 2 == 0 ? kButton5 : 0;
        }
        if (frames > static_cast<int>(words.size()) + kSpareFrames) {
            overrun = true;
            return frames % 2 == 0 ? kButton5 : 0;
        }
        return words[std::min<std::size_t>(frames, words.size() - 1)];
    }

    static Picture ShownUpright() {
        // The panel is portrait: screen column x is framebuffer row 319 - x.
        const std::uint16_t* portrait = SimFramebufferPixels();
        Picture upright(kWidth * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                upright[y * kWidth + x] = portrait[(kWidth - 1 - x) * kHeight + y];
        }
        return upright;
    }

    std::vector<std::uint32_t> words{0};
    RtNumber frameMark = 0;
    int readsThisFrame = 0;
    bool overrun = false;
    std::vector<Picture> shown;
};

ButtonScript* g_script = nullptr;
constexpr int kScriptHandle = 7;

}  // namespace

// The button device of this test program.
int OpenButtonDevice() { return kScriptHandle; }

ssize_t ReadButtonDevice(int, void* buffer, std::size_t size) {
    const std::uint32_t word = g_script != nullptr ? g_script->Next() : 0;
    const std::size_t count = std::min(size, sizeof word);
    std::memcpy(buffer, &word, count);
    return static_cast<ssize_t>(count);
}

void CloseButtonDevice(int) {}

namespace {

class LineEditor : public qvxtest::OpenDevice {
protected:
    void SetUp() override {
        OpenDevice::SetUp();
        input = std::make_unique<InputDevice>();
        input->Open(nullptr, nullptr, false);
        EngineInput = input.get();
        EscapeAllowed = 1;
        device->InstallBuiltinFont(0);
        SelectFont(0);
    }
    void TearDown() override {
        g_script = nullptr;
        EngineInput = nullptr;
        input->Close();
        input.reset();
        OpenDevice::TearDown();
    }
    // Releases every button, then starts a script; the frame mark is the
    // device's schedule now, so the first frame end of the run counts as the first.
    ButtonScript& Script(std::vector<std::uint32_t> words) {
        script = ButtonScript{};
        script.frameMark = device->nextFrameTime;
        g_script = &script;
        input->ReadKeyChar();
        script = ButtonScript{};
        script.words = std::move(words);
        script.frameMark = device->nextFrameTime;
        return script;
    }
    static int LitIn(const Picture& picture, int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) lit += picture[y * kWidth + x] != 0;
        }
        return lit;
    }

    std::unique_ptr<InputDevice> input;
    ButtonScript script;
};

TEST_F(LineEditor, TheFileRequestTypesAfterThePrompt) {
    struct Case {
        const char* name;
        int open;
        const char* filter;
        std::vector<std::uint32_t> words;
        std::string result;
        std::size_t frames;  // the first one and one per pass before Enter
    };
    // Every button but Enter alone, pressed and released in turn: none takes a
    // character away.
    std::vector<std::uint32_t> everyButton{0};
    for (int bit = 0; bit <= 18; ++bit) {
        if (Bit(bit) == kButton5) continue;
        everyButton.push_back(Bit(bit));
        everyButton.push_back(0);
    }
    everyButton.push_back(kButton5);
    const Case cases[] = {
        // Up, the diagonals by their first scan code, left, down, right,
        // buttons 0, 1, 8, 7 and 4; buttons 2, 3, 6, 9 and 10 give nothing.
        {"every button in turn", 0, "", everyButton,
         "File:\xC8\xC8\xCB\xCB\xD0\xCD\xCD\xC8, \xC9\xD1"
         "9",
         37},
        {"Enter at once", 1, "Images|*.png", {kButton5}, "File:", 1},
        {"Enter first", 0, "", {0, kButton5}, "File:", 1},
        {"comma, blank and nine",
         1,
         "All|*.*",
         {0, kButton0, 0, kButton1, 0, kButton4, 0, kButton5},
         "File:, 9",
         7},
        {"a held button types once", 0, "", {0, kButton4, kButton4, kButton4, 0, kButton5}, "File:9", 5},
        {"a button released and pressed again", 0, "", {0, kButton4, 0, kButton4, 0, kButton5}, "File:99", 5},
        {"Enter wins over a blank", 0, "", {0, kButton1 | kButton5}, "File:", 1},
        {"pad and page buttons give their scan codes",
         0,
         "",
         {0, kUp, 0, kLeft, 0, kRight, 0, kDown, 0, kButton8, 0, kButton7, 0, kButton5},
         "File:\xC8\xCB\xCD\xD0\xC9\xD1",
         13},
    };
    for (const Case& c : cases) {
        ButtonScript& run = Script(c.words);
        const RtString result = RequestFile(c.open, RtString(c.filter));
        EXPECT_FALSE(run.overrun) << c.name;
        EXPECT_EQ(std::string(result.buf, result.length), c.result) << c.name;
        EXPECT_EQ(run.shown.size(), c.frames) << c.name;
    }
}

TEST_F(LineEditor, TheTextShowsOverTheFrozenScreenUntilTheEnd) {
    // A box drawn before the request, away from the text's row.
    for (int y = 20; y < 40; ++y) {
        for (int x = 200; x < 230; ++x) Pixel(x, y) = 0xFFFF;
    }
    const Picture before(TheScreen.backBuffer, TheScreen.backBuffer + kWidth * kHeight);
    ButtonScript& run = Script({0, kButton4, 0, kButton4, 0, kButton5});
    const RtString result = RequestFile(1, RtString());
    ASSERT_FALSE(run.overrun);
    ASSERT_EQ(std::string(result.buf), "File:99");
    ASSERT_EQ(run.shown.size(), 5u);

    const int textLengths[] = {5, 6, 6, 7, 7};  // the text each frame shows
    for (std::size_t frame = 0; frame < run.shown.size(); ++frame) {
        const Picture& shown = run.shown[frame];
        const int length = textLengths[frame];
        for (int cell = 0; cell < length; ++cell) {
            EXPECT_GT(LitIn(shown, cell * kGlyph, kTextY, (cell + 1) * kGlyph, kTextY + kGlyph), 0)
                << "frame " << frame << " cell " << cell;
        }
        EXPECT_EQ(LitIn(shown, length * kGlyph, kTextY, kWidth, kTextY + kGlyph), 0) << "frame " << frame;
        // Everything outside the text's row is the screen from before.
        int differing = 0;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const int y = i / kWidth;
            if (y < kTextY || y >= kTextY + kGlyph) differing += shown[i] != before[i];
        }
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
    // The frozen screen is given up: the frame after the request is the game's own.
    EXPECT_TRUE(device->layers[3].IsEmpty());
    g_script = nullptr;
    PresentFrame();
    EXPECT_EQ(LitIn(ButtonScript::ShownUpright(), 0, 0, kWidth, kHeight), 0);
}

TEST_F(LineEditor, TheCursorBlinksWhileNoButtonIsPressed) {
    std::vector<std::uint32_t> words(90, 0);
    words.push_back(kButton5);
    ButtonScript& run = Script(words);
    RequestFile(1, RtString());
    ASSERT_FALSE(run.overrun);
    const int cursorCell = 5 * kGlyph;
    int withCursor = 0;
    for (const Picture& shown : run.shown) {
        withCursor += LitIn(shown, cursorCell, kTextY, cursorCell + kGlyph, kTextY + kGlyph) > 0;
    }
    EXPECT_GT(withCursor, 0);
    EXPECT_LT(withCursor, static_cast<int>(run.shown.size()) - 20);
    EXPECT_EQ(LitIn(run.shown.front(), cursorCell, kTextY, cursorCell + kGlyph, kTextY + kGlyph), 0);
}

TEST_F(LineEditor, TheNumberFormsReadTheTypedText) {
    struct Case {
        std::vector<std::uint32_t> words;
        RtInteger integer;
        RtNumber number;
    };
    const Case cases[] = {
        {{0, kButton4, 0, kButton4, 0, kButton5}, 99, 99.0f},
        {{0, kButton5}, 0, 0.0f},
        {{0, kButton4, 0, kButton0, 0, kButton4, 0, kButton5}, 9, 9.0f},  // atoi stops at the comma
        {{0, kButton0, 0, kButton4, 0, kButton5}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        RtInteger integer = -1;
        Script(c.words);
        InputInteger(integer, 0, 0);
        EXPECT_EQ(integer, c.integer);
        RtNumber number = -1;
        Script(c.words);
        InputNumber(number, 0, 0);
        EXPECT_EQ(number, c.number);
    }
}

TEST_F(LineEditor, ATextIsEditedInPlace) {
    RtString text("ab");
    Script({0, kButton1, 0, kButton4, 0, kButton5});
    InputText(text, 40, 200);
    EXPECT_EQ(std::string(text.buf), "ab 9");
    EXPECT_FALSE(script.overrun);
}

}  // namespace
