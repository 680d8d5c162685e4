// The touch screen's calibration file and the filtered pointer over the
// stand-in's event queue.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "consolesim/gp2x/Gp2xSim.h"
#include "gp2x/TouchCalibration.h"
#include "gp2x/TouchFilter.h"
#include "gp2x/TouchScreen.h"
#include "gp2x/TouchScreenDevice.h"

namespace {

constexpr std::uint16_t kDown = 40000;

// Raw values are screen pixels with this calibration.
TouchCalibration PixelCalibration() {
    TouchCalibration calibration;
    calibration.c[0] = 65536;
    calibration.c[2] = 0;
    calibration.c[4] = 65536;
    calibration.c[5] = 0;
    return calibration;
}

TouchCalibration FromFile(const std::string& text) {
    std::ofstream("pointercal", std::ios::binary) << text;
    return ReadTouchCalibration("pointercal");
}

std::vector<std::int32_t> Values(const TouchCalibration& calibration) {
    return {calibration.c, calibration.c + 7};
}

TEST(Gp2xTouchCalibration, TheDefaultsMapTheRawRangeOntoTheScreen) {
    const TouchCalibration defaults;
    const struct {
        std::uint16_t rawX, rawY;
        bool onScreen;
        int x, y;
    } cases[] = {
        {243, 97, true, 0, 239},    {3622, 3841, true, 319, 0},  {242, 1000, false, 0, 0},
        {3623, 1000, false, 0, 0},  {1000, 96, false, 0, 0},     {1000, 3842, false, 0, 0},
        {65535, 65535, false, 0, 0},
    };
    for (const auto& c : cases) {
        int x = -7, y = -7;
        EXPECT_EQ(MapTouchPoint(defaults, c.rawX, c.rawY, x, y), c.onScreen) << c.rawX << " " << c.rawY;
        if (c.onScreen) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
    // A factor whose product leaves 32 bits does not wrap onto the screen.
    TouchCalibration large = PixelCalibration();
    large.c[0] = 0x7FFFFFFF;
    large.c[2] = -0x7FFFFFFF;
    int x = 0, y = 0;
    EXPECT_FALSE(MapTouchPoint(large, 3, 10, x, y));
}

TEST(Gp2xTouchCalibration, TheFileIsTakenOnlyWhenAllSevenNumbersRead) {
    const std::vector<std::int32_t> defaults = Values(TouchCalibration{});
    const std::vector<std::int32_t> other = {-6000, 1, 22000000, -2, 4300, -300000, 65536};
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"6203 0 -1501397 0 -4200 16132680 65536\n", false},  // the defaults, left as they were
        {"-6000 1 22000000 -2 4300 -300000 65536\n", true},
        {"  -6000   1 22000000 -2 4300 -300000 65536", true},
        {"-6000 1 22000000 -2 4300 -300000 65536 99 bytes after", true},
        {"-6000 1 22000000 -2 4300 -300000\n", false},       // six numbers
        {"-6000 1 22000000 -2 4300 -300000 \n", false},      // the seventh token has no digits
        {"-6000 1 22000000\t-2 4300 -300000 65536\n", false},  // a tab is no separator
        {"-6000 1 22000000 -2 4300 -300000 0\n", false},     // divisor 0
        {"-6000 1 22000000 -2 4300 -300000 -65536\n", false},
        {"-6000 1 2200000000 -2 4300 -300000 65536\n", false},  // beyond 32 bits
        {"-6000 1 99999999999999999999999 -2 4300 -300000 65536\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Values(FromFile(c.text)), c.taken ? other : defaults) << c.text;
    }
    // Only the first 200 bytes are read.
    EXPECT_EQ(Values(FromFile(std::string(195, ' ') + "-6000 1 22000000 -2 4300 -300000 65536")), defaults);
    EXPECT_EQ(Values(FromFile(std::string(160, ' ') + "-6000 1 22000000 -2 4300 -300000 65536")), other);
    std::remove("pointercal");
    EXPECT_EQ(Values(ReadTouchCalibration("pointercal")), defaults) << "missing file";
}

class Gp2xTouchFilter : public testing::Test {
protected:
    void SetUp() override {
        SimGp2xSetTouchScreen(true);
        SimGp2xClearTouchQueue();
        device_ = OpenTouchScreenDevice();
        ASSERT_GE(device_, 0);
    }
    void TearDown() override { SimGp2xClearTouchQueue(); }

    // One reading, 6 ms after the last.
    int Poll(MouseSample& out) {
        now_ += 6;
        return filter_.Poll(now_, device_, calibration_, x_, y_, out);
    }
    static void Queue(std::initializer_list<std::pair<int, int>> points) {
        for (const auto& [px, py] : points)
            SimGp2xQueueTouch(kDown, static_cast<std::uint16_t>(px), static_cast<std::uint16_t>(py));
    }

    TouchFilter filter_;
    TouchCalibration calibration_ = PixelCalibration();
    int device_ = -1;
    std::uint32_t now_ = 1000;
    std::int32_t x_ = 100;
    std::int32_t y_ = 100;
};

TEST_F(Gp2xTouchFilter, FourFarPointsMoveThePointer) {
    Queue({{200, 150}, {200, 150}, {200, 150}, {200, 150}});
    MouseSample out{};
    EXPECT_EQ(Poll(out), 1);
    EXPECT_EQ(x_, 200);
    EXPECT_EQ(y_, 150);
    EXPECT_EQ(out.button1, 1);
    EXPECT_EQ(out.moveX, 200);
    EXPECT_EQ(out.moveY, 150);
    EXPECT_EQ(out.wheel, 0);
    EXPECT_EQ(filter_.SampleCount(), 4);
}

// Weighted 8, 7, 6, 5, 4, 3 from the newest: the expected positions are the
// weighted means rounded down.
TEST_F(Gp2xTouchFilter, TheAverageWeighsTheNewestMost) {
    // Three near points, a far one (within 15 on x, 16 off on y) and a near one.
    Queue({{100, 100}, {110, 100}, {90, 100}, {100, 116}, {115, 85}});
    MouseSample out{};
    EXPECT_EQ(Poll(out), 1);
    // (4*100 + 5*110 + 6*90 + 7*100 + 8*115) / 30 and (4*100 + 5*100 + 6*100 + 7*116 + 8*85) / 30.
    EXPECT_EQ(x_, 3110 / 30);
    EXPECT_EQ(y_, 2992 / 30);
    EXPECT_EQ(filter_.SampleCount(), 5);

    // One more near point: six in the history.
    Queue({{110, 105}});
    EXPECT_EQ(Poll(out), 1);
    EXPECT_EQ(x_, (3 * 100 + 4 * 110 + 5 * 90 + 6 * 100 + 7 * 115 + 8 * 110) / 33);
    EXPECT_EQ(filter_.SampleCount(), 6);

    // A seventh: the oldest gives way.
    Queue({{95, 95}});
    const int before = x_;
    EXPECT_EQ(Poll(out), 1);
    EXPECT_EQ(x_, (3 * 110 + 4 * 90 + 5 * 100 + 6 * 115 + 7 * 110 + 8 * 95) / 33);
    EXPECT_EQ(out.moveX, x_ - before);
    EXPECT_EQ(filter_.SampleCount(), 6);
}

TEST_F(Gp2xTouchFilter, OutcomesOfOneReading) {
    MouseSample out{};
    Queue({{100, 100}, {101, 100}, {102, 100}, {103, 100}});
    ASSERT_EQ(Poll(out), 1);
    const MouseSample moved = out;

    // Within 6 ms: the same sample, the device not read.
    Queue({{150, 150}});
    const int reads = SimGp2xTouchReads();
    MouseSample again{};
    EXPECT_EQ(filter_.Poll(now_ + 5, device_, calibration_, x_, y_, again), 1);
    EXPECT_EQ(again.button1, moved.button1);
    EXPECT_EQ(again.moveX, moved.moveX);
    EXPECT_EQ(SimGp2xTouchReads(), reads);
    SimGp2xClearTouchQueue();

    // No event: buttons 0, the motion kept, result 0, history kept.
    EXPECT_EQ(Poll(out), 0);
    EXPECT_EQ(out.button1, 0);
    EXPECT_EQ(out.moveX, moved.moveX);
    EXPECT_EQ(filter_.SampleCount(), 4);

    // Off the screen: the saved sample again (still the moved one), result 1.
    Queue({{320, 100}});
    EXPECT_EQ(Poll(out), 1);
    EXPECT_EQ(out.button1, 1);
    EXPECT_EQ(filter_.SampleCount(), 4);

    // Pressure 35000 is pen up; the history is emptied.
    SimGp2xQueueTouch(35000, 100, 100);
    EXPECT_EQ(Poll(out), 1);
    EXPECT_EQ(out.button1, 0);
    EXPECT_EQ(filter_.SampleCount(), 0);

    // 35001 is down.
    for (int i = 0; i < 4; ++i) SimGp2xQueueTouch(35001, 100, 100);
    EXPECT_EQ(Poll(out), 1);
    EXPECT_EQ(out.button1, 1);

    // Without a touch screen: all zero, result 0.
    EXPECT_EQ(filter_.Poll(now_ += 6, -1, calibration_, x_, y_, out), 0);
    EXPECT_EQ(out.button1 | out.moveX | out.moveY | out.wheel, 0);
}

// The gate holds until 6 ms later and opens although the millisecond count
// has wrapped round in between.
TEST_F(Gp2xTouchFilter, TheGateIsWrapSafe) {
    MouseSample out{};
    Queue({{200, 150}, {200, 150}, {200, 150}, {200, 150}});
    ASSERT_EQ(filter_.Poll(0xFFFFFFF8u, device_, calibration_, x_, y_, out), 1);  // next reading from ...FE
    ASSERT_EQ(x_, 200);
    Queue({{10, 10}, {10, 10}, {10, 10}, {10, 10}});
    EXPECT_EQ(filter_.Poll(0xFFFFFFFDu, device_, calibration_, x_, y_, out), 1);
    EXPECT_EQ(x_, 200) << "read before its time";
    EXPECT_EQ(filter_.Poll(3, device_, calibration_, x_, y_, out), 1);
    EXPECT_EQ(x_, 10) << "held back after the wrap";
}

// Points pile up beyond the history (six held, then three far and a near
// one in one call); the newest six are averaged.
TEST_F(Gp2xTouchFilter, TheHistoryStaysBounded) {
    MouseSample out{};
    Queue({{100, 100}, {100, 100}, {100, 100}, {100, 100}});
    ASSERT_EQ(Poll(out), 1);
    Queue({{100, 100}});
    ASSERT_EQ(Poll(out), 1);
    Queue({{100, 100}});
    ASSERT_EQ(Poll(out), 1);
    ASSERT_EQ(filter_.SampleCount(), 6);
    Queue({{200, 200}, {200, 200}, {200, 200}, {110, 110}});
    ASSERT_EQ(Poll(out), 1);
    EXPECT_EQ(filter_.SampleCount(), 6);
    EXPECT_EQ(x_, (3 * 100 + 4 * 100 + 5 * 200 + 6 * 200 + 7 * 200 + 8 * 110) / 33);
}

}  // namespace

namespace {

// The input device's view: the F100 has no device, the F200 reads the
// calibration below the console root.
TEST(Gp2xTouchScreen, OpeningFindsTheModelAndItsCalibration) {
    std::filesystem::create_directories("console/etc");
    setenv("QVX_CONSOLE_ROOT", "console/", 1);
    SimGp2xClearTouchQueue();

    SimGp2xSetTouchScreen(false);
    testing::internal::CaptureStdout();
    const int none = OpenTouchScreen();
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "touchscreen device not present\n");
    EXPECT_LT(none, 0);
    std::int32_t x = 100, y = 100;
    MouseSample out{};
    EXPECT_EQ(PollTouchScreen(none, x, y, out), 0);

    // Raw values as pixels: four touches at 50, 60 move the pointer there.
    std::ofstream("console/etc/pointercal") << "65536 0 0 0 65536 0 65536\n";
    SimGp2xSetTouchScreen(true);
    const int handle = OpenTouchScreen();
    ASSERT_GE(handle, 0);
    for (int i = 0; i < 4; ++i) SimGp2xQueueTouch(kDown, 50, 60);
    usleep(7000);  // past the gate of the first poll
    EXPECT_EQ(PollTouchScreen(handle, x, y, out), 1);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    CloseTouchScreen(handle);
    SimGp2xSetTouchScreen(true);
}

}  // namespace
