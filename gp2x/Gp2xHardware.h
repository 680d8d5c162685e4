// The seam between the GP2X code and the console's hardware: "/dev/mem" and
// its mappings, the MMU module's device, and register accesses within a
// mapped block. The console build defines these over the kernel;
// consolesim/ defines them for a desktop.
#pragma once

#include <cstdint>

// The handle of "/dev/mem" opened read-write, or -1 with errno set.
int OpenPhysicalMemory();
void ClosePhysicalMemory(int handle);
// bytes of physical memory from address, shared and read-write; null when the
// mapping fails.
void* MapPhysicalMemory(int handle, std::uint32_t address, std::uint32_t bytes);
// Whether "/dev/mmuhack" opens read-write (it is closed again at once).
bool MmuHackDeviceOpens();

// One real access of a register in a block that MapPhysicalMemory gave.
std::uint16_t ReadHardware16(volatile std::uint16_t* block, std::uint32_t offset);
void WriteHardware16(volatile std::uint16_t* block, std::uint32_t offset, std::uint16_t value);
std::uint32_t ReadHardware32(volatile std::uint32_t* block, std::uint32_t offset);
void WriteHardware32(volatile std::uint32_t* block, std::uint32_t offset, std::uint32_t value);
