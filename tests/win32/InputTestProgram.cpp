// A program on the real shell that records what the input commands see, one line per change.
//
// Starts with the pointer hidden (so the DirectInput mouse exists) and shows
// it, which makes the mouse shared and the position the cursor's. It writes
// "input_origin.txt" (the client area's screen position) into the temporary
// folder once, then appends a line to "input_frames.txt" there at every frame
// whose readings differ from the frame before. Escape ends it.
#include <windows.h>

#include <cstdio>
#include <string>

#include "game/GameEntry.h"
#include "gfx2d/InputCommands.h"
#include "gfx2d/PresentFrame.h"
#include "gfx2d/ProjectSettings.h"
#include "win32/EngineGlobals.h"
#include "tests/win32/support/TestProgram.h"

namespace {

struct KeyName {
    unsigned code;
    const char* name;
};
// A2 reads A again: only the low 8 bits of a scan code count.
constexpr KeyName kKeys[] = {{30, "A"},  {42, "LS"}, {200, "U"},      {203, "L"},
                             {205, "R"}, {208, "D"}, {256 + 30, "A2"}};

std::string Readings() {
    // The wheel first: it is read once per frame, at the frame's first poll.
    const RtInteger wheel = ReadMouseAxis(2);
    RtInteger x = 0, y = 0, button1 = 0, button2 = 0;
    ReadMouseState(x, y, button1, button2);
    RtNumber nx = 0, ny = 0, nb1 = 0, nb2 = 0;
    ReadMouseState(nx, ny, nb1, nb2);
    const RtInteger button3 = ReadMouseAxis(5);
    const RtString text = ReadKeyText();
    std::string line = "focus=" + std::to_string(GetActiveWindow() == static_cast<HWND>(MainWindow) ? 1 : 0);
    for (const KeyName& key : kKeys)
        line += std::string(" ") + key.name + "=" + std::to_string(IsKeyDown(key.code));
    line += " text=" + std::string(text.buf, text.length);
    line += " pos=" + std::to_string(x) + "," + std::to_string(y);
    line += " npos=" + std::to_string(static_cast<int>(nx)) + "," + std::to_string(static_cast<int>(ny));
    line += " b=" + std::to_string(button1) + "," + std::to_string(button2) + "," + std::to_string(button3);
    line += " nb=" + std::to_string(static_cast<int>(nb1)) + "," + std::to_string(static_cast<int>(nb2));
    line += " wheel=" + std::to_string(wheel);
    line += " joy=" + std::to_string(static_cast<int>(CountJoysticks()));
    // Joysticks that are not there: 0 and 1 go to the system's joystick
    // functions, 5 has no device at all.
    line += " hats=";
    for (RtInteger joystick : {0, 1, 5})
        line += std::to_string(static_cast<int>(ReadJoystickHatX(joystick))) + "," +
                std::to_string(static_cast<int>(ReadJoystickHatY(joystick))) + (joystick != 5 ? ";" : "");
    return line;
}

}  // namespace

void SetProjectSettings() { qvxtest::SetTestScreen("QvxInputTest", 1); }

RtNumber GameMain() {
    ShowSystemPointer(1);
    PresentFrame();
    POINT origin{0, 0};
    ClientToScreen(static_cast<HWND>(MainWindow), &origin);
    qvxtest::WriteTempFile("input_frames.txt", "", "wb");
    std::string last;
    for (long frame = 1;; ++frame) {
        PresentFrame();
        const std::string line = Readings();
        if (line != last) qvxtest::WriteTempFile("input_frames.txt", std::to_string(frame) + " " + line + "\n", "ab");
        last = line;
        if (frame == 1)
            qvxtest::WriteTempFile("input_origin.txt", std::to_string(origin.x) + " " + std::to_string(origin.y), "wb");
    }
}
