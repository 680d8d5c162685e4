// "Settings.ini": 17 lines of comments and values, CR LF each. The reader is
// positional, takes a line longer than one channel line read as one line, and
// keeps the current value of any line that is missing or whose value does not
// begin with a number in the setting's range; the writer writes
// a new file and then puts it in the old one's place, so a failed save leaves
// the old file whole.
#include <cmath>
#include <cstdlib>
#include <limits>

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

// The value lines in file order (line 5, the log name, is a text), with the
// range a number must lie in to be taken.
struct SettingLine {
    const char* comment;
    RtNumber* number;
    double lowest, highest;
};

constexpr double kAnyNumber = std::numeric_limits<double>::max();

const char* const kHeader = "--- Delete this file to auto-rebuild if issues occur. This File is not error trapped.";

const SettingLine kSettingLines[] = {
    {"--- Enable logging?", &Logging, -kAnyNumber, kAnyNumber},
    {"--- Log name:", nullptr, 0, 0},
    {"--- Show click boundaries? 0=no", &ShowBoundaries, -kAnyNumber, kAnyNumber},
    {"--- Music Type 0=advanced, 1=basic, 2=none", &mType, 0, 2},
    {"--- Disable sound?  0=no, 1=yes", &sType, 0, 1},
    {"--- Music Volume [max]", &mMaxVolume, 0, 1},
    {"--- Sound Volume [max]", &sMaxVolume, 0, 1},
    {"--- Enable Mouse, 0=disable for older platforms", &EnableMouse, 0, 1},
};

// The leading number of a line, as atof reads it, when it lies in the
// setting's range in the game's number width; false when there is none or it
// lies outside (NaN and the infinities always do).
bool LeadingNumber(const RtString& line, const SettingLine& setting) {
    const char* text = line.buf;
    char* end = nullptr;
    const double parsed = std::strtod(text, &end);
    if (end == text || !(parsed >= setting.lowest && parsed <= setting.highest)) return false;
    const RtNumber value = static_cast<RtNumber>(parsed);
    if (!std::isfinite(value)) return false;
    *setting.number = value;
    return true;
}

// A channel line read brings at most this many bytes of a line.
constexpr std::uint32_t kChannelLineBytes = 1024;

// One line of channel 1 into text; false at the end of the file. Of a line
// longer than one channel read the text is the first piece, and the rest is
// passed over so that the lines after it stay in their places.
bool ReadSettingsLine(RtString& text) {
    if (IsChannelAtEnd(1)) return false;
    ReadChannelLine(1, text);
    RtString rest = text;
    while (rest.length == kChannelLineBytes && !IsChannelAtEnd(1)) ReadChannelLine(1, rest);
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
            LeadingNumber(text, setting);
        } else {
            LogFile_Str = IsPlainLogFileName(text) ? text : RtString(kDefaultLogFile);
        }
    }
    f.Line(564);
    CloseFileChannel(1);
    return 0;
}
