// The program's INI commands, on the runtime's one CurrentIni.
#pragma once

#include "runtime/RtString.h"

// Writes the open file back when it was changed, then loads name (again, also
// when it is the file already open). An empty name closes the INI file.
void OpenIniFile(const RtString& name);
// CurrentIni's value of the key, or a copy of defaultValue.
RtString GetIniValue(const RtString& section, const RtString& key, const RtString& defaultValue);
// An empty key removes the section; an empty value removes an existing key
// (a missing key is added with the empty value); otherwise the value is set,
// the section and the key added when missing. A removal puts the last section
// or entry in the place of the removed one. Marks the data changed.
void PutIniValue(const RtString& section, const RtString& key, const RtString& value);
