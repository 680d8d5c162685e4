// The console's system files below the root folder in QVX_CONSOLE_ROOT
// (unset or empty: the real root), so a test never touches the machine's own.
#include <cstdlib>
#include <string>

#include "handheld/ConsoleSystemFiles.h"

std::string SystemFilePath(const char* systemPath) {
    const char* root = std::getenv("QVX_CONSOLE_ROOT");
    std::string path = root == nullptr ? "" : root;
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path + systemPath;
}
