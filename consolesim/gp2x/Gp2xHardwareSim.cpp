// The GP2X's physical memory on a desktop: the upper 32 MB as an ordinary
// block, the SoC registers with an EEPROM behind their I2C controller and a
// vertical sync flag that comes and goes, and
// a blitter that performs its raster operations on that memory.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "consolesim/gp2x/Gp2xSim.h"
#include "gp2x/Gp2xHardware.h"
#include "gp2x/Gp2xRegisters.h"

namespace {

// Keeps three blocks owned by the process: the upper memory, the SoC register words and the
// blitter register words. MapPhysicalMemory hands out plain pointers into them, and the read and
// write functions recognise a register block by its pointer to add device behaviour to the stored
// values. A SoC write is stored and then passed to the I2C model. Writing 1 to the blitter's run
// register performs the operation at once from the registers stored so far, so a caller has to
// fill those first.
constexpr std::uint32_t kUpperAddress = 0x2000000u;
constexpr std::uint32_t kUpperBytes = 0x2000000u;
constexpr int kMemoryHandle = 77;

std::uint8_t* g_upper = nullptr;
std::uint16_t g_soc[kGp2xSocRegisterBytes / 2];
std::uint32_t g_blitter[kGp2xBlitterRegisterBytes / 4];

bool g_failOpen = false;
std::uint32_t g_failMapAt = 0;
SimMmuHack g_mmuHack = SimMmuHack::Present;
// Counts from the last SimGp2xSetMmuHack, which resets it, so "second open" is relative to that
// call.
int g_mmuHackOpens = 0;

struct Eeprom {
    std::uint8_t bytes[24] = {};
    // Values above 24 act like 24, because I2cWritten also checks the array's own length.
    int answered = 24;
    int next = 0;              // the next byte of a reception
    bool addressAcked = false; // a reception's device address went out
} g_eeprom;

bool g_blitterStuck = false;
unsigned g_statusReads = 0;  // the vertical sync flag changes every fourth read

// Allocated on the first call and kept for the rest of the run. aligned_alloc does not clear the
// block, so its contents are undefined until written.
std::uint8_t* UpperMemory() {
    if (g_upper == nullptr) g_upper = static_cast<std::uint8_t*>(std::aligned_alloc(4096, kUpperBytes));
    return g_upper;
}

bool IsSoc(volatile const void* block) { return block == static_cast<volatile const void*>(g_soc); }

// Offsets count bytes while the array holds 16-bit words: offset 6 is word 3. The result is a
// reference, so callers can also store through it.
std::uint16_t& SocWord(std::uint32_t offset) {
    if (offset >= kGp2xSocRegisterBytes) {
        std::fprintf(stderr, "consolesim: SoC register 0x%X is outside the block\n", offset);
        std::abort();
    }
    return g_soc[offset / 2];
}

// The I2C controller raises its done bit when the EEPROM takes or gives a byte.
void I2cWritten(std::uint32_t offset, std::uint16_t value) {
    std::uint16_t& control = SocWord(kI2cControl);
    const std::uint16_t mode = SocWord(kI2cMode);
    if (offset == kI2cMode && value == kI2cModeTransmit) {
        control |= kI2cDone;
    } else if (offset == kI2cMode && value == kI2cModeReceive) {
        // The address that the program transmitted is not examined; each reception starts at the
        // first identity byte.
        g_eeprom.next = 0;
        g_eeprom.addressAcked = false;
    } else if (offset == kI2cControl && value == kI2cAcknowledge) {
        // The write has already replaced the control value, so the done bit is raised anew only by
        // the branches below; otherwise the register stays as written.
        if (mode == kI2cModeTransmit) {
            control |= kI2cDone;
        } else if (mode == kI2cModeReceive && !g_eeprom.addressAcked) {
            // The first acknowledge of a reception stands for the device address and carries no
            // data. With answered = 2, the first three acknowledges raise done, the second and
            // third deliver bytes 0 and 1, and the fourth gets nothing.
            g_eeprom.addressAcked = true;
            control |= kI2cDone;
        } else if (mode == kI2cModeReceive && g_eeprom.next < g_eeprom.answered && g_eeprom.next < 24) {
            SocWord(kI2cData) = g_eeprom.bytes[g_eeprom.next++];
            control |= kI2cDone;
        }
    }
}

// The pixel at a physical address; a run outside the upper memory is a fault
// of the program.
std::uint16_t* PixelAt(std::uint64_t physical) {
    // The whole 16-bit pixel must fit: 0x3FFFFFE is the last address accepted.
    if (physical < kUpperAddress || physical + 2 > std::uint64_t{kUpperAddress} + kUpperBytes || physical % 2 != 0) {
        std::fprintf(stderr, "consolesim: blitter pixel at 0x%llX outside the upper memory\n",
                     static_cast<unsigned long long>(physical));
        std::abort();
    }
    return reinterpret_cast<std::uint16_t*>(UpperMemory() + (physical - kUpperAddress));
}

std::uint32_t BlitterWord(std::uint32_t offset) { return g_blitter[offset / 4]; }

// Raster operations 0xCC (source, keyed when bit 11 is set), 0xF0 (the fill
// colour) and 0xAA (the destination kept).
void RunBlitter() {
    const std::uint32_t control = BlitterWord(kBlitControl);
    const std::uint32_t rop = control & 0xFF;
    // Returns before any address is formed, so the other registers are not checked for this
    // operation.
    if (rop == 0xAA) return;
    const std::uint32_t size = BlitterWord(kBlitSize);
    // Width is the low half and height the high half: 0x00F00140 is 320 x 240. A zero in either
    // draws nothing.
    const std::uint32_t width = size & 0xFFFF, height = size >> 16;
    // Bit 0x10 moves the start one pixel on, so 0x2000000 becomes 0x2000002; destination and
    // source each have their own bit.
    const std::uint64_t dest = BlitterWord(kBlitDestAddress) + ((BlitterWord(kBlitDestControl) & 0x10) != 0 ? 2 : 0);
    const std::uint64_t source = BlitterWord(kBlitSourceAddress) + ((BlitterWord(kBlitSourceControl) & 0x10) != 0 ? 2 : 0);
    const std::uint32_t destPitch = BlitterWord(kBlitDestPitch), sourcePitch = BlitterWord(kBlitSourcePitch);
    const bool keyed = (control & 0x800) != 0;
    const std::uint16_t key = static_cast<std::uint16_t>(control >> 16);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Pitches are in bytes. With a pitch of 640, pixel (3, 2) lies 2 * 640 + 3 * 2 = 1286
            // bytes after the start.
            std::uint16_t* pixel = PixelAt(dest + std::uint64_t{y} * destPitch + x * 2);
            if (rop == 0xF0) {
                *pixel = static_cast<std::uint16_t>(BlitterWord(kBlitForeground));
            } else if (rop == 0xCC) {
                const std::uint16_t value = *PixelAt(source + std::uint64_t{y} * sourcePitch + x * 2);
                if (!keyed || value != key) *pixel = value;
            } else {
                std::fprintf(stderr, "consolesim: blitter operation 0x%X not known\n", rop);
                std::abort();
            }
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

// The handle is a constant with nothing behind it, so earlier mappings stay usable after the
// close.
void ClosePhysicalMemory(int) {}

void* MapPhysicalMemory(int handle, std::uint32_t address, std::uint32_t bytes) {
    if (handle != kMemoryHandle || address == g_failMapAt) return nullptr;
    // Subtracting the size instead of adding it keeps the test from wrapping in 32 bits: 0x1000000
    // bytes at offset 0x1000000 just fit, one more does not.
    if (address >= kUpperAddress && bytes <= kUpperBytes && address - kUpperAddress <= kUpperBytes - bytes)
        return UpperMemory() + (address - kUpperAddress);
    // Registers map only from the start of their block, which gives the pointer that the read and
    // write functions compare with.
    if (address == kGp2xSocRegisterAddress && bytes <= kGp2xSocRegisterBytes) return g_soc;
    if (address == kGp2xBlitterRegisterAddress && bytes <= kGp2xBlitterRegisterBytes) return g_blitter;
    return nullptr;
}

bool MmuHackDeviceOpens() {
    ++g_mmuHackOpens;
    switch (g_mmuHack) {
    case SimMmuHack::Present: return true;
    case SimMmuHack::LoadedOnSecondOpen: return g_mmuHackOpens >= 2;
    case SimMmuHack::Missing: break;
    }
    return false;
}

std::uint16_t ReadHardware16(volatile std::uint16_t* block, std::uint32_t offset) {
    if (IsSoc(block) && offset == kStatus) {
        // Reads 1 to 3 see the flag clear, 4 to 7 set, 8 to 11 clear, so a loop polling for either
        // state comes to an end.
        ++g_statusReads;
        return static_cast<std::uint16_t>((SocWord(offset) & ~kVerticalSync) | ((g_statusReads / 4) % 2 != 0 ? kVerticalSync : 0));
    }
    if (IsSoc(block)) return SocWord(offset);
    return block[offset / 2];
}

void WriteHardware16(volatile std::uint16_t* block, std::uint32_t offset, std::uint16_t value) {
    if (!IsSoc(block)) {
        block[offset / 2] = value;
        return;
    }
    // Stored first, because I2cWritten reads the new mode and lays its done bit over the written
    // value.
    SocWord(offset) = value;
    I2cWritten(offset, value);
}

std::uint32_t ReadHardware32(volatile std::uint32_t* block, std::uint32_t offset) {
    // An operation is finished when the write that starts it returns, so only the stuck setting
    // can show the blitter busy.
    if (block == g_blitter && offset == kBlitRun) return g_blitterStuck ? 1 : 0;
    return block[offset / 4];
}

void WriteHardware32(volatile std::uint32_t* block, std::uint32_t offset, std::uint32_t value) {
    block[offset / 4] = value;
    // An operation skipped while stuck is not made up for when the setting is cleared.
    if (block == g_blitter && offset == kBlitRun && value == 1 && !g_blitterStuck) RunBlitter();
}

void SimGp2xSetBlitterStuck(bool stuck) { g_blitterStuck = stuck; }

std::uint32_t SimGp2xBlitterRegister(std::uint32_t offset) { return g_blitter[(offset % kGp2xBlitterRegisterBytes) / 4]; }

void SimGp2xFailMemoryOpen(bool fail) { g_failOpen = fail; }

void SimGp2xFailMapAt(std::uint32_t address) { g_failMapAt = address; }

void SimGp2xSetMmuHack(SimMmuHack state) {
    g_mmuHack = state;
    g_mmuHackOpens = 0;
}

// A reception under way keeps its position and goes on with the new bytes.
void SimGp2xSetEeprom(const std::uint8_t (&bytes)[24], int answered) {
    std::memcpy(g_eeprom.bytes, bytes, sizeof bytes);
    g_eeprom.answered = answered;
}

std::uint8_t* SimGp2xUpperMemory() { return UpperMemory(); }

// Gives the stored word without going through ReadHardware16, so looking at the status register
// here does not advance the vertical sync flag.
std::uint16_t SimGp2xSocRegister(std::uint32_t offset) { return SocWord(offset); }
