// The game's log: one line per entry, appended while logging is on.
#include "game/GameLog.h"

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "runtime/FileChannels.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/PlatformQuery.h"
#include "runtime/RuntimeError.h"

RtNumber WriteLog(RtString LogString_Str) {
    GameFrame f;
    f.Declare("LogString_Str", LogString_Str);
    f.Line(634);
    // With logging off the working directory stays as it is, as the change
    // to the game's folder and back would leave it, and so do Null and the
    // recorded error: without a call to the file system.
    if (Logging != 1) {
        f.Line(645);
        Null = 1;
        ClearRuntimeError();
        return 0;
    }
    f.Line(632);
    RtString MyLocation_Str = GetWorkingDir();
    f.Declare("MyLocation_Str", MyLocation_Str);
    f.Line(633);
    Null = SetWorkingDir(AppDir_Str);
    f.Line(635);
    RtString key("TIME");
    LogString_Str = QueryPlatformValue(key) + ": " + LogString_Str;
    f.Line(636);
    Null = OpenFileChannel(1, LogFile_Str, -1);
    // A log that cannot be opened loses the line, not the game.
    if (Null == 1) {
        f.Line(637);
        WriteChannelLine(1, LogString_Str);
        f.Line(638);
        CloseFileChannel(1);
    }
    f.Line(645);
    Null = SetWorkingDir(MyLocation_Str);
    return 0;
}

RtNumber LogPlatformInfo() {
    static const struct {
        const char* label;
        const char* key;
    } kLines[] = {
        {"Platform - ", ""},
        {"Device   - ", "DEVICE"},
        {"Battery  - ", "BATTERY"},
        {"Compiled - ", "COMPILED"},
        {"Language - ", "LOCALE"},
    };
    GameFrame f;
    std::int32_t line = 619;
    for (const auto& entry : kLines) {
        f.Line(line++);
        RtString key(entry.key);
        WriteLog(RtString(entry.label) + QueryPlatformValue(key));
    }
    return 0;
}
