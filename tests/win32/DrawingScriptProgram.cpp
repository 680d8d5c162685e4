// A program on the real shell that draws the shared drawing script once and
// saves the screen as "windows-scene.png" in the folder that its command line
// names, for the comparison with the handheld picture of the same script.
#include <string>

#include "DrawingScript.h"
#include "runtime/CallableFunctions.h"
#include "runtime/ConsoleCommands.h"
#include "tests/win32/support/TestProgram.h"

extern const RtCallableFunction ProgramFunctionTable[] = {{nullptr, nullptr}};

void SetProjectSettings() { qvxtest::SetTestScreen("Talvenor", 0); }

RtNumber GameMain() {
    const std::string line = CommandLine.buf;
    const std::size_t end = line.find_last_not_of(' ');
    const std::size_t start = line.find_last_of(' ', end);
    const std::string folder = line.substr(start + 1, end - start);
    qvxtest::DrawScriptScene((folder + "\\windows-scene.png").c_str());
    return 0;
}
