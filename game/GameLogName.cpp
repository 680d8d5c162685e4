// The log name that the settings file may give: a plain file name in the
// game's folder that is none of the game's own files and that reads back.
#include <cstring>
#include <string_view>

#include "game/GameLog.h"
#include "runtime/StringCommands.h"

namespace {

// The longest name whose line in "Settings.ini", with its CR LF, comes back
// in one channel line read of 1024 bytes.
constexpr std::uint32_t kLongestLogName = 1022;

// The files that the game itself reads and writes beside the log, in lower case.
constexpr std::string_view kGameFiles[] = {"highscores.dat", "highscores.dat.new", "settings.ini",
                                           "settings.ini.new"};

// Whether the name opens one of the game's own files: the file systems of
// both programs match names without regard to case, and Windows drops a
// name's trailing dots and spaces.
bool NamesAGameFile(const RtString& name) {
    const RtString lower = ToLowerCase(name);
    std::string_view text(lower.buf, std::strlen(lower.buf));
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.remove_suffix(1);
    for (const std::string_view file : kGameFiles) {
        if (text == file) return true;
    }
    return false;
}

}  // namespace

bool IsPlainLogFileName(const RtString& name) {
    const char* text = name.buf;
    if (text[0] == '\0' || name.length > kLongestLogName) return false;
    if (CompareText(name, ".") == 0 || CompareText(name, "..") == 0) return false;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '/' || *c == '\\' || *c == ':') return false;
    }
    return !NamesAGameFile(name);
}
