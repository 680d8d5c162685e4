// The GP2X program's answers of the platform query: the model, the EEPROM's
// identity and the battery device's readings below a stand-in root.
#include "runtime/PlatformQuery.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Gp2xTestSupport.h"
#include "consolesim/gp2x/Gp2xSim.h"
#include "gfx2d/EngineObjects.h"
#include "gp2x/BatteryLevel.h"
#include "gp2x/Gp2xDisplayState.h"
#include "gp2x/Gp2xHardware.h"
#include "gp2x/Gp2xRegisters.h"
#include "handheld/InputDevice.h"

namespace {

// Asks the platform query for one key at a time and compares the answer as text. What it answers
// from is global: the input object, the mapped registers, the EEPROM, the device files below the
// scratch root and the environment. Each test arranges the part it needs, and the fixture takes
// back the input object, the registers and the device files, so that a later test starts without
// them.
std::string Query(const char* key) {
    RtString text(key);
    const RtString answer = QueryPlatformValue(text);
    return std::string(answer.buf, answer.length);
}

// The path begins with a slash and is joined to "console", the root that UseScratchConsole sets.
// Writing replaces the file's earlier contents.
void WriteDevice(const char* path, std::initializer_list<std::uint8_t> bytes) {
    std::ofstream file(std::string("console") + path, std::ios::binary);
    for (const std::uint8_t byte : bytes) file.put(static_cast<char>(byte));
}

class Gp2xQuery : public testing::Test {
protected:
    void SetUp() override { qvxtest::UseScratchConsole(); }
    void TearDown() override {
        // The input object is a local of the test body and is already gone here, so the pointer to
        // it must not remain.
        EngineInput = nullptr;
        g_gp2xDisplay.socRegisters = nullptr;
        std::remove("console/dev/batt");
        std::remove("console/dev/mmsp2adc");
    }
    static void MapRegisters() {
        g_gp2xDisplay.socRegisters = static_cast<volatile std::uint16_t*>(
            MapPhysicalMemory(OpenPhysicalMemory(), kGp2xSocRegisterAddress, kGp2xSocRegisterBytes));
    }
};

TEST_F(Gp2xQuery, TheModelFollowsTheTouchScreen) {
    EXPECT_EQ(Query(""), "GP2X");
    EXPECT_EQ(Query("device"), "F100") << "no input object";
    InputDevice input;
    EngineInput = &input;
    EXPECT_EQ(Query("DEVICE"), "F100") << "no touch screen";
    // Zero already counts as a touch screen being present, so the field is not a yes-or-no flag.
    // The differing case of the keys shows that case is ignored.
    input.pointerDevice = 0;
    EXPECT_EQ(Query("DEVICE"), "F200");
    EXPECT_EQ(Query("DEVID"), "NO_DATA");
}

TEST_F(Gp2xQuery, TheIdentityIsTheEepromTextOrNoData) {
    std::uint8_t bytes[24] = {'7', '7', '0', '0', '1', '2', '3', '4', '5', '6', '7', '8',
                              '9', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'J', 'K', 'L'};
    EXPECT_EQ(Query("ID"), "NO_DATA") << "registers not mapped";
    MapRegisters();
    SimGp2xSetEeprom(bytes, 24);
    EXPECT_EQ(Query("id"), "7700123456789ABCDEFGHJKL");
    // ReadDeviceId would leave 23 characters in its buffer, but the query gives no partial
    // identity.
    SimGp2xSetEeprom(bytes, 23);
    EXPECT_EQ(Query("ID"), "NO_DATA") << "one byte short";
    bytes[0] = 0;
    SimGp2xSetEeprom(bytes, 24);
    EXPECT_EQ(Query("ID"), "");
}

TEST_F(Gp2xQuery, BatteryLevelFromTheVoltageOrTheConverter) {
    // The voltage levels fit a line from 678 to 745, rounded down: 712 gives 34 * 100 / 67 = 50.
    // 65535 must be read as unsigned and capped at 100. The converter value 256 has a low byte of
    // 0, which alone would give 100, so the expected 0 shows that the next byte counts too.
    const struct {
        int voltage;    // -1: no /dev/batt
        int converter;  // -1: no /dev/mmsp2adc
        std::int32_t level;
    } cases[] = {
        {746, -1, 100}, {745, -1, 100}, {712, -1, 50}, {679, -1, 1}, {678, -1, 0}, {0, -1, 0}, {65535, -1, 100},
        {-1, 0, 100},   {-1, 1, 67},    {-1, 2, 33},   {-1, 3, 0},   {-1, 256, 0}, {-1, -1, 0},
    };
    for (const auto& c : cases) {
        // Both files go before each case, or a reading left by the case before would answer in
        // place of a missing device.
        std::remove("console/dev/batt");
        std::remove("console/dev/mmsp2adc");
        const auto low = [](int v) { return static_cast<std::uint8_t>(v); };
        // Low byte first: 746 is 0x02EA and is written as EA 02.
        if (c.voltage >= 0) WriteDevice("/dev/batt", {low(c.voltage), low(c.voltage >> 8)});
        if (c.converter >= 0) WriteDevice("/dev/mmsp2adc", {low(c.converter), low(c.converter >> 8), 0, 0});
        EXPECT_EQ(ReadBatteryLevel(), c.level) << c.voltage << " " << c.converter;
        EXPECT_EQ(Query("BATTERY"), std::to_string(c.level));
    }
}

TEST_F(Gp2xQuery, LanguageAndHomeAsOnTheOtherHandheld) {
    setenv("LANG", "POSIX", 1);
    EXPECT_EQ(Query("LOCALE"), "pl");
    setenv("HOME", "", 1);
    EXPECT_EQ(Query("DOCUMENTS"), "~");
    // Changing HOME between two queries also shows that the first answer is not kept.
    setenv("HOME", "/mnt/sd", 1);
    EXPECT_EQ(Query("DOCUMENTS"), "/mnt/sd");
}

}  // namespace
