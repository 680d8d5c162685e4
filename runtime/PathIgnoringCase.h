// Finding a file on a case-sensitive file system under a name that may differ
// from the real one in the case of its last component (POSIX builds only).
#pragma once

// Path buffers, the result included, hold this many bytes.
constexpr int kCasePathBytes = 1024;

// 1: result (kCasePathBytes) holds the path to use, the path itself when it
// opens as written, else its directory as written joined to the first entry
// whose name equals the last component ignoring case. 0: no such file, or a
// path too long for the buffers; result is left alone.
int FindPathIgnoringCase(const char* path, char* result);
