// The platform query's own half in the Windows program, and its environment.
#include <windows.h>

#include <shlobj.h>

#include <cstdlib>

// The common-dialog headers name a function of theirs ReplaceText.
#undef ReplaceText

#include "runtime/PlatformQuery.h"
#include "runtime/StringCommands.h"

namespace {

constexpr char kNoData[] = "NO_DATA";
// What the power status reports when the charge is unknown.
constexpr int kUnknownBatteryPercent = 255;

// The four bytes of the mixed serial, least significant first, in hex.
RtString MachineId() {
    DWORD serial = 0;
    if (!GetVolumeInformationA("C:\\", nullptr, 0, &serial, nullptr, nullptr, nullptr, 0)) {
        serial = kDefaultVolumeSerial;
    }
    const std::uint32_t id = serial ^ kMachineIdConstant;
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(id),
        static_cast<unsigned char>(id >> 8),
        static_cast<unsigned char>(id >> 16),
        static_cast<unsigned char>(id >> 24),
    };
    return BytesToHex(bytes, 4);
}

RtString BatteryPercent() {
    SYSTEM_POWER_STATUS status;
    const int percent = GetSystemPowerStatus(&status) ? status.BatteryLifePercent : kUnknownBatteryPercent;
    return RtString(static_cast<RtNumber>(percent));
}

// The documents folder with '/' for '\' and no '/' at the end.
RtString DocumentsFolder() {
    char path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) return RtString(kNoData);
    RtString folder = ReplaceText(RtString(path), RtString("\\"), RtString("/"));
    while (folder.length > 0 && folder.buf[folder.length - 1] == '/') {
        folder.Truncate(static_cast<RtInteger>(folder.length - 1));
    }
    return folder.length != 0 ? folder : RtString(kNoData);
}

}  // namespace

RtString QueryOsPlatformValue(const RtString& key) {
    if (key.length == 0) return RtString("WIN32");
    if (key == "ID") return MachineId();
    if (key == "DEVICE") return RtString("DESKTOP");
    if (key == "BATTERY") return BatteryPercent();
    if (key == "LOCALE") return LocaleCodeForLanguageId(GetUserDefaultUILanguage());
    if (key == "DOCUMENTS") return DocumentsFolder();
    return RtString(kNoData);
}

bool HasGlEntryPoint(const char* name) { return wglGetProcAddress(name) != nullptr; }

// The runtime library copies the text and updates the system environment too,
// so programs started later see the variable.
void SetEnvironmentEntry(const char* entry) { _putenv(entry); }

char** ProcessEnvironment() { return _environ; }
