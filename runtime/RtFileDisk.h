// The disk handles under RtFile, implemented once per platform. A handle is
// the platform's open file, null when an open failed. Names fit the path limit.
#pragma once

#include <cstdint>

#include "runtime/RtFile.h"

// An existing file (not a directory) for reading, without sharing.
void* DiskOpenRead(const char* name);
// Deletes the file, then creates it anew for reading and writing, without
// sharing. Only a regular file is replaced: a name that stands for anything
// else fails and is left alone.
void* DiskOpenWrite(const char* name);
// For writing, created when missing, at its end, without sharing.
void* DiskOpenAppend(const char* name);
// The file's length in bytes, or -1.
std::int64_t DiskLength(void* handle);
// The number of bytes read: fewer than count at the end, 0 on failure.
std::int32_t DiskRead(void* handle, void* destination, std::int32_t count);
// True when all count bytes were handed to the system, which accepted them.
bool DiskWrite(void* handle, const void* source, std::int32_t count);
void DiskSeek(void* handle, std::int64_t offset, SeekOrigin origin);
// False when the system reports that bytes written did not reach the file.
bool DiskClose(void* handle);
