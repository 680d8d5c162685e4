// The page flip and the blitter's drawing on the stand-in, against a plain
// per-pixel model of the clipped rectangles.
#include "gp2x/Gp2xBlitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "Gp2xTestSupport.h"
#include "consolesim/gp2x/Gp2xSim.h"
#include "gp2x/Gp2xDisplayState.h"
#include "gp2x/Gp2xHardware.h"
#include "gp2x/Gp2xHardwareScreen.h"
#include "gp2x/UpperMemoryPool.h"
#include "handheld/UpperMemory.h"

namespace {

using Picture = std::vector<std::uint16_t>;

class Gp2xBlitter : public testing::Test {
protected:
    void SetUp() override {
        qvxtest::UseScratchConsole();
        ASSERT_TRUE(Gp2xHardwareStart(pages_));
        std::fill_n(pages_.back, 320 * 240, 0x0101);
    }
    void TearDown() override {
        Gp2xHardwareCleanup();
        ReleaseUpperMemory();
    }
    // Reads whichever page is the back one at the time of the call, so after a flip it follows the
    // swapped pointer.
    Picture Back() const { return Picture(pages_.back, pages_.back + 320 * 240); }

    // Destination pixel (x, y) from source pixel (x + dx, y + dy) where that
    // lies on the screen and in the source.
    template <typename Pixel>
    static Picture Model(Picture picture, long long x, long long y, long long w, long long h, Pixel pixel) {
        // The coordinates are long long because the cases reach the limits of int, where y + h or
        // x + w could overflow. Positions off the screen are visited and skipped, so clipping is
        // one plain test per pixel.
        for (long long r = y; r < y + h; ++r)
            for (long long c = x; c < x + w; ++c)
                if (c >= 0 && c < 320 && r >= 0 && r < 240) pixel(picture[r * 320 + c], c, r);
        return picture;
    }

    Gp2xPages pages_;
};

TEST_F(Gp2xBlitter, AFlipShowsTheBackPageAndTwoBringBackTheFirst) {
    std::uint16_t* front = pages_.front;
    std::uint16_t* back = pages_.back;
    FlipPages(pages_.front, pages_.back);
    EXPECT_EQ(pages_.front, back);
    EXPECT_EQ(pages_.back, front);
    EXPECT_EQ(g_gp2xDisplay.frontPagePhysical, kSecondPagePhysical);
    // The page address goes out in two 16-bit halves, the same to both register pairs: 0x0338 and
    // 0x1000 make 0x03381000.
    EXPECT_EQ(SimGp2xSocRegister(kDisplayLow1), 0x1000);
    EXPECT_EQ(SimGp2xSocRegister(kDisplayHigh1), 0x0338);
    EXPECT_EQ(SimGp2xSocRegister(kDisplayLow2), 0x1000);
    EXPECT_EQ(SimGp2xSocRegister(kDisplayHigh2), 0x0338);
    FlipPages(pages_.front, pages_.back);
    EXPECT_EQ(pages_.front, front);
    EXPECT_EQ(g_gp2xDisplay.frontPagePhysical, kFirstPagePhysical);
    EXPECT_EQ(SimGp2xSocRegister(kDisplayHigh1), 0x0310);
}

TEST_F(Gp2xBlitter, ShowFirstPageFlipsOnlyWhileTheSecondIsShown) {
    const std::uint32_t displayRegisters[] = {kDisplayLow1, kDisplayHigh1, kDisplayLow2, kDisplayHigh2};
    // Marks in the display registers show whether anything wrote them.
    const auto mark = [&] {
        // 0xBEEF is no half of either page's address, so a register that still holds it has not
        // been written since.
        for (std::uint32_t r : displayRegisters) WriteHardware16(g_gp2xDisplay.socRegisters, r, 0xBEEF);
    };
    const auto expectShown = [&](std::uint16_t low, std::uint16_t high, const char* when) {
        EXPECT_EQ(SimGp2xSocRegister(kDisplayLow1), low) << when;
        EXPECT_EQ(SimGp2xSocRegister(kDisplayHigh1), high) << when;
        EXPECT_EQ(SimGp2xSocRegister(kDisplayLow2), low) << when;
        EXPECT_EQ(SimGp2xSocRegister(kDisplayHigh2), high) << when;
    };
    std::uint16_t* const first = pages_.front;
    std::uint16_t* const second = pages_.back;

    mark();
    ShowFirstPage(pages_.front, pages_.back);
    expectShown(0xBEEF, 0xBEEF, "first page already shown");
    EXPECT_EQ(pages_.front, first);
    EXPECT_EQ(g_gp2xDisplay.frontPagePhysical, kFirstPagePhysical);

    // The flip overwrites the marks with the second page's address, so the 0x0310 expected next
    // has to come from ShowFirstPage.
    FlipPages(pages_.front, pages_.back);
    ShowFirstPage(pages_.front, pages_.back);
    expectShown(0x1000, 0x0310, "second page shown");
    EXPECT_EQ(pages_.front, first);
    EXPECT_EQ(pages_.back, second);
    EXPECT_EQ(g_gp2xDisplay.frontPagePhysical, kFirstPagePhysical);
    EXPECT_EQ(g_gp2xDisplay.backPagePhysical, kSecondPagePhysical);

    mark();
    ShowFirstPage(pages_.front, pages_.back);
    expectShown(0xBEEF, 0xBEEF, "first page shown again");
}

TEST_F(Gp2xBlitter, FillsChangeExactlyTheClippedRectangle) {
    // {-3, 5, 10, 4} leaves columns 0 to 6, and {315, 238, 10, 10} leaves 5 by 2 pixels in the
    // corner. {-5, -5, 5, 5} ends just before pixel (0, 0) and draws nothing. The INT_MAX and
    // INT_MIN entries lie wholly off the screen; INT_MAX - 5 + 100 must not wrap round into view.
    const struct {
        int x, y, width, height;
    } cases[] = {
        {10, 20, 30, 5}, {-3, 5, 10, 4}, {315, 238, 10, 10}, {0, 0, 320, 240}, {INT_MAX - 5, 0, 100, 1},
        {-5, -5, 5, 5},  {100, 100, 0, 3}, {INT_MIN, 0, INT_MAX, 2},
    };
    for (const auto& c : cases) {
        std::fill_n(pages_.back, 320 * 240, 0x0101);
        // Only the low 16 bits of the colour reach the page, here 0xF800.
        BlitterFillRect(c.x, c.y, c.width, c.height, 0xABCDF800u);
        const Picture expected = Model(Picture(320 * 240, 0x0101), c.x, c.y, c.width, c.height,
                                       [](std::uint16_t& p, long long, long long) { p = 0xF800; });
        EXPECT_EQ(Back(), expected) << c.x << " " << c.y << " " << c.width << " " << c.height;
    }
    BlitterClearScreen();
    EXPECT_EQ(Back(), Picture(320 * 240, 0));
}

TEST_F(Gp2xBlitter, CopiesTakeTheirSourceInsideItsBlock) {
    constexpr int kWidth = 16, kHeight = 8;
    auto* pixels = static_cast<std::uint16_t*>(UpperMalloc(kWidth * kHeight * 2));
    ASSERT_NE(pixels, nullptr);
    // Every fifth pixel is the key, which moves one column left with each row of 16. The others
    // run from 0x2001 to 0x207F, all different, so a copy shifted by a pixel or a row shows.
    for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = static_cast<std::uint16_t>(i % 5 == 0 ? 0xF810 : 0x2000 + i);
    const BlitterSource source{GetUpperPhysical(pixels), kWidth * kHeight * 2, kWidth * 2};
    const auto sourcePixel = [&](long long dx, long long dy, bool keyed) {
        // Captures by copy, since dx, dy and keyed are gone by the time Model calls the returned
        // function.
        return [=](std::uint16_t& p, long long c, long long r) {
            const std::uint16_t value = pixels[(r + dy) * kWidth + (c + dx)];
            if (!keyed || value != 0xF810) p = value;
        };
    };
    // In {3, 2, 311, 235, 13, 6} the source ends exactly at the block's edges and the screen cuts
    // it to 9 by 5 pixels. Its first pixel is number 2 * 16 + 3 = 35, a key, so (311, 235) keeps
    // 0x0101, while (312, 235) becomes 0x2024.
    const struct {
        int sourceX, sourceY, x, y, width, height;
        bool keyed;
        bool drawn;
    } cases[] = {
        {0, 0, 50, 60, 16, 8, false, true},  {0, 0, -3, 10, 16, 8, false, true}, {3, 2, 311, 235, 13, 6, true, true},
        {1, 0, 51, 0, 15, 8, true, true},    {0, 1, 0, 0, 16, 8, false, false},   // one row past the block
        {0, 0, 0, 0, 17, 8, false, false},  {0, -1, 0, 0, 4, 4, false, false},
    };
    for (const auto& c : cases) {
        std::fill_n(pages_.back, 320 * 240, 0x0101);
        if (c.keyed) {
            BlitterCopyKeyed(source, c.sourceX, c.sourceY, c.x, c.y, c.width, c.height, 0xF810);
        } else {
            BlitterCopy(source, c.sourceX, c.sourceY, c.x, c.y, c.width, c.height);
        }
        const Picture blank(320 * 240, 0x0101);
        // A refused copy must leave the page whole rather than draw the part that fits. The model
        // runs for the drawn cases alone, because its lookup would index outside the block for the
        // others.
        const Picture expected = c.drawn ? Model(blank, c.x, c.y, c.width, c.height,
                                                 sourcePixel(c.sourceX - c.x, c.sourceY - c.y, c.keyed))
                                         : blank;
        EXPECT_EQ(Back(), expected) << c.sourceX << " " << c.sourceY << " " << c.x << " " << c.y;
    }
    UpperFree(pixels);
}

}  // namespace
