// The shared half of the platform query, the language codes and the
// environment commands.
#include "runtime/PlatformQuery.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/StringCommands.h"

namespace {

constexpr char kNoData[] = "NO_DATA";
constexpr char kGlEntryPointPrefix[] = "GLEXT:";
// sizeof counts the terminator, hence the minus 1: six characters are compared and skipped.
constexpr std::size_t kGlEntryPointPrefixLength = sizeof kGlEntryPointPrefix - 1;
constexpr char kDefaultLocale[] = "us";

// A language identifier is the primary language plus this times the sub-language.
constexpr std::uint32_t kSubLanguageStep = 1024;

// The identifiers firstId, firstId + 1024, ... (count of them) have code.
struct LanguageIdRange {
    // Two letters and the terminator.
    char code[3];
    std::uint16_t firstId;
    std::uint8_t count;
};

// {"DE", 1031, 5} stands for 1031, 2055, 3079, 4103 and 5127. One primary language may be split
// between codes: 1033 is listed under UK while EN starts at 2057. A code may also appear in
// several rows, as BE and KA do. The search takes the first row that matches, so a new row must
// not overlap an existing one.
constexpr LanguageIdRange kLanguageIdRanges[] = {
    {"AF", 1078, 1},  {"AR", 1025, 16}, {"AS", 1101, 1}, {"AZ", 1068, 2}, {"BE", 1059, 1}, {"BE", 1093, 1},
    {"BG", 1026, 1},  {"CA", 1027, 1},  {"CH", 1028, 2}, {"CS", 1029, 1}, {"DA", 1030, 1}, {"DE", 1031, 5},
    {"DI", 1125, 1},  {"EL", 1032, 1},  {"EN", 2057, 12}, {"ES", 1034, 20}, {"ET", 1061, 1}, {"EU", 1069, 1},
    {"FA", 1065, 1},  {"FI", 1035, 1},  {"FO", 1080, 1}, {"FR", 1036, 6}, {"GL", 1110, 1}, {"GU", 1095, 1},
    {"HE", 1037, 1},  {"HI", 1081, 1},  {"HR", 1050, 1}, {"HU", 1038, 1}, {"HY", 1067, 1}, {"IN", 1057, 1},
    {"IS", 1039, 1},  {"IT", 1040, 2},  {"JP", 1041, 1}, {"KA", 1079, 1}, {"KA", 1099, 1}, {"KK", 1087, 1},
    {"KN", 1111, 1},  {"KO", 1042, 1},  {"KY", 1088, 1}, {"LT", 1063, 2}, {"LV", 1062, 1}, {"MA", 1100, 1},
    {"MA", 1102, 1},  {"MK", 1071, 1},  {"MO", 1104, 1}, {"MS", 1086, 2}, {"NL", 1043, 2}, {"NO", 1044, 2},
    {"OR", 1096, 1},  {"PA", 1094, 1},  {"PL", 1045, 1}, {"PT", 1046, 2}, {"RO", 1048, 1}, {"RU", 1049, 1},
    {"SA", 1103, 1},  {"SK", 1051, 1},  {"SL", 1060, 1}, {"SQ", 1052, 1}, {"SR", 2074, 2}, {"SV", 1053, 2},
    {"SW", 1089, 1},  {"SY", 1114, 1},  {"TA", 1097, 1}, {"TE", 1098, 1}, {"TH", 1054, 1}, {"TR", 1055, 1},
    {"TT", 1092, 1},  {"UK", 1033, 1},  {"UK", 1058, 1}, {"UR", 1056, 2}, {"UZ", 1091, 2}, {"VI", 1066, 1},
    {"ZH", 3076, 3},
};

// Tried in this order, each on the result of the one before.
constexpr const char* kLocaleRenames[][2] = {
    {"c", "us"}, {"el", "gr"}, {"du", "nl"}, {"am", "us"}, {"en", "us"}, {"ja", "jp"}, {"po", "pl"},
};

RtString LocalDateTime() {
    const std::time_t now = std::time(nullptr);
    // localtime returns storage that a later call may overwrite, so the text is made from it at
    // once.
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return RtString(kNoData);
    return FormatDateTime(*local);
}

}  // namespace

RtString QueryPlatformValue(RtString& key) {
    // The entry-point name is looked up in the case the caller wrote it.
    const RtString keyAsWritten(key);
    // The comparisons below, and the platform's half, rely on the key being in capitals.
    key.MakeUpper();
    // strncmp stops at the terminator, so a key shorter than the prefix simply does not match.
    if (std::strncmp(key.buf, kGlEntryPointPrefix, kGlEntryPointPrefixLength) == 0) {
        return RtString(HasGlEntryPoint(keyAsWritten.buf + kGlEntryPointPrefixLength) ? "1" : "0");
    }
    if (key == "TIME") return LocalDateTime();
    if (key == "COMPILED") return GetCompiledDate();
    if (key == "HOSTID") return GetHostId();
    return QueryOsPlatformValue(key);
}

RtString FormatDateTime(const std::tm& time) {
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0: 110 and 2 print as 2010-03.
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return RtString(text);
}

RtString LocaleCodeForLanguageId(std::uint32_t languageId) {
    const char* code = kDefaultLocale;
    for (const LanguageIdRange& range : kLanguageIdRanges) {
        // This wraps to a huge value when languageId is below firstId; the first test of the
        // condition rejects that case.
        const std::uint32_t offset = languageId - range.firstId;
        // For 3079 the DE row gives offset 2048, which is a multiple of 1024 with quotient 2,
        // below 5, so it matches. For 1032 the offset is 1 and the search goes on.
        if (languageId >= range.firstId && offset % kSubLanguageStep == 0 && offset / kSubLanguageStep < range.count) {
            code = range.code;
            break;
        }
    }
    // The table's capitals are lowered and renamed here, so the EL row ends as "gr" and the EN row
    // as "us".
    return NormalizeLocaleCode(RtString(code));
}

RtString NormalizeLocaleCode(const RtString& language) {
    RtString code = ToLowerCase(language);
    // This has to come before the cut to two letters, which would turn "eng" into "en" and then,
    // through the renames, into "us".
    if (code == "eng" || code == "english-uk") code = "uk";
    // Drops the region and encoding: "de_DE.UTF-8" is left as "de".
    if (code.length > 2) code = GetSubstring(code, 0, 2);
    for (const auto& rename : kLocaleRenames) {
        if (code == rename[0]) code = rename[1];
    }
    // The one-letter "c" has already become "us" by now; an empty text or another single letter
    // falls back here.
    return code.length == 2 ? code : RtString(kDefaultLocale);
}

RtString GetEnvironmentValue(const RtString& name) {
    // getenv returns null for a variable that is not set, so the RtString constructor has to
    // accept null. The text is copied at once because a later change to the environment may
    // invalidate the pointer.
    if (name.length != 0) return RtString(std::getenv(name.buf));
    RtString all;
    for (char** entry = ProcessEnvironment(); entry != nullptr && *entry != nullptr; ++entry) {
        all += *entry;
        all += "\n";
    }
    return all;
}

void PutEnvironmentValue(RtString& name, const RtString& value) {
    // value may be name itself: take it before name grows.
    const RtString valueText(value);
    // If both parameters are one text holding "A", the result is "A=A"; appending value itself
    // after this line would give "A=A=".
    name += "=";
    name += valueText;
    SetEnvironmentEntry(name.buf);
}
