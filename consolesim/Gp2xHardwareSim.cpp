// The GP2X's physical memory on a desktop: the upper 32 MB as an ordinary
// block, the SoC registers with an EEPROM behind their I2C controller.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "consolesim/Gp2xSim.h"
#include "gp2x/Gp2xHardware.h"
#include "gp2x/Gp2xRegisters.h"

namespace {

// MapPhysicalMemory hands out pointers into three blocks, and the read and write calls then work
// on whichever block they are given. The SoC block is told apart by its start address: its
// accesses are range-checked, and its writes are passed on to the I2C model. That model is a small
// state machine driven by writes to the mode and control registers, with g_eeprom holding its
// place between them. The Sim functions set up failures and EEPROM contents, and look at the
// results.
constexpr std::uint32_t kUpperAddress = 0x2000000u;
constexpr std::uint32_t kUpperBytes = 0x2000000u;
constexpr int kMemoryHandle = 77;

std::uint8_t* g_upper = nullptr;
std::uint16_t g_soc[kGp2xSocRegisterBytes / 2];
std::uint32_t g_blitter[kGp2xBlitterRegisterBytes / 4];

bool g_failOpen = false;
std::uint32_t g_failMapAt = 0;
SimMmuHack g_mmuHack = SimMmuHack::Present;
int g_mmuHackOpens = 0;

struct Eeprom {
    std::uint8_t bytes[24] = {};
    int answered = 24;
    int next = 0;              // the next byte of a reception
    bool addressAcked = false; // a reception's device address went out
} g_eeprom;

std::uint8_t* UpperMemory() {
    if (g_upper == nullptr) g_upper = static_cast<std::uint8_t*>(std::aligned_alloc(4096, kUpperBytes));
    return g_upper;
}

// Compares with the start of the block, so a pointer moved into it would be treated as plain
// memory.
bool IsSoc(volatile const void* block) { return block == static_cast<volatile const void*>(g_soc); }

std::uint16_t& SocWord(std::uint32_t offset) {
    if (offset >= kGp2xSocRegisterBytes) {
        std::fprintf(stderr, "consolesim: SoC register 0x%X is outside the block\n", offset);
        std::abort();
    }
    return g_soc[offset / 2];
}

// The I2C controller raises its done bit when the EEPROM takes or gives a byte.
void I2cWritten(std::uint32_t offset, std::uint16_t value) {
    // A reference, so the done bit is added to the control word that WriteHardware16 has just
    // stored.
    std::uint16_t& control = SocWord(kI2cControl);
    const std::uint16_t mode = SocWord(kI2cMode);
    if (offset == kI2cMode && value == kI2cModeTransmit) {
        control |= kI2cDone;
    } else if (offset == kI2cMode && value == kI2cModeReceive) {
        g_eeprom.next = 0;
        g_eeprom.addressAcked = false;
    } else if (offset == kI2cControl && value == kI2cAcknowledge) {
        if (mode == kI2cModeTransmit) {
            control |= kI2cDone;
        } else if (mode == kI2cModeReceive && !g_eeprom.addressAcked) {
            // The first acknowledge of a reception stands for the device address and yields no
            // data. With answered = 3, the second to fourth deliver bytes 0 to 2, and the fifth
            // gets no done bit from here.
            g_eeprom.addressAcked = true;
            control |= kI2cDone;
        } else if (mode == kI2cModeReceive && g_eeprom.next < g_eeprom.answered && g_eeprom.next < 24) {
            SocWord(kI2cData) = g_eeprom.bytes[g_eeprom.next++];
            control |= kI2cDone;
        }
    }
}

}  // namespace

int OpenPhysicalMemory() {
    if (g_failOpen) {
        errno = ENOENT;
        return -1;
    }
    return kMemoryHandle;
}

void ClosePhysicalMemory(int) {}

void* MapPhysicalMemory(int handle, std::uint32_t address, std::uint32_t bytes) {
    if (handle != kMemoryHandle || address == g_failMapAt) return nullptr;
    // The size is checked first so that the last subtraction can't wrap, and no end address is
    // formed that could overflow. Address 0x3000000 with 0x1000000 bytes just fits; one byte more
    // is refused.
    if (address >= kUpperAddress && bytes <= kUpperBytes && address - kUpperAddress <= kUpperBytes - bytes)
        return UpperMemory() + (address - kUpperAddress);
    if (address == kGp2xSocRegisterAddress && bytes <= kGp2xSocRegisterBytes) return g_soc;
    if (address == kGp2xBlitterRegisterAddress && bytes <= kGp2xBlitterRegisterBytes) return g_blitter;
    return nullptr;
}

bool MmuHackDeviceOpens() {
    ++g_mmuHackOpens;
    switch (g_mmuHack) {
    case SimMmuHack::Present: return true;
    // The count already includes this call, so the first open after SimGp2xSetMmuHack fails and
    // the second succeeds.
    case SimMmuHack::LoadedOnSecondOpen: return g_mmuHackOpens >= 2;
    case SimMmuHack::Missing: break;
    }
    return false;
}

std::uint16_t ReadHardware16(volatile std::uint16_t* block, std::uint32_t offset) {
    if (IsSoc(block)) return SocWord(offset);
    return block[offset / 2];
}

void WriteHardware16(volatile std::uint16_t* block, std::uint32_t offset, std::uint16_t value) {
    if (!IsSoc(block)) {
        block[offset / 2] = value;
        return;
    }
    // The store must come first: I2cWritten reads the mode back from the block and may set the
    // done bit on top of this value, which a later store would wipe out.
    SocWord(offset) = value;
    I2cWritten(offset, value);
}

std::uint32_t ReadHardware32(volatile std::uint32_t* block, std::uint32_t offset) { return block[offset / 4]; }

void WriteHardware32(volatile std::uint32_t* block, std::uint32_t offset, std::uint32_t value) {
    block[offset / 4] = value;
}

void SimGp2xFailMemoryOpen(bool fail) { g_failOpen = fail; }

void SimGp2xFailMapAt(std::uint32_t address) { g_failMapAt = address; }

void SimGp2xSetMmuHack(SimMmuHack state) {
    g_mmuHack = state;
    g_mmuHackOpens = 0;
}

void SimGp2xSetEeprom(const std::uint8_t (&bytes)[24], int answered) {
    // The parameter is a reference to an array, so sizeof gives 24, not a pointer's size. The
    // reading position is left alone; the next switch to receive mode resets it.
    std::memcpy(g_eeprom.bytes, bytes, sizeof bytes);
    g_eeprom.answered = answered;
}

// The same block that mapping gives out: what the program writes at physical address 0x2000010 is
// found at index 0x10.
std::uint8_t* SimGp2xUpperMemory() { return UpperMemory(); }

std::uint16_t SimGp2xSocRegister(std::uint32_t offset) { return SocWord(offset); }
