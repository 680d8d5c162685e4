// The handheld program's own file and folder.
#pragma once

#include <string>

// The target of /proc/<pid>/exe, else "_" made absolute, else "./".
std::string GetProgramPath();
// The program path cut at its last '/' or '\\'; a path without one stays whole.
std::string GetProgramFolder();
