// The console's button word as joystick 0, as held scan codes and as the
// characters of key presses.
#include "handheld/buttons/ConsoleButtons.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Builds button words from bit numbers and checks what is made of them: JoystickFromButtons turns
// a word into a joystick state, IsScanCodeHeld finds the held keys in that state, and
// KeyCharReader gives the character of a new press. The reader remembers between calls what was
// held, so its test depends on the order of press, hold, release and press.
std::uint32_t Bits(std::initializer_list<int> bits) {
    std::uint32_t word = 0;
    for (const int bit : bits) word |= 1u << bit;
    return word;
}

TEST(ConsoleButtonsTest, ThePadGivesTheAxes) {
    // Bits 0 to 7 go round the pad from up through left, down and right, with y negative upwards.
    // A straight bit overrules the diagonal next to it, and opposite bits cancel out.
    const struct {
        std::initializer_list<int> bits;
        int x, y;
    } cases[] = {
        {{}, 0, 0},        {{0}, 0, -1},    {{1}, -1, -1},  {{2}, -1, 0},   {{3}, -1, 1},   {{4}, 0, 1},
        {{5}, 1, 1},       {{6}, 1, 0},     {{7}, 1, -1},
        {{1, 2}, -1, 0},   // up-left with left: plain left
        {{0, 1}, 0, -1},   // up-left with up: plain up
        {{0, 2}, -1, -1},  // both straight bits: the diagonal stays
        {{0, 4}, 0, 0},    {{2, 6}, 0, 0},  {{1, 5}, 0, 0},  {{0, 2, 4, 6}, 0, 0},
    };
    for (const auto& c : cases) {
        const JoystickState state = JoystickFromButtons(Bits(c.bits));
        EXPECT_EQ(state.x, c.x) << testing::PrintToString(std::vector<int>(c.bits));
        EXPECT_EQ(state.y, c.y) << testing::PrintToString(std::vector<int>(c.bits));
    }
}

TEST(ConsoleButtonsTest, TheOtherBitsGiveButtonsAndRotations) {
    const int buttonOfBit[][2] = {{12, 0}, {13, 1}, {14, 2}, {15, 3}, {18, 4}, {8, 5},
                                  {9, 6},  {17, 7}, {16, 8}, {10, 9}, {11, 10}};
    for (const auto& [bit, button] : buttonOfBit) {
        const JoystickState state = JoystickFromButtons(1u << bit);
        // All 32 buttons are compared, so a bit that set a second button as well would show.
        for (int b = 0; b < 32; ++b) EXPECT_EQ(state.buttons[b], b == button ? 1 : 0) << "bit " << bit;
        EXPECT_EQ(state.rotX, bit == 11 ? 1 : bit == 10 ? -1 : 0) << "bit " << bit;
        EXPECT_EQ(state.rotZ, bit == 17 ? 1 : bit == 16 ? -1 : 0) << "bit " << bit;
        EXPECT_EQ(state.x, 0);
        EXPECT_EQ(state.y, 0);
    }
    const JoystickState both = JoystickFromButtons(Bits({16, 17}));
    EXPECT_EQ(both.rotZ, 0);
    // The two bits cancel out in rotZ, yet both buttons stay set, and it is the pair of them that
    // holds code 1.
    EXPECT_TRUE(IsScanCodeHeld(1, both));  // Escape
    // Every bit is set here, to show that none of them moves z, rotY or the hats.
    const JoystickState idle = JoystickFromButtons(0xFFFFFFFFu);
    EXPECT_EQ(idle.z, 0);
    EXPECT_EQ(idle.rotY, 0);
    for (const std::uint32_t hat : idle.hats) EXPECT_EQ(hat, kHatCentred);
}

TEST(ConsoleButtonsTest, ButtonsHoldTheirScanCodes) {
    // The pad holds the codes of its axes, so the diagonal bit 7 holds both up (200) and right
    // (205).
    const struct {
        std::initializer_list<int> bits;
        std::initializer_list<int> held;
    } cases[] = {
        {{}, {}},
        {{12}, {30, 44}},            // button 0: A, Z
        {{13}, {32, 45}},            // button 1: D, X
        {{14}, {29, 31}},            // button 2: left Ctrl, S
        {{15}, {17, 58}},            // button 3: W, Caps Lock
        {{18}, {57}},                // button 4: Space
        {{8}, {28}},                 // button 5: Enter
        {{9}, {15}},                 // button 6: Tab
        {{17}, {209}},               // button 7: Page Down
        {{16}, {201}},               // button 8: Page Up
        {{16, 17}, {1, 201, 209}},   // both: Escape too
        {{10}, {42}},                // button 9: left Shift
        {{11}, {54}},                // button 10: right Shift
        {{0}, {200}}, {{4}, {208}}, {{2}, {203}}, {{6}, {205}}, {{7}, {200, 205}},
    };
    for (const auto& c : cases) {
        const JoystickState state = JoystickFromButtons(Bits(c.bits));
        // Runs through all 256 codes, so that a code held without being in the row fails too.
        for (int code = 0; code < 256; ++code) {
            bool expected = false;
            for (const int held : c.held) expected = expected || held == code;
            EXPECT_EQ(IsScanCodeHeld(static_cast<std::uint32_t>(code), state), expected)
                << "code " << code << " with " << testing::PrintToString(std::vector<int>(c.bits));
            // Only the low byte of a code counts.
            EXPECT_EQ(IsScanCodeHeld(static_cast<std::uint32_t>(code) | 0x300u, state), expected);
        }
    }
}

TEST(ConsoleButtonsTest, ScanCodesStandForThemselves) {
    // A result of 0 means the code gives no character. Code 14 becomes 8, 28 and 156 become 10,
    // and 32 stays 32. Only the low byte counts, so 256 + 57 gives 57.
    const int cases[][2] = {{14, 8},   {28, 10},  {156, 10}, {29, 0},  {42, 0},  {54, 0}, {56, 0},
                            {58, 0},   {69, 0},   {221, 0},  {1, 0},   {15, 0},  {31, 0}, {8, 8},
                            {10, 10},  {32, 32},  {44, 44},  {57, 57}, {200, 200}, {255, 255},
                            {0, 0},    {256 + 57, 57}, {256 + 1, 0}};
    for (const auto& [code, character] : cases) EXPECT_EQ(ScanCodeToChar(code), character) << code;
}

TEST(ConsoleButtonsTest, EachPressGivesItsCharacterOnce) {
    // The lowest held code that has a character wins: bit 12 holds 30 and 44 and gives 44, as 30
    // has none, while bit 13 holds 32 and 45 and gives 32.
    const struct {
        std::initializer_list<int> bits;
        int character;
    } presses[] = {
        {{8}, 10},  {{13}, 32}, {{12}, 44}, {{18}, 57}, {{0}, 200}, {{16}, 201}, {{2}, 203},
        {{6}, 205}, {{4}, 208}, {{17}, 209}, {{13, 8}, 10},  // Enter (28) comes before the blank (32)
        {{14}, 0},  {{15}, 0},  {{9}, 0},   {{10}, 0},  {{11}, 0},
    };
    for (const auto& press : presses) {
        // Each row gets a new reader, so no key counts as held from the row before.
        KeyCharReader reader;
        const JoystickState state = JoystickFromButtons(Bits(press.bits));
        EXPECT_EQ(reader.Next(state), press.character);
        EXPECT_EQ(reader.Next(state), 0);  // still held
        // The reader has to see the release; without this call the next one would still take the
        // key as held and return 0.
        EXPECT_EQ(reader.Next(JoystickFromButtons(0)), 0);
        EXPECT_EQ(reader.Next(state), press.character);  // released and pressed again
    }
}

}  // namespace
