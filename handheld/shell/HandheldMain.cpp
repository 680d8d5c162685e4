// The handheld program's entry: the command line, the settings, the engine
// start-up, the game and the end of the program.
#include "game/GameEntry.h"
#include "gfx2d/ProjectSettings.h"
#include "handheld/shell/CommandLineText.h"
#include "handheld/shell/InitEngine.h"
#include "runtime/ConsoleCommands.h"
#include "runtime/RuntimeError.h"

int main(int count, char** arguments) {
    CommandLine = JoinCommandLine(count, arguments);
    SetProjectSettings();
    EndReportsErrorState = ProjectSettings.debugMode;
    InitEngine(nullptr, 0, ProjectSettings.windowTitle.buf);
    RtErrorState.errorCode = 0;
    RtErrorState.errorLine = 0;
    RtErrorState.currentLine = 0;
    GameMain();
    EndProgram();
}
