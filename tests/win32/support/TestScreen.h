// The test programs' screen: its size and the colour of one of its pixels.
#pragma once

namespace qvxtest {

struct Rgb {
    int r, g, b;
};

constexpr int kTestScreenWidth = 320;
constexpr int kTestScreenHeight = 240;

}  // namespace qvxtest
