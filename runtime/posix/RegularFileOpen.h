// Opening a data file that must be a regular file, without waiting on
// whatever else stands under its name (POSIX builds only).
#pragma once

#include <cstdio>

// The stream of path opened as std::fopen opens it for mode ("r", "w" or "a",
// with '+' and 'b' as fopen takes them), when path is a regular file or a
// link to one. Anything else (a folder, a FIFO, a device, a socket) is not
// waited on and is refused as a missing file: null with errno ENOENT.
FILE* OpenRegularFile(const char* path, const char* mode);
