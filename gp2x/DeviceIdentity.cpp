// The EEPROM read over the SoC's I2C controller: the memory address 0x0020 is
// sent to device 0xA0, then 24 bytes are received, each acknowledged.
#include "gp2x/DeviceIdentity.h"

#include <chrono>
#include <thread>

#include "gp2x/Gp2xDisplayState.h"
#include "gp2x/Gp2xHardware.h"
#include "gp2x/Gp2xRegisters.h"

namespace {

constexpr std::uint16_t kEepromDevice = 0xA0;
constexpr std::uint16_t kIdentityAddressHigh = 0x00;
constexpr std::uint16_t kIdentityAddressLow = 0x20;
constexpr long kPollLimit = 10000000;

void Write(std::uint32_t offset, std::uint16_t value) { WriteHardware16(g_gp2xDisplay.socRegisters, offset, value); }

// One step: data out (unless negative), the acknowledge, the wait.
bool SendStep(int data, std::uint16_t mode = 0) {
    if (data >= 0) Write(kI2cData, static_cast<std::uint16_t>(data));
    if (mode != 0) Write(kI2cMode, mode);
    Write(kI2cControl, kI2cAcknowledge);
    return WaitI2cTransfer();
}

// The start: device address out with the transmit mode, then the wait.
bool StartTransmission() {
    Write(kI2cData, kEepromDevice);
    Write(kI2cMode, kI2cModeTransmit);
    return WaitI2cTransfer();
}

int ReceiveBytes(std::uint8_t* out) {
    int count = 0;
    while (count < kDeviceIdBytes) {
        Write(kI2cControl, kI2cAcknowledge);
        if (!WaitI2cTransfer()) break;
        out[count] = static_cast<std::uint8_t>(ReadHardware16(g_gp2xDisplay.socRegisters, kI2cData));
        out[++count] = 0;
    }
    return count;
}

}  // namespace

bool WaitI2cTransfer() {
    for (long i = 0; i < kPollLimit; ++i)
        if ((ReadHardware16(g_gp2xDisplay.socRegisters, kI2cControl) & kI2cDone) != 0) return true;
    return false;
}

bool ReadDeviceId(std::uint8_t* out) {
    out[0] = 0;
    if (g_gp2xDisplay.socRegisters == nullptr) return false;
    Write(kI2cControl, kI2cAcknowledge);
    Write(kI2cOwnAddress, kEepromDevice);
    Write(kI2cMode, kI2cModeOutput);
    int count = 0;
    if (StartTransmission() && SendStep(kIdentityAddressHigh) && SendStep(kIdentityAddressLow) &&
        SendStep(kEepromDevice, kI2cModeReceive))
        count = ReceiveBytes(out);
    Write(kI2cMode, kI2cModeStop);
    Write(kI2cControl, kI2cAcknowledge);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Write(kI2cControl, kI2cControlOff);
    Write(kI2cMode, kI2cModeOff);
    return count == kDeviceIdBytes;
}
