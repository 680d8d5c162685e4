// Reading back-buffer dumps and comparing them pixel by pixel.
#include "tests/win32/support/ScreenImage.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qvxtest {

namespace {

// Loads a raw back-buffer dump and checks it against a callback that gives the wanted colour of
// each pixel. A dump counts as loaded only at exactly 320 * 240 * 3 = 230400 bytes, and
// CompareScreen tests that before it reads a pixel. It then counts the wrong pixels, describes the
// first few in text, and writes two pictures when the count is not zero.
constexpr std::size_t kScreenBytes = static_cast<std::size_t>(kTestScreenWidth) * kTestScreenHeight * 3;
constexpr int kReportedPixels = 8;

// A binary PPM of the screen, top row first, from the colour of each pixel.
void WritePpm(const std::filesystem::path& path, const std::function<Rgb(int, int)>& pixel) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kTestScreenWidth << " " << kTestScreenHeight << "\n255\n";
    for (int y = 0; y < kTestScreenHeight; ++y)
        for (int x = 0; x < kTestScreenWidth; ++x) {
            const Rgb c = pixel(x, y);
            out.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
        }
}

// The limit itself still passes: with tolerance 2, a channel of 102 matches 100 and 103 does not.
bool Differs(const Rgb& got, const Rgb& want, int tolerance) {
    return std::abs(got.r - want.r) > tolerance || std::abs(got.g - want.g) > tolerance ||
           std::abs(got.b - want.b) > tolerance;
}

}  // namespace

ScreenImage::ScreenImage(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    bytes_ = bytes.str();
}

bool ScreenImage::Loaded() const { return bytes_.size() == kScreenBytes; }

// Flips y, because the dump starts with the bottom row: (0, 0) is at byte 239 * 320 * 3 = 229440.
// Nothing is range-checked, so the image must be loaded and x and y must lie on the screen.
Rgb ScreenImage::At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(kTestScreenHeight - 1 - y) * kTestScreenWidth + x) * 3;
    // Through unsigned char a byte of 200 stays 200; a signed char would make it -56.
    return {static_cast<unsigned char>(bytes_[at]), static_cast<unsigned char>(bytes_[at + 1]),
            static_cast<unsigned char>(bytes_[at + 2])};
}

ScreenComparison CompareScreen(const ScreenImage& screen, const std::string& what, const PixelExpectation& expected,
                               int tolerance, const std::filesystem::path& folder) {
    ScreenComparison result;
    if (!screen.Loaded()) {
        // A missing dump counts as all 76800 pixels wrong, so a caller that checks only the count
        // still sees a failure. No pictures are written.
        result.wrong = kTestScreenWidth * kTestScreenHeight;
        result.report = what + ": no screen dump";
        return result;
    }
    auto isWrong = [&](int x, int y) {
        Rgb want{};
        if (!expected(x, y, want)) return false;
        const Rgb got = screen.At(x, y);
        const bool wrong = Differs(got, want, tolerance);
        // The loop below raises result.wrong only after this call returns, so here it holds the
        // number of earlier wrong pixels, and the first eight get a line.
        if (wrong && result.wrong < kReportedPixels) {
            std::ostringstream line;
            line << what << " at (" << x << ", " << y << "): got " << got.r << "," << got.g << "," << got.b
                 << " want " << want.r << "," << want.g << "," << want.b << "\n";
            result.report += line.str();
        }
        return wrong;
    };
    for (int y = 0; y < kTestScreenHeight; ++y)
        for (int x = 0; x < kTestScreenWidth; ++x)
            if (isWrong(x, y)) ++result.wrong;
    if (result.wrong != 0) {
        WritePpm(folder / (what + "-actual.ppm"), [&](int x, int y) { return screen.At(x, y); });
        // Asks the callback again for every pixel, so it must answer the same each time for the
        // picture to agree with the count. Pixels it passes over come out black, like matching
        // ones.
        WritePpm(folder / (what + "-diff.ppm"), [&](int x, int y) {
            Rgb want{};
            if (!expected(x, y, want)) return Rgb{0, 0, 0};
            return Differs(screen.At(x, y), want, tolerance) ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        });
    }
    return result;
}

}  // namespace qvxtest
