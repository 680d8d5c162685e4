// The handheld input device through the shared input commands, on the
// console stand-in's button device and touch screen.
#include "gfx2d/InputDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DeviceFixture.h"
#include "consolesim/ConsoleInputSim.h"
#include "gfx2d/InputCommands.h"

namespace {

// The unsigned 1 keeps a shift by 31 defined; n must be from 0 to 31.
constexpr std::uint32_t Bit(int n) { return 1u << n; }

// Runs a real InputDevice on simulated hardware. The tests set the button word or the touch, then
// read it back through the shared commands, which reach the device through EngineInput.
class InputDeviceTest : public qvxtest::OpenDevice {
protected:
    void SetUp() override {
        OpenDevice::SetUp();
        // The simulated hardware is set through free functions and outlasts a single test, so it
        // is put back to idle before the device opens.
        SimSetButtonDeviceMissing(false);
        SimSetButtonWord(0);
        SimSetTouch(false, 0, 0);
        input = std::make_unique<InputDevice>();
        input->Open(nullptr, nullptr, false);
        EngineInput = input.get();
    }
    void TearDown() override {
        // Cleared before the device is closed and destroyed, so EngineInput never points at a dead
        // object.
        EngineInput = nullptr;
        input->Close();
        input.reset();
        SimSetButtonWord(0);
        SimSetTouch(false, 0, 0);
        OpenDevice::TearDown();
    }
    // Lets the pointer's 6 ms gate open again.
    static void NextPointerSample() { std::this_thread::sleep_for(std::chrono::milliseconds(7)); }

    // Owns the device; EngineInput only borrows it.
    std::unique_ptr<InputDevice> input;
};

TEST_F(InputDeviceTest, ButtonsAreHeldKeys) {
    struct Case {
        std::uint32_t word;
        std::uint32_t code;
        int held;
    };
    // Bit 17 alone is code 209, and only together with bit 16 does it become Escape. Code 0x1C +
    // 0x100 = 284 has the low byte 28 and so reads as Enter. One button may answer to two codes,
    // as bit 12 does to 30 and 44. In the last case every bit is set and code 2 is still up,
    // because no button stands for it.
    const Case cases[] = {
        {Bit(16) | Bit(17), 1, 1},                   // Escape is the pair
        {Bit(17), 1, 0},           {Bit(8), 28, 1},  // Enter
        {Bit(8), 0x1C + 0x100, 1},                   // only the low byte counts
        {Bit(9), 15, 1},                             // Tab
        {Bit(12), 30, 1},          {Bit(12), 44, 1},          {Bit(13), 45, 1},          {Bit(14), 29, 1},
        {Bit(15), 58, 1},          {Bit(10), 42, 1},          {Bit(11), 54, 1},          {Bit(18), 57, 1},
        {Bit(16), 201, 1},         {Bit(17), 209, 1},         {Bit(1) | Bit(2), 203, 1},  // up-left with left
                                                                                          // is plain left
        {Bit(1) | Bit(2), 200, 0}, {Bit(1), 200, 1},          {Bit(1), 203, 1},           // a true diagonal
        {Bit(0) | Bit(2), 200, 1}, {Bit(0) | Bit(2), 203, 1}, {Bit(5), 208, 1},          {Bit(5), 205, 1},
        {Bit(12), 31, 0},          {0xFFFFFFFF, 2, 0},
    };
    for (const Case& c : cases) {
        SimSetButtonWord(c.word);
        EXPECT_EQ(IsKeyDown(c.code), c.held) << std::hex << c.word << " code " << std::dec << c.code;
    }
}

TEST_F(InputDeviceTest, ButtonsAreJoystickZero) {
    SimSetButtonWord(Bit(16) | Bit(17) | Bit(12) | Bit(10) | Bit(3));
    input->PollKeyboard();
    // A held direction moves an axis by one unit of 32767, not to its end. Bit 3 is a diagonal, so
    // it gives X -1 and Y +1 at once.
    EXPECT_FLOAT_EQ(ReadJoystickX(5), -1.0f / 32767);  // every number reads the console
    EXPECT_FLOAT_EQ(ReadJoystickY(0), 1.0f / 32767);
    EXPECT_FLOAT_EQ(ReadJoystickRX(0), -1.0f / 32767);
    EXPECT_EQ(ReadJoystickRZ(0), 0.0f);  // both Rz buttons held
    // Bits 12, 17, 16 and 10 are buttons 0, 7, 8 and 9. Bit 3 is a direction and sets no button.
    const int expected[11] = {1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0};
    for (int button = 0; button < 11; ++button)
        EXPECT_EQ(ReadJoystickButton(0, button), expected[button]) << button;
    // The held diagonal shows on the X and Y axes only; the hat stays centred.
    EXPECT_EQ(ReadJoystickHatX(0), 0.0f);
    EXPECT_EQ(ReadJoystickHatY(0), 0.0f);
    EXPECT_EQ(CountJoysticks(), 1.0f);
    EXPECT_EQ(ReadJoystickName(0), RtString("WIZ"));
    // Unlike the axes, which answer for number 5 too, the name is given for number 0 alone.
    EXPECT_EQ(ReadJoystickName(1), RtString(""));
    EXPECT_EQ(ReadJoystickName(-1), RtString(""));
    EXPECT_EQ(CountMice(), 1);
}

TEST_F(InputDeviceTest, KeyTextOncePerPress) {
    struct Step {
        std::uint32_t word;
        const char* text;
    };
    // The steps run in order on one device, and each result depends on the step before. Bit 13 is
    // down from the first step on, yet gives its blank only once Enter is let go.
    const Step steps[] = {
        {Bit(13) | Bit(8), "\n"},  // Enter comes before the X key
        {Bit(13) | Bit(8), ""},    // still held
        {Bit(13), " "},            // a different key now
        {0, ""},
        {Bit(13), " "},  // released and pressed again
        {Bit(12), ","},
        {Bit(2), "\xCB"},                  // left arrow, code 203
        {Bit(14) | Bit(15) | Bit(9), ""},  // no character
    };
    for (const Step& step : steps) {
        SimSetButtonWord(step.word);
        EXPECT_EQ(ReadKeyText(), RtString(step.text)) << std::hex << step.word;
    }
    SimSetButtonWord(Bit(18));
    // AnyKeyPressed and ReadKeyText share the record of the last press, so whichever is called
    // first uses it up.
    EXPECT_EQ(input->AnyKeyPressed(), 1);
    EXPECT_EQ(ReadKeyText(), RtString(""));  // the press was taken
}

TEST_F(InputDeviceTest, WithoutTheButtonDeviceNoButtonIsHeld) {
    EngineInput = nullptr;
    input->Close();
    SimSetButtonDeviceMissing(true);
    // Enter is held down in the simulation, so a result of 0 comes from the absent device and not
    // from an idle button.
    SimSetButtonWord(Bit(8));
    ::testing::internal::CaptureStdout();
    input->Open(nullptr, nullptr, false);
    EngineInput = input.get();
    // Kept for a check after the capture ends; a failure printed here would end up in the captured
    // text.
    const int held = IsKeyDown(28);
    const std::string output = ::testing::internal::GetCapturedStdout();
    SimSetButtonDeviceMissing(false);
    EXPECT_EQ(held, 0);
    // The first message has no line break of its own, so the read error follows on the same line.
    EXPECT_EQ(output, "GPIO device not presentGPIO READ ERROR\n");
}

// Adds a calibration file, found through QVX_CONSOLE_ROOT. Its seven numbers are three factors for
// x, three for y and a common divisor: x = (a * rawX + b * rawY + c) / divisor, and y likewise.
class CalibratedTouch : public InputDeviceTest {
protected:
    void SetUp() override {
        // The process number keeps test programs running side by side out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("qvx_touch_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "etc");
        // Half the panel's raw values, plus 10 across.
        std::ofstream(root / "etc/pointercal") << "65536 0 1310720 0 65536 0 131072\n";
        ::setenv("QVX_CONSOLE_ROOT", root.c_str(), 1);
        // Comes last, because it opens the input device and the file and the variable should be in
        // place by then.
        InputDeviceTest::SetUp();
    }
    void TearDown() override {
        InputDeviceTest::TearDown();
        ::unsetenv("QVX_CONSOLE_ROOT");
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(CalibratedTouch, APressIsReadInScreenPixels) {
    SimSetTouch(true, 400, 300);
    RtInteger x = 0, y = 0, b1 = 0, b2 = 0;
    ReadMouseState(x, y, b1, b2);
    // (400 * 65536 + 1310720) / 131072 = 210, and 300 * 65536 / 131072 = 150.
    EXPECT_EQ(x, 210);
    EXPECT_EQ(y, 150);
    EXPECT_EQ(b1, 1);
    EXPECT_EQ(b2, 0);

    SimSetTouch(false, 0, 0);
    // Without the wait the gate would still be closed and the release might not be sampled.
    NextPointerSample();
    EXPECT_EQ(ReadMouseAxis(3), 0);
    EXPECT_EQ(ReadMouseAxis(0), 210) << "a release keeps the last movement";
    ReadMouseState(x, y, b1, b2);
    // The raw 0, 0 of the release would calibrate to 10, 0, so 210, 150 shows that it is not taken
    // as a position.
    EXPECT_EQ(x, 210);
    EXPECT_EQ(y, 150);
}

// A calibration that cannot be used, a divisor of 0 or less or numbers whose
// products overflow, leaves the raw values as screen pixels, as no file does.
TEST_F(CalibratedTouch, AnUnusableCalibrationIsNone) {
    // The first row is usable and proves that the file is read: (200 + 20) / 4 = 55 and (100 - 10)
    // / 4 = 22, rounded down from 22.5. The others have a divisor of 0 or -1, products or sums
    // beyond 64 bits, only six numbers, or a divisor too large to hold.
    const struct {
        const char* file;
        RtInteger x, y;
    } cases[] = {
        {"2 0 20 0 2 -10 4\n", 55, 22},
        {"0 0 -9223372036854775808 0 1 0 -1\n", 100, 50},
        {"1 0 0 0 1 0 0\n", 100, 50},
        {"2 0 0 0 2 0 -1\n", 100, 50},
        {"9223372036854775807 0 0 0 1 0 1\n", 100, 50},
        {"1 0 9223372036854775807 0 1 0 1\n", 100, 50},
        {"1 0 0 -9223372036854775807 0 -9223372036854775807 1\n", 100, 50},
        {"1 0 0 0 1 0\n", 100, 50},
        {"1 0 0 0 1 0 99999999999999999999\n", 100, 50},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next touch is read. The device is already open, and the new numbers must still take
        // effect.
        std::ofstream(root / "etc/pointercal") << c.file;
        SimSetTouch(true, 100, 50);
        NextPointerSample();
        RtInteger x = 0, y = 0, b1 = 0, b2 = 0;
        ReadMouseState(x, y, b1, b2);
        EXPECT_EQ(x, c.x) << c.file;
        EXPECT_EQ(y, c.y) << c.file;
        EXPECT_EQ(b1, 1) << c.file;
        // The release is sampled too, so the next case starts with a fresh press and not with a
        // touch still held.
        SimSetTouch(false, 0, 0);
        NextPointerSample();
        ReadMouseState(x, y, b1, b2);
    }
}

TEST_F(CalibratedTouch, AJumpFromAFullHistoryStaysInTheTable) {
    SimSetTouch(true, 200, 200);
    for (int i = 0; i < 4; ++i) {
        NextPointerSample();
        EXPECT_EQ(input->AnyMouseButton(), 1);
    }
    // The jump below only tests the table's limit if the history is this long, so the test stops
    // here otherwise.
    ASSERT_EQ(input->pointer.HistoryCount(), 14);
    SimSetTouch(true, 600, 400);
    NextPointerSample();
    EXPECT_EQ(input->AnyMouseButton(), 1);
    EXPECT_LE(input->pointer.HistoryCount(), PointerFilter::kHistorySize);
    RtInteger x = 0, y = 0, b1 = 0, b2 = 0;
    ReadMouseState(x, y, b1, b2);
    // Raw 600, 400 is 310, 200 on the screen: the pointer is at the new place at once, with no
    // averaging towards the old 110, 100.
    EXPECT_EQ(x, 310);
    EXPECT_EQ(y, 200);
}

TEST_F(CalibratedTouch, OffTheScreenThePreviousSampleStands) {
    SimSetTouch(true, 200, 200);
    RtInteger x = 0, y = 0, b1 = 0, b2 = 0;
    ReadMouseState(x, y, b1, b2);
    SimSetTouch(true, 640, 200);  // x 330
    NextPointerSample();
    ReadMouseState(x, y, b1, b2);
    // 640 / 2 + 10 = 330 lies beyond the last column, 319, so the earlier press at 110, 100 is
    // reported again with the button still down.
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(b1, 1);
}

TEST_F(InputDeviceTest, AClosedPointerGivesNoSample) {
    // TearDown closes the device once more, so Close has to bear a second call.
    input->Close();
    EXPECT_EQ(input->pointerVisible, 1);
    NextPointerSample();
    EXPECT_EQ(ReadMouseAxis(3), 0);
    // Filled with ones so that the zeros below prove PollMouse clears the sample even when it
    // returns false.
    MouseSample sample{1, 1, 1, 1, 1, 1};
    NextPointerSample();
    EXPECT_FALSE(input->PollMouse(sample));
    EXPECT_EQ(sample.button1 | sample.moveX | sample.moveY | sample.wheel, 0);
}

}  // namespace
