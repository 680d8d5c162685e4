// Files and directories by name, implemented once per platform. Names fit the
// path limit.
#pragma once

#include <cstddef>

bool DiskDeleteFile(const char* name);
// Puts source in destination's place in one step; a destination that exists
// and is not a regular file is left alone (false).
bool DiskReplaceFile(const char* source, const char* destination);
// One directory; its parent must exist.
bool DiskMakeDirectory(const char* path);
bool DiskIsDirectory(const char* path);
bool DiskSetWorkingDir(const char* path);
// The current directory as the system gives it; false when it does not fit.
bool DiskGetWorkingDir(char* destination, std::size_t capacity);

using DirectoryVisitor = void (*)(void* context, const char* name, bool isDirectory);
// Calls visit for every entry of the current directory, "." and ".." included;
// false when the directory cannot be listed.
bool DiskListWorkingDir(DirectoryVisitor visit, void* context);
