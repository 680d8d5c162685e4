// Opening a data file whose name's case may not match the file system's.
#pragma once

#include <cstdio>

// The stream of path, or of the file whose last component differs from it
// only in case, when that is a regular file; null on failure, with a
// "request:" line on the standard output. A mode with 'w' or 'a' creates
// path as written when no such file exists.
FILE* fopen_case(const char* path, const char* mode);
