// The touch pointer as the game sees it: sampled at most every 6 ms, big jumps
// confirmed by several samples, and smoothed by a weighted average that
// favours the newest positions.
#pragma once

#include <cstdint>
#include <functional>

#include "gfx2d/InputRecords.h"

// One reading of the pointer, the platform's events pumped first.
struct PointerReading {
    bool pressed;
    std::uint16_t x;
    std::uint16_t y;
};

class PointerFilter {
public:
    static constexpr int kHistorySize = 15;
    static constexpr int kJumpSamples = 9;
    static constexpr std::uint32_t kSampleIntervalMs = 6;

    // Fills sample (button 1 the filtered press, the movement of the filtered
    // position) and moves pointerX/pointerY to the filtered position. nowMs is
    // a monotonic clock; without a pointer device the sample is zero and the
    // result 0, otherwise 1.
    int Poll(std::uint32_t nowMs, bool pointerPresent, std::int32_t& pointerX, std::int32_t& pointerY,
             MouseSample& sample, const std::function<PointerReading()>& read);

    int HistoryCount() const { return historyCount_; }

private:
    struct Position {
        std::int32_t x, y;
    };

    void Append(Position position);
    Position WeightedAverage() const;

    std::uint32_t nextSampleTime_ = 0;
    MouseSample cached_{};
    Position history_[kHistorySize] = {};
    int historyCount_ = 0;
    std::int16_t lastX_ = 0;
    std::int16_t lastY_ = 0;
};
