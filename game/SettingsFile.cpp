// "Settings.ini": 17 lines of comments and values, CR LF each. The reader is
// positional and keeps the current value of any line that is missing or whose
// value does not begin with a number; the writer writes a new file and then
// puts it in the old one's place, so a failed save leaves the old file whole.
#include <cstdlib>

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "runtime/FileChannels.h"
#include "runtime/FilesAndDirectories.h"
#include "runtime/RuntimeError.h"

namespace {

constexpr const char* kSettingsFile = "Settings.ini";
constexpr const char* kSettingsNewFile = "Settings.ini.new";
constexpr const char* kDefaultLogFile = "Debug.log";

// The value lines in file order (line 5, the log name, is a text).
struct SettingLine {
    const char* comment;
    RtNumber* number;
};

const char* const kHeader = "--- Delete this file to auto-rebuild if issues occur. This File is not error trapped.";

const SettingLine kSettingLines[] = {
    {"--- Enable logging?", &Logging},
    {"--- Log name:", nullptr},
    {"--- Show click boundaries? 0=no", &ShowBoundaries},
    {"--- Music Type 0=advanced, 1=basic, 2=none", &mType},
    {"--- Disable sound?  0=no, 1=yes", &sType},
    {"--- Music Volume [max]", &mMaxVolume},
    {"--- Sound Volume [max]", &sMaxVolume},
    {"--- Enable Mouse, 0=disable for older platforms", &EnableMouse},
};

// The leading number of a line, as atof reads it; false when there is none.
bool LeadingNumber(const RtString& line, RtNumber& value) {
    const char* text = line.buf;
    char* end = nullptr;
    const double parsed = std::strtod(text, &end);
    if (end == text) return false;
    value = static_cast<RtNumber>(parsed);
    return true;
}

// One line of channel 1 into text; false at the end of the file.
bool ReadSettingsLine(RtString& text) {
    if (IsChannelAtEnd(1)) return false;
    ReadChannelLine(1, text);
    return true;
}

}  // namespace

RtNumber SaveSettings() {
    GameFrame f;
    f.Line(503);
    Null = SetWorkingDir(AppDir_Str);
    f.Line(504);
    Null = OpenFileChannel(1, kSettingsNewFile, 0);
    if (Null != 1) {
        AppendErrorLog("SaveSettings: Settings.ini cannot be written in the game's folder");
        return 0;
    }
    std::int32_t line = 505;
    f.Line(line++);
    WriteChannelLine(1, kHeader);
    for (const SettingLine& setting : kSettingLines) {
        f.Line(line++);
        WriteChannelLine(1, setting.comment);
        f.Line(line++);
        if (setting.number != nullptr) {
            WriteChannelNumberLine(1, *setting.number);
        } else {
            WriteChannelLine(1, LogFile_Str);
        }
    }
    f.Line(522);
    CloseFileChannel(1);
    if (ReplaceDiskFile(kSettingsNewFile, kSettingsFile) != 1) {
        AppendErrorLog("SaveSettings: Settings.ini cannot be replaced");
        DeleteDiskFile(kSettingsNewFile);
    }
    return 0;
}

RtNumber LoadSettings() {
    GameFrame f;
    RtNumber Result = 0;
    f.Declare("Result", Result);
    f.Line(532);
    Null = SetWorkingDir(AppDir_Str);
    f.Line(533);
    Result = OpenFileChannel(1, kSettingsFile, 1);
    f.Line(534);
    if (Result == 0) {
        f.Line(535);
        SaveSettings();
        return 0;
    }
    std::int32_t line = 537;
    RtString text;
    f.Line(line++);
    bool more = ReadSettingsLine(text);
    for (const SettingLine& setting : kSettingLines) {
        f.Line(line++);
        more = more && ReadSettingsLine(text);
        f.Line(line++);
        more = more && ReadSettingsLine(text);
        if (!more) break;
        if (setting.number != nullptr) {
            LeadingNumber(text, *setting.number);
        } else {
            LogFile_Str = IsPlainLogFileName(text) ? text : RtString(kDefaultLogFile);
        }
    }
    f.Line(564);
    CloseFileChannel(1);
    return 0;
}
