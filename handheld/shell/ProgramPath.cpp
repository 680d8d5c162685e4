// The handheld program's own file and folder.
#include "handheld/shell/ProgramPath.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr std::size_t kPathBytes = 1024;
constexpr std::size_t kLinkReadBytes = 512;
}  // namespace

std::string GetProgramPath() {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/%d/exe", static_cast<int>(getpid()));
    char path[kPathBytes] = {};
    const ssize_t n = readlink(link, path, kLinkReadBytes);
    // readlink puts no terminator after the target, so the string's length comes from the returned
    // count.
    if (n >= 0) return std::string(path, static_cast<std::size_t>(n));
    const char* underscore = std::getenv("_");
    // realpath may write up to PATH_MAX bytes, so the buffer takes the larger of the two sizes.
    char absolute[PATH_MAX > kPathBytes ? PATH_MAX : kPathBytes];
    if (underscore != nullptr && *underscore != '\0' && realpath(underscore, absolute) != nullptr) {
        return std::string(absolute);
    }
    return "./";
}

std::string GetProgramFolder() {
    std::string path = GetProgramPath();
    const std::size_t cut = path.find_last_of("/\\");
    // The separator goes too: "/opt/game/run" gives "/opt/game", the fallback "./" gives ".", and
    // "/run" gives an empty string.
    if (cut != std::string::npos) path.resize(cut);
    return path;
}
