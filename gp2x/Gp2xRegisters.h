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

// Framebuffers: two 320 x 240 RGB565 pages, pitch 640 bytes.
constexpr std::uint32_t kFirstPagePhysical = 0x03101000u;
constexpr std::uint32_t kSecondPagePhysical = 0x03381000u;
constexpr std::uint32_t kPageBytes = 320 * 240 * 2;
constexpr std::uint32_t kPagePitch = 640;

// SoC registers (16-bit).
constexpr std::uint32_t kEnableA = 0x0904;
constexpr std::uint32_t kEnableB = 0x090A;
constexpr std::uint16_t kEnableABit = 0x0400;
constexpr std::uint32_t kCpuPll = 0x0910;
constexpr std::uint32_t kStatus = 0x1182;
constexpr std::uint16_t kVerticalSync = 0x0010;
constexpr std::uint32_t kDisplayLow2 = 0x290E;
constexpr std::uint32_t kDisplayHigh2 = 0x2910;
constexpr std::uint32_t kDisplayLow1 = 0x2912;
constexpr std::uint32_t kDisplayHigh1 = 0x2914;

// Blitter registers (32-bit).
constexpr std::uint32_t kBlitDestControl = 0x00;
constexpr std::uint32_t kBlitDestAddress = 0x04;
constexpr std::uint32_t kBlitDestPitch = 0x08;
constexpr std::uint32_t kBlitSourceControl = 0x0C;
constexpr std::uint32_t kBlitSourceAddress = 0x10;
constexpr std::uint32_t kBlitSourcePitch = 0x14;
constexpr std::uint32_t kBlitPatternControl = 0x20;
constexpr std::uint32_t kBlitForeground = 0x24;
constexpr std::uint32_t kBlitBackground = 0x28;
constexpr std::uint32_t kBlitSize = 0x2C;
constexpr std::uint32_t kBlitControl = 0x30;
constexpr std::uint32_t kBlitRun = 0x34;
constexpr std::uint32_t kBlitBusy = 0x1;
