// The F200's touch pointer: at most one reading every 6 ms, a jump of the pen
// confirmed by four far points, and a weighted average of the newest (up to)
// six screen points, the newest weighing most.
#pragma once

#include <cstdint>

#include "gfx2d/InputRecords.h"
#include "gp2x/TouchCalibration.h"

// The touch screen's event record: 16 bytes, little-endian.
struct TouchEvent {
    std::uint16_t pressure;  // 35000 or less: the pen is up
    std::uint16_t rawX;
    std::uint16_t rawY;
    std::uint8_t unused[10];
};

class TouchFilter {
public:
    static constexpr int kHistorySize = 8;
    static constexpr std::uint16_t kPenUpPressure = 35000;

    // Fills out and moves pointerX/pointerY to a new filtered position; see
    // the outcomes in TouchFilter.cpp. nowMs may wrap round.
    int Poll(std::uint32_t nowMs, int device, const TouchCalibration& calibration, std::int32_t& pointerX,
             std::int32_t& pointerY, MouseSample& out);

    int SampleCount() const { return sampleCount_; }

private:
    struct Point {
        int x, y;
    };

    void Append(Point point);
    Point Average();

    std::uint32_t nextPollTime_ = 0;
    bool polled_ = false;
    MouseSample savedSample_{};
    int sampleCount_ = 0;
    Point samples_[kHistorySize] = {};
    std::int16_t lastX_ = 0;
    std::int16_t lastY_ = 0;
};
