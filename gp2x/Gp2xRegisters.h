// Addresses, offsets and values of the GP2X's MMSP2 hardware that the GP2X
// code drives.
#pragma once

#include <cstdint>

constexpr std::uint32_t kGp2xSocRegisterAddress = 0xC0000000u;
constexpr std::uint32_t kGp2xSocRegisterBytes = 0x10000;
constexpr std::uint32_t kGp2xBlitterRegisterAddress = 0xE0020000u;
constexpr std::uint32_t kGp2xBlitterRegisterBytes = 0x100;

// The I2C controller (16-bit registers in the SoC block).
constexpr std::uint32_t kI2cControl = 0x0D00;
constexpr std::uint32_t kI2cMode = 0x0D02;
constexpr std::uint32_t kI2cOwnAddress = 0x0D04;
constexpr std::uint32_t kI2cData = 0x0D06;
constexpr std::uint16_t kI2cDone = 0x10;         // control: a byte is through
constexpr std::uint16_t kI2cAcknowledge = 0xEF;  // control: next byte, acknowledge on
constexpr std::uint16_t kI2cControlOff = 0x40;
constexpr std::uint16_t kI2cModeOutput = 0x10;
constexpr std::uint16_t kI2cModeTransmit = 0xF0;
constexpr std::uint16_t kI2cModeReceive = 0xB0;
constexpr std::uint16_t kI2cModeStop = 0x90;
constexpr std::uint16_t kI2cModeOff = 0;
