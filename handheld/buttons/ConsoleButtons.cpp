// Decoding of the console's button word.
#include "handheld/buttons/ConsoleButtons.h"

namespace {

// Decodes the button word into a joystick state and derives keyboard input from that state, not
// from the word. JoystickFromButtons fills axes and buttons; IsScanCodeHeld ties a scan code to a
// button or to the sign of an axis. KeyCharReader::Next walks the scan codes upwards, takes the
// first held one that ScanCodeToChar gives a character for, and keeps it in lastKey_ so that a
// held key is reported once.
int Bit(std::uint32_t word, int bit) { return static_cast<int>((word >> bit) & 1u); }

int AnyBit(std::uint32_t word, int a, int b, int c) { return Bit(word, a) | Bit(word, b) | Bit(word, c); }

// Buttons 0 to 10 in the order of their bits.
constexpr int kButtonBits[] = {12, 13, 14, 15, 18, 8, 9, 17, 16, 10, 11};

// These values index JoystickState::buttons, so they must stay in step with the order of
// kButtonBits.
enum Button { kButton0, kButton1, kButton2, kButton3, kButton4, kButton5, kButton6, kButton7, kButton8,
              kButton9, kButton10 };

bool Held(const JoystickState& state, int button) { return state.buttons[button] != 0; }

constexpr int kLastScanCode = 254;

}  // namespace

JoystickState JoystickFromButtons(std::uint32_t word) {
    JoystickState state = kIdleJoystick;
    state.x = AnyBit(word, 5, 6, 7) - AnyBit(word, 1, 2, 3);
    state.y = AnyBit(word, 3, 4, 5) - AnyBit(word, 0, 1, 7);
    // Up with up-left (word 0x03) first gives x = -1 and y = -1; only the vertical bit is set, so
    // x drops to 0. Up with left (0x05) sets both kinds and stays diagonal.
    if (state.x != 0 && state.y != 0) {
        // A straight direction held together with its neighbouring diagonal wins.
        const bool vertical = Bit(word, 0) || Bit(word, 4);
        const bool horizontal = Bit(word, 2) || Bit(word, 6);
        if (vertical && !horizontal) state.x = 0;
        if (horizontal && !vertical) state.y = 0;
    }
    // Bits 10, 11, 16 and 17 also appear below as buttons 9, 10, 8 and 7; holding both of a pair
    // cancels the axis but leaves both buttons set.
    state.rotX = Bit(word, 11) - Bit(word, 10);
    state.rotZ = Bit(word, 17) - Bit(word, 16);
    for (int button = 0; button < static_cast<int>(sizeof kButtonBits / sizeof kButtonBits[0]); ++button) {
        state.buttons[button] = static_cast<std::uint8_t>(Bit(word, kButtonBits[button]));
    }
    return state;
}

bool IsScanCodeHeld(std::uint32_t scanCode, const JoystickState& s) {
    switch (scanCode & 0xFFu) {
        case 1: return Held(s, kButton7) && Held(s, kButton8);  // Escape
        case 15: return Held(s, kButton6);                      // Tab
        case 17: case 58: return Held(s, kButton3);             // W, Caps Lock
        case 28: return Held(s, kButton5);                      // Enter
        case 29: case 31: return Held(s, kButton2);             // left Ctrl, S
        case 30: case 44: return Held(s, kButton0);             // A, Z
        case 32: case 45: return Held(s, kButton1);             // D, X
        case 42: return Held(s, kButton9);                      // left Shift
        case 54: return Held(s, kButton10);                     // right Shift
        case 57: return Held(s, kButton4);                      // Space
        case 200: return s.y < 0;                               // Up
        case 201: return Held(s, kButton8);                     // Page Up
        case 203: return s.x < 0;                               // Left
        case 205: return s.x > 0;                               // Right
        case 208: return s.y > 0;                               // Down
        case 209: return Held(s, kButton7);                     // Page Down
        default: return false;
    }
}

int ScanCodeToChar(int scanCode) {
    switch (scanCode) {
        case 14: return 8;
        case 28: case 156: return 10;
        case 29: case 42: case 54: case 56: case 58: case 69: case 221: return 0;
        default: break;
    }
    const int c = scanCode & 0xFF;
    return c >= 1 && c <= 31 && c != 8 && c != 10 ? 0 : c;
}

int KeyCharReader::Next(const JoystickState& state) {
    int character = 0;
    int folded = 0;
    for (int code = 0; code <= kLastScanCode; ++code) {
        if (!IsScanCodeHeld(static_cast<std::uint32_t>(code), state)) continue;
        character = ScanCodeToChar(code);
        // A held key without a character, such as a modifier, must not end the search, or it would
        // hide a later key.
        if (character == 0) continue;
        // The comparison uses lower case, so a change of Shift during a hold is no new press.
        folded = character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character;
        if (character >= 'a' && character <= 'z' && (Held(state, kButton9) || Held(state, kButton10))) {
            character = character - 'a' + 'A';
        }
        break;
    }
    // With nothing held, folded is 0 and clears lastKey_, which lets the same key report again at
    // its next press.
    if (folded == lastKey_) return 0;
    lastKey_ = static_cast<std::uint8_t>(folded);
    return character;
}
