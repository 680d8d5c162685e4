/*
 * Turns the battery device's 16-bit reading into a percentage, or takes one of four fixed levels
 * from the converter when the device cannot be opened.
 */
#include "gp2x/BatteryLevel.h"

#include <cstdio>

#include "handheld/ConsoleSystemFiles.h"

namespace {

// The voltage readings of an empty and of a full battery.
constexpr std::uint16_t kEmptyReading = 678;
constexpr std::uint16_t kFullReading = 745;

// Linear between the two limits and cut to a whole number: 711 gives 33 * 100 / 67 = 49.
std::int32_t FromVoltage(std::uint16_t reading) {
    if (reading > kFullReading) return 100;
    if (reading <= kEmptyReading) return 0;
    return static_cast<std::int32_t>(static_cast<float>(reading - kEmptyReading) * 100.0f /
                                     static_cast<float>(kFullReading - kEmptyReading));
}

// The converter's level: 0 full, 1 two thirds, 2 one third, else empty.
std::int32_t FromConverter() {
    // Starts as 3, which the switch maps to 0, so a converter that cannot be opened or gives no
    // bytes counts as empty.
    std::uint8_t buffer[4] = {3, 0, 0, 0};
    if (std::FILE* adc = std::fopen(SystemFilePath("/dev/mmsp2adc").c_str(), "rb")) {
        if (std::fread(buffer, 1, sizeof buffer, adc) == 0) buffer[0] = 3, buffer[1] = 0;
        std::fclose(adc);
    }
    switch (buffer[0] | buffer[1] << 8) {
    case 0: return 100;
    case 1: return 67;
    case 2: return 33;
    default: return 0;
    }
}

}  // namespace

std::int32_t ReadBatteryLevel() {
    std::FILE* battery = std::fopen(SystemFilePath("/dev/batt").c_str(), "rb");
    if (battery == nullptr) return FromConverter();
    std::uint8_t bytes[2] = {0, 0};
    const std::size_t count = std::fread(bytes, 1, sizeof bytes, battery);
    std::fclose(battery);
    // A short read is passed on as 0, which lies below the empty reading and gives 0.
    return FromVoltage(count == sizeof bytes ? static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8) : 0);
}
