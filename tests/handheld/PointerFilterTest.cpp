// The pointer filter over a scripted pointer: the sampling interval, the jump
// filter, the weighted average and the bounds of its history.
#include "handheld/buttons/PointerFilter.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Hands out the scripted readings in turn, then repeats the last one.
class ScriptedPointer {
public:
    // Coordinates are narrowed to 16 bits, so they must lie in 0..65535.
    void Add(int count, bool pressed, int x, int y) {
        for (int i = 0; i < count; ++i) readings_.push_back({pressed, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)});
    }
    PointerReading Read() {
        // Repeats of the last reading count as well, so reads is the number of times the filter
        // asked, not the number of scripted entries used.
        ++reads;
        if (!readings_.empty()) {
            last_ = readings_.front();
            readings_.pop_front();
        }
        return last_;
    }
    int reads = 0;

private:
    std::deque<PointerReading> readings_;
    PointerReading last_{false, 0, 0};
};

class PointerFilterTest : public testing::Test {
protected:
    int Poll(MouseSample& sample) {
        // Moving on by a full interval makes each call take new samples; a test of the interval
        // itself has to call the filter directly.
        now_ += PointerFilter::kSampleIntervalMs;
        return filter_.Poll(now_, true, pointerX_, pointerY_, sample, [this] { return pointer_.Read(); });
    }

    PointerFilter filter_;
    ScriptedPointer pointer_;
    // The filter updates this position in place, so it carries over from one poll to the next.
    std::int32_t pointerX_ = 100;
    std::int32_t pointerY_ = 100;
    std::uint32_t now_ = 1000;
};

TEST_F(PointerFilterTest, AFreshPressCollectsThirteenSamplesAndAveragesThem) {
    // Weights 8, 7, ..., 1, 1, 1, 1, 1, 1 (41 in all): x (41 x 100 + 13 x 8) / 41 = 102.5
    // and y (41 x 100 - 13 x 8) / 41 = 97.5, both truncated.
    pointer_.Add(12, true, 100, 100);
    // The thirteenth reading is the newest and so has weight 8. With equal weights, x would be
    // 1313 / 13 = 101, not 102.
    pointer_.Add(1, true, 113, 87);
    MouseSample sample{};
    EXPECT_EQ(Poll(sample), 1);
    // A single poll reads all thirteen samples of a fresh press.
    EXPECT_EQ(pointer_.reads, 13);
    EXPECT_EQ(sample.button1, 1);
    EXPECT_EQ(pointerX_, 102);
    EXPECT_EQ(pointerY_, 97);
    EXPECT_EQ(sample.moveX, 102);  // from the last position, 0 at the start
    EXPECT_EQ(sample.moveY, 97);
}

TEST_F(PointerFilterTest, AJumpIsConfirmedByNineSamplesAndTakenWhole) {
    pointer_.Add(13, true, 100, 100);
    MouseSample sample{};
    Poll(sample);
    // The release empties the history, so the next press starts without the old positions.
    pointer_.Add(1, false, 100, 100);
    Poll(sample);
    EXPECT_EQ(sample.button1, 0);
    EXPECT_EQ(filter_.HistoryCount(), 0);
    pointer_.Add(13, true, 200, 100);
    Poll(sample);
    EXPECT_EQ(sample.button1, 1);
    // Exactly 200 shows that none of the earlier positions at 100 entered the average. The
    // movement is 200 - 100 = 100.
    EXPECT_EQ(pointerX_, 200);
    EXPECT_EQ(pointerY_, 100);
    EXPECT_EQ(sample.moveX, 100);
    EXPECT_EQ(sample.moveY, 0);
    pointer_.Add(1, false, 0, 0);
    Poll(sample);
    EXPECT_EQ(sample.button1, 0);
    EXPECT_EQ(sample.moveX, 100);  // the movement of the last pressed sample stays
}

TEST_F(PointerFilterTest, SamplesAtMostEverySixMilliseconds) {
    pointer_.Add(13, true, 100, 100);
    pointer_.Add(1, true, 104, 100);
    MouseSample first{};
    Poll(first);
    const int reads = pointer_.reads;
    MouseSample again{};
    // Up to 5 ms after the last sampling the filter does not touch the pointer: it returns 1 and
    // fills in the previous sample again.
    for (std::uint32_t later : {0u, 1u, 5u}) {
        EXPECT_EQ(filter_.Poll(now_ + later, true, pointerX_, pointerY_, again, [this] { return pointer_.Read(); }), 1);
        EXPECT_EQ(pointer_.reads, reads);
        EXPECT_EQ(again.moveX, first.moveX);
        EXPECT_EQ(again.button1, first.button1);
    }
    filter_.Poll(now_ + 6, true, pointerX_, pointerY_, again, [this] { return pointer_.Read(); });
    EXPECT_GT(pointer_.reads, reads);
}

TEST_F(PointerFilterTest, PositionsOffTheScreenAreIgnored) {
    pointer_.Add(13, true, 100, 100);
    MouseSample first{};
    Poll(first);
    // The screen is 320 x 240, so x = 320 and y = 240 are each the first value outside, tried on
    // one axis at a time.
    for (const auto& [x, y] : {std::pair{320, 10}, std::pair{10, 240}, std::pair{65535, 65535}}) {
        pointer_.Add(1, true, x, y);
        // Starts at zero, so the matches below show that the filter itself filled in the previous
        // result.
        MouseSample sample{};
        EXPECT_EQ(Poll(sample), 1);
        EXPECT_EQ(sample.button1, first.button1);
        EXPECT_EQ(sample.moveX, first.moveX);
        EXPECT_EQ(pointerX_, 100);
    }
    // The last position that is still on the screen.
    pointer_.Add(1, true, 319, 239);
    MouseSample edge{};
    Poll(edge);
    EXPECT_EQ(edge.button1, 1);
}

TEST_F(PointerFilterTest, TheHistoryNeverOutgrowsItsTable) {
    // Held long, then runs of up to eight jumps that leave the screen before a ninth.
    pointer_.Add(13 + 4, true, 100, 100);
    MouseSample sample{};
    // The first poll takes thirteen readings and the other four take one each, which uses up all
    // 17.
    for (int i = 0; i < 5; ++i) {
        Poll(sample);
        EXPECT_LE(filter_.HistoryCount(), PointerFilter::kHistorySize);
    }
    for (int run = 0; run < 4; ++run) {
        // Eight jumps are one short of the nine that confirm a move. The reading off the screen
        // then ends the run, so the position stays at 100.
        pointer_.Add(8, true, 200 + run, 200);
        pointer_.Add(1, true, 400, 10);
        Poll(sample);
        // Each run is read to its end within one poll, nine readings at a time.
        EXPECT_EQ(pointer_.reads, 17 + 9 * (run + 1));
        EXPECT_LE(filter_.HistoryCount(), PointerFilter::kHistorySize);
        EXPECT_EQ(pointerX_, 100);
    }
    // Each later sample replaces the oldest position: the jumps age out.
    pointer_.Add(1, true, 100, 100);
    // The script runs out after the first of these polls, and the pointer then repeats (100, 100)
    // until the whole table has been replaced.
    for (int i = 0; i < PointerFilter::kHistorySize; ++i) Poll(sample);
    EXPECT_EQ(sample.button1, 1);
    EXPECT_EQ(pointerX_, 100);
}

TEST_F(PointerFilterTest, WithoutAPointerDeviceTheSampleIsZero) {
    // Filled with nonzero values, so zeros afterwards prove that the filter cleared them.
    MouseSample sample{1, 1, 1, 5, 5, 1};
    EXPECT_EQ(filter_.Poll(now_, false, pointerX_, pointerY_, sample, [this] { return pointer_.Read(); }), 0);
    EXPECT_EQ(sample.button1, 0);
    EXPECT_EQ(sample.moveX, 0);
    EXPECT_EQ(sample.wheel, 0);
    // With no device, the read function is not called at all.
    EXPECT_EQ(pointer_.reads, 0);
}

}  // namespace
