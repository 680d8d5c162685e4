// RtLineFile's selection, load, write-back and line access.
#include "runtime/RtLineFile.h"

#include <cstring>

#include "runtime/MemoryFiles.h"
#include "runtime/RtFile.h"
#include "runtime/RtPackResolver.h"
#include "runtime/RuntimeError.h"

namespace {

// The runtime's code for a line number outside 0 to 255.
constexpr RtErrorCode kErrorBadLine = kErrorOutOfMemory;

constexpr std::size_t kMaxText = kLineFileSlotBytes - 1;

bool IsLineNumber(RtInteger line) { return static_cast<std::uint32_t>(line) < kLineFileLines; }

// The longest line that the write-back writes, kMaxText bytes and CR LF, is
// one byte longer than the line reader delivers: the CR comes as the line's
// last byte and the LF alone after it. That LF is taken as the line's end.
void TakeCutLineEnd(RtFile& file, const RtString& line) {
    if (line.length != kLineFileSlotBytes || line.buf[kMaxText] != '\r') return;
    const std::int32_t place = file.position;
    char next = 0;
    if (file.Read(&next, 1) && file.position == place + 1 && next == '\n') return;
    file.SeekTo(place);
}

// Copies at most kMaxText bytes of text and zeroes the rest of the slot.
void CopyIntoSlot(char (&slot)[kLineFileSlotBytes], const char* text) {
    const std::size_t n = strnlen(text, kMaxText);
    std::memcpy(slot, text, n);
    std::memset(slot + n, 0, kLineFileSlotBytes - n);
}

}  // namespace

RtNumber RtLineFile::Select(const char* name) {
    ClearRuntimeError();
    if (name != nullptr && std::strcmp(name, fileName) == 0) return 0;
    WriteBack();
    std::memset(lines, 0, sizeof lines);
    std::memset(fileName, 0, sizeof fileName);
    changed = 0;
    highestLine = 0;
    if (name == nullptr) return 0;
    // Cut to its slot, a longer name would name another file.
    if (!FitsPathLimit(name)) return SetRuntimeError(kErrorNoSuchFile);
    CopyIntoSlot(fileName, name);
    char resolved[kPackPathBytes];
    if (ResolveDataFile(fileName, resolved) != 1) return SetRuntimeError(kErrorNoSuchFile);
    RtFile file;
    if (!file.OpenRead(resolved)) return SetRuntimeError(kErrorNoSuchFile);
    RtString line;
    for (std::int32_t n = 0; n < kLineFileLines && ReadFileLine(file, line); ++n) {
        TakeCutLineEnd(file, line);
        CopyIntoSlot(lines[n], line.buf);
        highestLine = n;
    }
    return 0;
}

void RtLineFile::WriteBack() const {
    if (fileName[0] == '\0' || changed != 1 || IsMemoryFileName(fileName)) return;
    RtFile file;
    if (!file.OpenWrite(fileName)) return;
    for (std::int32_t n = 0; n <= highestLine; ++n) {
        file.Write(lines[n], static_cast<std::int32_t>(std::strlen(lines[n])));
        file.Write("\r\n", 2);
    }
}

RtNumber RtLineFile::GetLine(const char* name, RtInteger line, RtString& out) {
    ClearRuntimeError();
    if (!IsLineNumber(line)) {
        out = "NO_DATA";
        return SetRuntimeError(kErrorBadLine);
    }
    const RtNumber selected = Select(name);
    if (selected != 0) {
        out = "NO_FILE";
        return selected;
    }
    const char* text = lines[line];
    std::size_t n = std::strlen(text);
    while (n > 0 && static_cast<unsigned char>(text[n - 1]) < 32) --n;
    if (n == 0) {
        out = "NO_DATA";
    } else {
        out.Assign(text);
        out.Truncate(static_cast<RtInteger>(n));
    }
    return 0;
}

RtNumber RtLineFile::PutLine(const char* name, RtInteger line, const char* text) {
    if (!IsLineNumber(line)) return SetRuntimeError(kErrorBadLine);
    ClearRuntimeError();
    Select(name);
    // A refused name selects no file, so the text has no place to go.
    if (!FitsPathLimit(name)) return 0;
    CopyIntoSlot(lines[line], text);
    if (line > highestLine) highestLine = line;
    changed = 1;
    return 0;
}
