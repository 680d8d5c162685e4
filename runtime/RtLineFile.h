// RtLineFile: the cache of one text file, read and written by line number.
//
// Lines 0 to 255 are held in fixed slots of 1024 bytes, each a zero-terminated
// text of at most 1023 bytes. Longer texts are cut to 1023 bytes; a longer
// name is refused as RtFile refuses it. The line reader delivers at most 1024
// bytes of a file's line: a longer line fills its slot with its first 1023
// bytes, and its rest after the first 1024 bytes is read as the next line,
// except that a line of 1023 bytes and CR LF, as the write-back writes it,
// is read as one line.
#pragma once

#include <cstdint>

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

constexpr int kLineFileLines = 256;
constexpr int kLineFileSlotBytes = 1024;

// Trivially constructed and destroyed, so a static one is all zero before any
// code runs and stays usable until the process ends.
class RtLineFile {
public:
    char fileName[kLineFileSlotBytes];  // as the program gave it; empty when none
    char lines[kLineFileLines][kLineFileSlotBytes];
    std::int32_t highestLine;  // highest line read or written since the selection
    std::uint8_t changed;      // a line was written since the selection

    // Sets the error code to 0. The same name (byte for byte) keeps the cache.
    // Otherwise a changed file is written back (lines 0 to highestLine, each
    // with CR LF; never a memory file; a file that cannot be created is
    // skipped), the cache is emptied, and name is selected and loaded. Result
    // 0, or 3 with error 3 when the file cannot be resolved or opened; it stays
    // selected with an empty cache. A name longer than the path limit gives 3
    // and error 3 and selects no file. A null name only writes back and empties.
    RtNumber Select(const char* name);
    // The line's text less its trailing control bytes, "NO_DATA" when nothing
    // remains. A line outside 0 to 255 gives "NO_DATA" and error 7 (result 7);
    // a file that cannot be loaded gives "NO_FILE" and Select's result.
    RtNumber GetLine(const char* name, RtInteger line, RtString& out);
    // Selects name (its result not looked at) and writes text into the line;
    // a name longer than the path limit takes no text. A line outside 0 to 255
    // changes nothing and sets error 7 (result 7).
    RtNumber PutLine(const char* name, RtInteger line, const char* text);

private:
    void WriteBack() const;
};
