// The Wiz program's half of the platform query: the device, its identity in
// "/etc/devid", the battery in "/proc/apm", the language and the home folder.
#include <cstdint>
#include <cstdio>
#include <string>

#include "handheld/ConsoleSystemFiles.h"
#include "handheld/query/HandheldQueryAnswers.h"
#include "runtime/PlatformQuery.h"
#include "runtime/RtFile.h"
#include "runtime/Timer.h"

namespace {

// Added to the elapsed milliseconds when an identity is made.
constexpr float kIdentityOffset = 40503.0f;
constexpr std::int32_t kUnreadBattery = 100;

std::uint32_t ToUnsigned32(float value) {
    if (!(value > 0)) return 0;
    if (value >= 4294967296.0f) return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(value);
}

// The low 16 bits of the elapsed milliseconds plus the build's offset.
std::int32_t MakeIdentity() {
    const float sum = static_cast<float>(GetElapsedMilliseconds()) + kIdentityOffset;
    return static_cast<std::int32_t>(ToUnsigned32(sum) & 0xFFFFu);
}

// The stored identity; a missing file is created with a made one, a short one
// is left as it is.
std::int32_t DeviceIdentity() {
    const std::int32_t made = MakeIdentity();
    const std::string path = SystemFilePath("/etc/devid");
    RtFile file;
    if (file.OpenRead(path.c_str())) {
        std::uint8_t bytes[4];
        if (!file.Read(bytes, 4)) return made;
        return static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                         static_cast<std::uint32_t>(bytes[3]) << 24);
    }
    if (file.OpenWrite(path.c_str())) {
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(made), static_cast<std::uint8_t>(made >> 8), 0, 0};
        file.Write(bytes, 4);
    }
    return made;
}

// The whole file: /proc files tell no size, so it is read to its end.
bool ReadWholeFile(const std::string& path, std::string& text) {
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return false;
    char chunk[4096];
    std::size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, count);
    std::fclose(file);
    return true;
}

// The charge field of the APM line. The kernel writes -1% for an unknown
// charge; that and any other value outside 0..100 reads as no answer.
std::int32_t BatteryPercent() {
    std::string line;
    if (!ReadWholeFile(SystemFilePath("/proc/apm"), line)) return kUnreadBattery;
    int percent = 0;
    const int fields = std::sscanf(line.c_str(), "%*s %*s %*s %*x %*s %*x %d%%", &percent);
    return fields == 1 && percent >= 0 && percent <= 100 ? percent : kUnreadBattery;
}

}  // namespace

RtString QueryOsPlatformValue(const RtString& key) {
    if (key.length == 0) return RtString("GP2X");
    if (key == "ID") return RtString(static_cast<RtInteger>(DeviceIdentity()));
    if (key == "DEVICE") return RtString("WIZ");
    if (key == "BATTERY") return RtString(static_cast<RtInteger>(BatteryPercent()));
    return QueryHandheldSharedValue(key);
}
