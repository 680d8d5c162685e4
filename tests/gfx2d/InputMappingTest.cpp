// The input layer's platform-free rules: key table, pointer clamping, key characters, joystick scaling.
#include "gfx2d/InputMapping.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(InputMappingTest, FallbackKeyTableGivesWindowsVirtualKeys) {
    // 255 stands for a scan code without a key. Scan code 58 gives 0, which is a different result
    // and counts as mapped in the total below.
    struct Case {
        int code;
        int virtualKey;
    };
    // Virtual-key codes as winuser.h names them (VK_RETURN 13, 'Y' 89, VK_F1 112, ...).
    const Case cases[] = {
        {0, 13},    {1, 27},    {2, '1'},   {10, '9'},  {11, '0'},  {14, 8},   {16, 'Q'}, {21, 'Z'},
        {44, 'Y'},  {30, 'A'},  {50, 'M'},  {28, 13},   {42, 16},   {54, 16},  {57, 32},  {58, 0},
        {59, 112},  {68, 121},  {87, 122},  {88, 123},  {69, 144},  {82, 96},  {83, 110}, {86, 226},
        {156, 28},  {157, 17},  {181, 111}, {184, 18},  {199, 36},  {200, 38}, {203, 37}, {205, 39},
        {208, 40},  {209, 34},  {211, 46},  {219, 91},  {221, 93},  {84, 255}, {85, 255}, {89, 255},
        {155, 255}, {198, 255}, {202, 255}, {222, 255}, {255, 255},
    };
    constexpr auto table = FallbackKeyTable();
    for (const Case& c : cases) EXPECT_EQ(table[c.code], c.virtualKey) << "scan code " << c.code;
    // The count guards entries the list leaves out: a stray or lost mapping anywhere in the table
    // moves the total away from 104.
    int mapped = 0;
    for (std::uint16_t key : table) mapped += key != 255;
    EXPECT_EQ(mapped, 9 + 10 + 85);
}

TEST(InputMappingTest, PointerIsKeptOnTheScreen) {
    struct Case {
        std::int32_t value, size, kept;
    };
    // The last valid coordinate is size - 1, so 320 on 320 gives 319. For size 0 that bound would
    // be -1, and the result must still be 0.
    const Case cases[] = {
        {400, 320, 319}, {-3, 240, 0}, {0, 240, 0},      {319, 320, 319},
        {320, 320, 319}, {5, 0, 0},    {-70000, 320, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampToScreen(c.value, c.size), c.kept) << c.value << " on " << c.size;
}

TEST(InputMappingTest, KeyCharacters) {
    struct Case {
        int code, fixed;
    };
    // 0 means the key yields no character at all, while -1 means the table has no fixed answer for
    // it, as for scan code 30, the A key.
    const Case fixedCases[] = {{14, 8}, {28, 10}, {156, 10}, {29, 0},  {42, 0},  {54, 0},   {56, 0},
                               {58, 0}, {69, 0},  {221, 0},  {30, -1}, {57, -1}, {200, -1}, {0, -1}};
    for (const Case& c : fixedCases) EXPECT_EQ(FixedKeyChar(c.code), c.fixed) << "scan code " << c.code;
    struct CharCase {
        int layout, kept;
    };
    // Below 32 only backspace (8) and line feed (10) are kept; carriage return (13) is dropped.
    // Codes above 127 come back as signed characters: 0xE4 is 228, and 228 - 256 = -28. So -1 is a
    // real character here, unlike in FixedKeyChar.
    const CharCase layoutCases[] = {{'a', 'a'}, {' ', ' '}, {8, 8}, {10, 10},    {13, 0},    {27, 0},
                                    {1, 0},     {31, 0},    {0, 0}, {0xE4, -28}, {0xFF, -1}, {127, 127}};
    for (const CharCase& c : layoutCases) EXPECT_EQ(KeepLayoutChar(c.layout), c.kept) << "char " << c.layout;
    EXPECT_EQ(ToUpperLetter('a'), 'A');
    EXPECT_EQ(ToUpperLetter('z'), 'Z');
    EXPECT_EQ(ToUpperLetter('1'), '1');
    // Negative characters must pass through unchanged, and '@' and '[' are the direct neighbours
    // of 'A' and 'Z', which catches a range that is one too wide.
    EXPECT_EQ(ToUpperLetter(-28), -28);
    EXPECT_EQ(ToLowerLetter('Q'), 'q');
    EXPECT_EQ(ToLowerLetter('@'), '@');
    EXPECT_EQ(ToLowerLetter('['), '[');
}

TEST(InputMappingTest, JoystickAxesAndHat) {
    EXPECT_EQ(JoystickAxisValue(32767), RtNumber(1));
    EXPECT_EQ(JoystickAxisValue(32768), RtNumber(1));
    // Scaling divides by 32767, so -32768 would land slightly below -1 without the clamp.
    EXPECT_EQ(JoystickAxisValue(-32768), RtNumber(-1));
    EXPECT_EQ(JoystickAxisValue(0), RtNumber(0));
    EXPECT_NEAR(JoystickAxisValue(16384), 16384.0 / 32767.0, 1e-6);
    EXPECT_EQ(JoystickAxisValue(65535), RtNumber(1));  // WinMM positions are not centred
    struct DigitalCase {
        std::int32_t raw;
        int digital;
    };
    // The threshold of 30000 is inclusive on both sides.
    const DigitalCase digital[] = {{30000, 1}, {29999, 0}, {32768, 1}, {-29999, 0}, {-30000, -1}, {0, 0}};
    for (const DigitalCase& c : digital) EXPECT_EQ(JoystickDigitalValue(c.raw), c.digital) << c.raw;
    struct HatCase {
        std::uint32_t hat;
        int x, y;
    };
    // Angles are hundredths of a degree clockwise from up, with y growing downwards: 4500 is up
    // and right, (1, -1). Only the eight exact directions count, so 4000 reads as centred, like
    // 0xFFFFFFFF.
    const HatCase hats[] = {{0, 0, -1},         {4500, 1, -1},  {9000, 1, 0},   {13500, 1, 1},
                            {18000, 0, 1},      {22500, -1, 1}, {27000, -1, 0}, {31500, -1, -1},
                            {0xFFFFFFFF, 0, 0}, {4000, 0, 0}};
    for (const HatCase& c : hats) {
        EXPECT_EQ(HatToX(c.hat), c.x) << c.hat;
        EXPECT_EQ(HatToY(c.hat), c.y) << c.hat;
    }
}

}  // namespace
