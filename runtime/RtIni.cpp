// RtIni's parser, lookups and write-back.
#include "runtime/RtIni.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "runtime/MemoryFiles.h"
#include "runtime/RtFile.h"
#include "runtime/RtPackResolver.h"

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where a name or a key stops.
bool EndsWord(unsigned char c) { return IsBlank(c) || c == '='; }

// Only the 26 ASCII letters move, by 32 ('A' 65 becomes 'a' 97). Bytes from 128 up pass through,
// so accented letters must match exactly.
unsigned char FoldCase(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// The two zero-terminated texts are equal with A to Z folded to lower case.
bool EqualsIgnoringCase(const char* first, const char* second) {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(first);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(second);
    // Testing only a for zero is enough: if b ends first, its 0 differs from the nonzero byte of a
    // and stops the loop. The last comparison then tells a full match from a prefix: "key" against
    // "Key1" stops at 0 and '1', which differ.
    while (*a != 0 && FoldCase(*a) == FoldCase(*b)) {
        ++a;
        ++b;
    }
    return FoldCase(*a) == FoldCase(*b);
}

// Copies the half-open range from first up to last. The terminator goes to index n, so the buffer
// needs n + 1 bytes, and an empty range returns a text that was never given a buffer.
RtString TextOf(const unsigned char* first, const unsigned char* last) {
    RtString text;
    const std::uint32_t n = static_cast<std::uint32_t>(last - first);
    if (n != 0) {
        std::memcpy(text.GetBuffer(n), first, n);
        text.buf[n] = '\0';
        text.length = n;
    }
    return text;
}

// Collects the entries of the section being read and hands them over, as
// one section, when the section ends.
class IniParser {
public:
    explicit IniParser(GrowArray<RtIniSection>& sections) : sections_(sections) {}

    void ParseLine(const RtString& line) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(line.buf);
        const unsigned char* end = p + line.length;
        while (p < end && IsBlank(*p)) ++p;
        if (p == end || *p == ';') return;
        if (*p == '[') {
            ParseHeader(p + 1, end);
        } else {
            ParseKeyLine(p, end);
        }
    }

    // Adds the pending entries as a section of the current name.
    void EndSection() {
        // A header with no entries after it leaves no section behind.
        if (pending_.count == 0) return;
        // The slot at index count must exist before it is referenced; count rises only once the
        // slot is filled.
        sections_.ReserveAhead(sections_.count + 1);
        RtIniSection& section = sections_[sections_.count];
        section.name = currentName_;
        // Nothing else here resets pending_, so the next section relies on this call leaving it
        // empty.
        section.entries.TakeExactly(pending_);
        ++sections_.count;
    }

private:
    void ParseHeader(const unsigned char* p, const unsigned char* end) {
        // Must come before the name changes, because the pending entries belong to the previous
        // header.
        EndSection();
        while (p < end && IsBlank(*p)) ++p;
        const unsigned char* stop = p;
        while (stop < end && !EndsWord(*stop)) ++stop;
        // "[Video]" is scanned up to its end and loses the bracket, giving "Video"; "[Video Mode]"
        // stops at the blank and also gives "Video".
        const unsigned char* last = stop > p && stop[-1] == ']' ? stop - 1 : stop;
        if (last > p) currentName_ = TextOf(p, last);
    }

    void ParseKeyLine(const unsigned char* p, const unsigned char* end) {
        const unsigned char* keyEnd = p;
        while (keyEnd < end && !EndsWord(*keyEnd)) ++keyEnd;
        const unsigned char* q = keyEnd;
        while (q < end && IsBlank(*q)) ++q;
        // A second word before the "=" rejects the line: in "my key = 1" the scan stops at 'k'.
        if (q == end || *q != '=') return;
        ++q;
        while (q < end && IsBlank(*q)) ++q;
        // Only bytes below 32 are cut from the end, so trailing spaces belong to the value: "Width
        // = 800 " stores "800 " with its space.
        const unsigned char* valueEnd = end;
        while (valueEnd > q && valueEnd[-1] < 32) --valueEnd;
        // Also a value of control bytes only is nothing: loaded values are never empty.
        if (valueEnd == q) return;
        pending_.ReserveAhead(pending_.count + 1);
        RtIniEntry& entry = pending_[pending_.count];
        entry.key = TextOf(p, keyEnd);
        entry.value = TextOf(q, valueEnd);
        ++pending_.count;
    }

    GrowArray<RtIniSection>& sections_;
    // Entries wait here because a section's final size is known only when the next header or the
    // end of the file arrives.
    GrowArray<RtIniEntry> pending_{32, 32};
    RtString currentName_;
};

}  // namespace

RtIniSection& RtIniSection::operator=(const RtIniSection& other) {
    name = other.name;
    entries.CopyFrom(other.entries);
    return *this;
}

void RtIniSection::Swap(RtIniSection& other) noexcept {
    name.Swap(other.name);
    entries.Swap(other.entries);
}

std::int32_t RtIniSection::FindEntry(const char* key) const {
    for (std::int32_t i = 0; i < entries.count; ++i) {
        if (EqualsIgnoringCase(entries[i].key.buf, key)) return i;
    }
    return -1;
}

void RtIni::WriteBackWhenChanged() const {
    if (changed == 1 && fileName.length != 0) WriteBack();
}

// Changes not yet written are dropped, since nothing is written back here; Load passes through
// this too.
void RtIni::Empty() {
    changed = 0;
    fileName.Clear();
    sections.Release();
}

std::int32_t RtIni::FindSection(const char* name) const {
    for (std::int32_t i = 0; i < sections.count; ++i) {
        if (EqualsIgnoringCase(sections[i].name.buf, name)) return i;
    }
    return -1;
}

void RtIni::Load(const RtString& name) {
    const RtString requested(name);  // name may be fileName itself
    Empty();
    char resolved[kPackPathBytes];
    const bool found = ResolveDataFile(requested.buf, resolved) == 1;
    sections.step = 16;
    sections.firstCapacity = 8;
    fileName = found ? RtString(resolved) : requested;

    RtFile file;
    if (!file.OpenRead(fileName.buf)) return;
    IniParser parser(sections);
    RtString line;
    while (ReadFileLine(file, line)) parser.ParseLine(line);
    // No header follows the last section, so without this call its entries would be lost.
    parser.EndSection();
}

RtString RtIni::GetValue(const RtString& section, const RtString& key, const RtString& defaultValue) const {
    const std::int32_t s = FindSection(section.buf);
    if (s < 0) return defaultValue;
    const std::int32_t e = sections[s].FindEntry(key.buf);
    return e < 0 ? defaultValue : sections[s].entries[e].value;
}

void RtIni::WriteBack() const {
    if (IsMemoryFileName(fileName.buf)) return;
    // The text is made whole and written in one piece.
    std::string text;
    for (std::int32_t s = 0; s < sections.count; ++s) {
        const RtIniSection& section = sections[s];
        // Entries read before the first header are written under "[]". Reading that back leaves
        // the parser's still empty name unchanged, so they return to the nameless section.
        text.append("[").append(section.name.buf).append("]\r\n");
        for (std::int32_t e = 0; e < section.entries.count; ++e) {
            text.append(section.entries[e].key.buf).append("=").append(section.entries[e].value.buf).append("\r\n");
        }
    }
    // Write failures are not reported: the data stays in memory.
    RtFile file;
    // The size is tested first because OpenWrite deletes the existing file; text too long for the
    // 32-bit count leaves the old file in place.
    if (text.size() > static_cast<std::size_t>(INT32_MAX) || !file.OpenWrite(fileName.buf)) return;
    file.Write(text.data(), static_cast<std::int32_t>(text.size()));
}
