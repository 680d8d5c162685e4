// Platform queries by key text and the process environment.
//
// QueryPlatformValue upper-cases its key in place, then answers the keys that
// every program shares ("TIME", "COMPILED", "HOSTID", "GLEXT:" and a function
// name) itself and hands every other key to the platform's own half.
#pragma once

#include <cstdint>
#include <ctime>

#include "runtime/RtString.h"

// Answers "NO_DATA" for a key that the program does not know.
RtString QueryPlatformValue(RtString& key);

// The variable's value, or the empty text when it is not set. The empty name
// gives every variable of the process as name=value, each followed by "\n".
RtString GetEnvironmentValue(const RtString& name);
// name becomes name=value in place and the environment takes its own copy of
// the setting: later changes to either text do not reach it.
void PutEnvironmentValue(RtString& name, const RtString& value);

// The build identity, provided by the game unit: the compile date and time
// ("Mar 31 2010-12:04:31") and the fixed 8-hex-digit host identifier.
RtString GetCompiledDate();
RtString GetHostId();

// The Windows "ID" answer is the serial number of volume "C:" (this default
// when it cannot be read) xor this constant, its four bytes least
// significant first as capital hex digits.
inline constexpr std::uint32_t kDefaultVolumeSerial = 0x5A17C0DEu;
inline constexpr std::uint32_t kMachineIdConstant = 0x9E3779B9u;

// year-month-day hour:minute:second, every field after the year with two digits.
RtString FormatDateTime(const std::tm& time);

// The two-letter language code of a Windows language identifier (primary
// language + 1024 x sub-language); identifiers it does not know give "us".
RtString LocaleCodeForLanguageId(std::uint32_t languageId);
// Turns a language text ("EN", "de_DE.UTF-8", "English-UK") into the
// two-letter code that the query answers; anything unusable gives "us".
RtString NormalizeLocaleCode(const RtString& language);

// The platform's half, implemented once per platform.
// Answers the keys that the shared half leaves, key already upper-cased.
RtString QueryOsPlatformValue(const RtString& key);
// Whether the graphics driver has an entry point of that name (exact case).
bool HasGlEntryPoint(const char* name);
// Hands a name=value text to the environment, which keeps a copy of it.
void SetEnvironmentEntry(const char* entry);
// The process environment: name=value entries, ended by null.
char** ProcessEnvironment();
