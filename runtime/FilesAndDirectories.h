// Commands on files and directories by name, outside the file channels and
// the pack resolver. Names longer than the path limit are refused.
#pragma once

#include "runtime/RtArray.h"
#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// Sets the error code to 0. The length of a disk file or of a live memory file;
// error 3 (the program goes on) and 0 when it does not open for reading.
RtInteger GetFileLength(const RtString& name);
// 1 for a live memory file and for a disk file, not a directory, that opens
// for reading.
RtInteger DoesFileExist(const RtString& name);
RtInteger IsDirectory(const RtString& path);
// 1 when the file was deleted.
RtInteger DeleteDiskFile(const RtString& name);
// Puts the file source in destination's place in one step (a save that is
// never seen half-written); 1 when done. A destination that is not a regular
// file is left alone.
RtInteger ReplaceDiskFile(const RtString& source, const RtString& destination);
// Creates one directory (its parent must exist); 1 when created.
RtInteger MakeDirectory(const RtString& path);
// Copies a disk or memory file to a new disk file. A source that does not
// open, or a destination that cannot be created, sets error 3 (the program goes
// on); a copy that fails half-way deletes the destination and sets nothing.
void CopyDiskFile(const RtString& source, const RtString& destination);
// The current directory with '/' separators and a '/' at the end.
RtString GetWorkingDir();
// Sets the error code to 0; 1 when changed, else error 3 (the program goes on) and 0.
RtNumber SetWorkingDir(const RtString& path);
// Every backslash of the text becomes '/'.
void ConvertToSlashes(RtString& text);
// "*.*" matches every name; '*' any run, '?' one character but '.', letters
// compared ignoring case. 1 or 0.
int MatchWildcard(const char* pattern, const char* name);
// Byte order of the texts with A to Z folded to lower case: negative, 0 or positive.
RtNumber CompareNamesNoCase(const RtString& first, const RtString& second);
// The current directory's subdirectories (all, "." and ".." included), then
// its files that match the pattern, each part sorted ignoring case. Returns
// files + 65536 x directories; 0 and no elements when it cannot be listed.
RtNumber GetFileList(const RtString& pattern, RtArray<RtString>& list);
