// The GP2X program's half of the platform query: the model by its touch
// screen, the identity from the EEPROM, the battery, the language and the
// home folder.
#include <cstdint>

#include "gfx2d/EngineObjects.h"
#include "gp2x/BatteryLevel.h"
#include "gp2x/DeviceIdentity.h"
#include "handheld/InputDevice.h"
#include "handheld/query/HandheldQueryAnswers.h"
#include "runtime/PlatformQuery.h"

namespace {

constexpr char kNoData[] = "NO_DATA";

RtString Identity() {
    char text[32] = {};
    if (!ReadDeviceId(reinterpret_cast<std::uint8_t*>(text))) return RtString(kNoData);
    return RtString(text);
}

bool HasTouchScreen() { return EngineInput != nullptr && EngineInput->pointerDevice >= 0; }

}  // namespace

RtString QueryOsPlatformValue(const RtString& key) {
    if (key.length == 0) return RtString("GP2X");
    if (key == "ID") return Identity();
    if (key == "DEVICE") return RtString(HasTouchScreen() ? "F200" : "F100");
    if (key == "BATTERY") return RtString(static_cast<RtInteger>(ReadBatteryLevel()));
    return QueryHandheldSharedValue(key);
}
