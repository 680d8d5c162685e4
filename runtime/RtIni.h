// RtIni: INI data held in memory: sections of key and value texts, looked up
// without regard to letter case, loaded from and written back to one file.
//
// The format as read: text lines ending in LF (a CR before it dropped, the
// last line may lack its LF); leading blanks (space, tab, CR, LF) skipped;
// ";" at the start makes a comment line; "[" starts a section header whose
// name is its first word; any other line is "key = value", blanks allowed
// around the key and the "=" and before the value, the value running to the
// end of the line less its trailing control bytes. Sections without entries
// are dropped, entries before the first header form a section with the empty
// name, and lines that are not one of these are ignored. The line reader
// delivers at most 1024 bytes of a line: a longer line is parsed as several
// lines, its rest being taken as the next line.
//
// As written: "[name]" and "key=value" lines ending in CR LF, nothing else.
//
// Loading and writing back take time and memory in proportion to the file:
// the parser's tables grow geometrically, and a loaded section keeps storage
// for exactly the entries it read.
#pragma once

#include <cstdint>

#include "runtime/GrowArray.h"
#include "runtime/RtString.h"

struct RtIniEntry {
    RtString key;
    RtString value;

    // Exchanges key and value with other's; nothing is copied.
    void Swap(RtIniEntry& other) noexcept {
        key.Swap(other.key);
        value.Swap(other.value);
    }
};

class RtIniSection {
public:
    RtString name;
    GrowArray<RtIniEntry> entries{128, 512};

    RtIniSection() = default;
    RtIniSection(const RtIniSection&) = delete;
    // Copies the name and the entries (into this section's own storage).
    RtIniSection& operator=(const RtIniSection& other);
    // Exchanges name and entries with other's; nothing is copied.
    void Swap(RtIniSection& other) noexcept;

    // The first entry whose key equals key ignoring ASCII letter case, or -1.
    std::int32_t FindEntry(const char* key) const;
};

class RtIni {
public:
    GrowArray<RtIniSection> sections{128, 512};
    RtString fileName;  // the loaded file's name after resolving; empty when none
    std::uint8_t changed = 0;

    RtIni() = default;
    RtIni(const RtIni&) = delete;
    RtIni& operator=(const RtIni&) = delete;
    ~RtIni() { WriteBackWhenChanged(); }

    // Replaces the whole content by the parsed file, found through the general
    // pack resolver. A file that does not open leaves no sections, with
    // fileName kept so that a later write-back creates it.
    void Load(const RtString& name);
    // A copy of the first matching section's first matching entry's value, or
    // of defaultValue. Later sections of the same name are not searched.
    RtString GetValue(const RtString& section, const RtString& key, const RtString& defaultValue) const;
    // Writes every section to fileName. A memory-file name, or a file that
    // cannot be created, is not written, and nothing is reported; changed
    // stays as it is.
    void WriteBack() const;
    // WriteBack when changed is 1 and fileName is not empty.
    void WriteBackWhenChanged() const;
    // changed 0, fileName empty, every section destroyed and their storage
    // released.
    void Empty();

    // The first section whose name equals name ignoring ASCII letter case, or -1.
    std::int32_t FindSection(const char* name) const;
};
