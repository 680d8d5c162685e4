// The pointer filter's sampling pass.
#include "handheld/buttons/PointerFilter.h"

#include <cstdlib>

namespace {

// Poll hands out the cached sample until the interval has passed, then keeps reading until the
// pointer is released, a reading falls off the screen, or history_ holds enough positions to
// average. Readings enter history_ oldest first, and far ones are also collected in jumps until
// there are enough to move the pointer there. The weighted average becomes the new pointer
// position, and its distance from the previous average the movement.
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
// A sample farther than this from the pointer, on either axis, is a jump.
constexpr int kJumpDistance = 15;
// Fewer positions than this make no sample yet: a fresh press collects 13.
constexpr int kFewestAveraged = 13;
// Weights by age, newest first; older positions weigh 1.
constexpr int kWeights[] = {8, 7, 6, 5, 4, 3, 2, 1};

int WeightOfAge(int age) { return age < static_cast<int>(sizeof kWeights / sizeof kWeights[0]) ? kWeights[age] : 1; }

}  // namespace

void PointerFilter::Append(Position position) {
    // A run of jumps may outgrow the history; the jump positions replace it anyway.
    if (historyCount_ < kHistorySize) history_[historyCount_++] = position;
}

PointerFilter::Position PointerFilter::WeightedAverage() const {
    std::int64_t sumX = 0, sumY = 0, weights = 0;
    for (int i = 0; i < historyCount_; ++i) {
        const int weight = WeightOfAge(historyCount_ - 1 - i);
        sumX += static_cast<std::int64_t>(weight) * history_[i].x;
        sumY += static_cast<std::int64_t>(weight) * history_[i].y;
        weights += weight;
    }
    // The caller must have at least one position stored, or weights is 0. Thirteen positions weigh
    // 36 + 5 = 41 together.
    return {static_cast<std::int32_t>((sumX * 256 / weights) >> 8), static_cast<std::int32_t>((sumY * 256 / weights) >> 8)};
}

int PointerFilter::Poll(std::uint32_t nowMs, bool pointerPresent, std::int32_t& pointerX, std::int32_t& pointerY,
                        MouseSample& sample, const std::function<PointerReading()>& read) {
    sample = cached_;
    if (nowMs < nextSampleTime_) return 1;
    nextSampleTime_ = nowMs + kSampleIntervalMs;
    sample.button1 = sample.button2 = sample.button3 = sample.wheel = 0;
    if (!pointerPresent) {
        sample = MouseSample{};
        return 0;
    }
    Position jumps[kJumpSamples];
    int jumpCount = 0;
    for (;;) {
        const PointerReading reading = read();
        if (!reading.pressed) {
            // Emptying the history keeps the next press from being averaged with positions of this
            // one.
            historyCount_ = 0;
            sample.button1 = 0;
            cached_ = sample;
            return 1;
        }
        if (reading.x >= kScreenWidth || reading.y >= kScreenHeight) {
            // Brings back the buttons cleared above, so a reading off the screen repeats the last
            // sample and leaves the history alone.
            sample = cached_;
            return 1;
        }
        const Position position{reading.x, reading.y};
        Append(position);
        if (std::abs(position.x - pointerX) > kJumpDistance || std::abs(position.y - pointerY) > kJumpDistance) {
            jumps[jumpCount++] = position;
            if (jumpCount < kJumpSamples) continue;
            // The confirmed jump replaces the older positions, which would drag the average back.
            // Nine are then stored, so at least four more readings follow before the average.
            for (int i = 0; i < kJumpSamples; ++i) history_[i] = jumps[i];
            historyCount_ = kJumpSamples;
            jumpCount = 0;
            pointerX = position.x;
            pointerY = position.y;
        }
        if (historyCount_ < kFewestAveraged) continue;
        if (historyCount_ >= kHistorySize) {
            // Drops the oldest position to leave room for the next reading; a long press therefore
            // averages 14 positions.
            for (int i = 1; i < kHistorySize; ++i) history_[i - 1] = history_[i];
            historyCount_ = kHistorySize - 1;
        }
        break;
    }
    const Position average = WeightedAverage();
    sample.button1 = 1;
    sample.moveX = static_cast<std::int16_t>(average.x - lastX_);
    sample.moveY = static_cast<std::int16_t>(average.y - lastY_);
    sample.wheel = 0;
    lastX_ = static_cast<std::int16_t>(average.x);
    lastY_ = static_cast<std::int16_t>(average.y);
    pointerX = average.x;
    pointerY = average.y;
    cached_ = sample;
    return 1;
}
