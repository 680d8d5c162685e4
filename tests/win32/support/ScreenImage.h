// A test program's back-buffer dump, read by the test, and its comparison with the expected pixels.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "tests/win32/support/TestScreen.h"

namespace qvxtest {

class ScreenImage {
public:
    // RGB bytes of the test screen, bottom row first; Loaded() is false when
    // the file is missing or of another size.
    explicit ScreenImage(const std::filesystem::path& file);
    bool Loaded() const;
    // Pixel (x, y), y downward from the top.
    Rgb At(int x, int y) const;

private:
    std::string bytes_;
};

// Sets want and returns true for a pixel to check; false passes it over.
using PixelExpectation = std::function<bool(int x, int y, Rgb& want)>;

struct ScreenComparison {
    int wrong = 0;       // pixels off by more than the tolerance in a channel
    std::string report;  // the first few of them
};

// Compares every pixel of the screen. When any is wrong, "<what>-actual.ppm"
// and "<what>-diff.ppm" (wrong pixels white) are written into folder.
ScreenComparison CompareScreen(const ScreenImage& screen, const std::string& what, const PixelExpectation& expected,
                               int tolerance, const std::filesystem::path& folder);

}  // namespace qvxtest
