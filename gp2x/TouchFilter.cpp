// Outcomes of one Poll:
//   within 6 ms of the last reading: the saved sample, 1
//   no touch screen: all zero, 0
//   no event to read: saved motion, buttons 0, 0
//   pen up: saved motion, buttons 0, 1; the history emptied
//   point off the screen: the saved sample, 1
//   new position: button 1 down, the motion since the last position, 1
#include "gp2x/TouchFilter.h"

#include "gp2x/TouchScreenDevice.h"

namespace {

constexpr std::uint32_t kPollIntervalMs = 6;
constexpr int kNearDistance = 15;
constexpr int kJumpPoints = 4;
constexpr int kAveragedPoints = 6;
// Newest first.
constexpr int kWeights[kAveragedPoints] = {8, 7, 6, 5, 4, 3};

bool Near(int a, int b) { return a - b >= -kNearDistance && a - b <= kNearDistance; }

}  // namespace

// The oldest point gives way when the history is full.
void TouchFilter::Append(Point point) {
    if (sampleCount_ == kHistorySize) {
        for (int i = 1; i < kHistorySize; ++i) samples_[i - 1] = samples_[i];
        --sampleCount_;
    }
    samples_[sampleCount_++] = point;
}

TouchFilter::Point TouchFilter::Average() {
    if (sampleCount_ > kAveragedPoints) {
        const int drop = sampleCount_ - kAveragedPoints;
        for (int i = 0; i < kAveragedPoints; ++i) samples_[i] = samples_[i + drop];
        sampleCount_ = kAveragedPoints;
    }
    long long sumX = 0, sumY = 0, sumWeight = 0;
    for (int k = 0; k < sampleCount_; ++k) {
        const int weight = kWeights[sampleCount_ - 1 - k];
        sumX += weight * samples_[k].x;
        sumY += weight * samples_[k].y;
        sumWeight += weight;
    }
    return {static_cast<int>((sumX * 256 / sumWeight) >> 8), static_cast<int>((sumY * 256 / sumWeight) >> 8)};
}

int TouchFilter::Poll(std::uint32_t nowMs, int device, const TouchCalibration& calibration, std::int32_t& pointerX,
                      std::int32_t& pointerY, MouseSample& out) {
    out = savedSample_;
    if (polled_ && static_cast<std::int32_t>(nowMs - nextPollTime_) < 0) return 1;
    polled_ = true;
    nextPollTime_ = nowMs + kPollIntervalMs;
    out.button1 = out.button2 = out.button3 = out.wheel = 0;
    if (device < 0) {
        out = MouseSample{};
        return 0;
    }
    Point jumps[kJumpPoints];
    int jumpCount = 0;
    for (;;) {
        TouchEvent event{};
        const ssize_t got = ReadTouchScreenDevice(device, &event, sizeof event);
        if (got < 6) return 0;
        if (event.pressure <= kPenUpPressure) {
            sampleCount_ = 0;
            savedSample_ = out;
            return 1;
        }
        Point point{};
        if (!MapTouchPoint(calibration, event.rawX, event.rawY, point.x, point.y)) {
            out = savedSample_;
            return 1;
        }
        Append(point);
        if (Near(point.x, pointerX) && Near(point.y, pointerY)) {
            if (sampleCount_ > 3) break;
            continue;
        }
        jumps[jumpCount++] = point;
        if (jumpCount == kJumpPoints) {
            for (int i = 0; i < kJumpPoints; ++i) samples_[i] = jumps[i];
            sampleCount_ = kJumpPoints;
            break;
        }
    }
    const Point position = Average();
    pointerX = position.x;
    pointerY = position.y;
    out.button1 = 1;
    out.moveX = static_cast<std::int16_t>(position.x - lastX_);
    out.moveY = static_cast<std::int16_t>(position.y - lastY_);
    lastX_ = static_cast<std::int16_t>(position.x);
    lastY_ = static_cast<std::int16_t>(position.y);
    savedSample_ = out;
    return 1;
}
