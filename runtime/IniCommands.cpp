// The INI commands over CurrentIni.
#include "runtime/IniCommands.h"

#include "runtime/FileSync.h"
#include "runtime/RtIni.h"
#include "runtime/RuntimeGlobals.h"

// The old data must be written back before Load or Empty replaces it, and the sync step follows
// that write. An empty name therefore saves the current data and leaves nothing loaded.
void OpenIniFile(const RtString& name) {
    CurrentIni.WriteBackWhenChanged();
    SyncWrittenFiles();
    if (name.length != 0) {
        CurrentIni.Load(name);
    } else {
        CurrentIni.Empty();
    }
}

RtString GetIniValue(const RtString& section, const RtString& key, const RtString& defaultValue) {
    return CurrentIni.GetValue(section, key, defaultValue);
}

void PutIniValue(const RtString& section, const RtString& key, const RtString& value) {
    GrowArray<RtIniSection>& sections = CurrentIni.sections;
    std::int32_t s = CurrentIni.FindSection(section.buf);
    if (key.length == 0) {
        if (s < 0) return;
        // An empty key removes the whole section. RemoveAt moves the last section into the gap, so
        // the order can change.
        sections.RemoveAt(s);
        CurrentIni.changed = 1;
        return;
    }
    if (s < 0) {
        RtIniSection added;
        added.name = section;
        sections.Append(added);
        s = sections.count - 1;
    }
    // Taken only after the Append above, which may move the sections to new storage and leave an
    // earlier reference dangling.
    GrowArray<RtIniEntry>& entries = sections[s].entries;
    const std::int32_t e = sections[s].FindEntry(key.buf);
    if (e < 0) {
        entries.Append(RtIniEntry{key, value});
    } else if (value.length != 0) {
        entries[e].value = value;
    } else {
        entries.RemoveAt(e);
    }
    CurrentIni.changed = 1;
}
