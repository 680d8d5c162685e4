// Offsets, values and sizes of the Wiz hardware that the handheld code drives.
#pragma once

#include <cstdint>

// The system-on-chip register block, mapped from /dev/mem.
constexpr std::uint64_t kSocRegisterAddress = 0xC0000000u;
constexpr std::uint32_t kSocRegisterBytes = 0x20000;

// The microsecond timer.
constexpr std::uint32_t kTimerCounter = 0x1980;  // read after a latch
constexpr std::uint32_t kTimerControl = 0x1988;
constexpr std::uint32_t kTimerEnable = 0x19C0;
constexpr std::uint32_t kTimerClock = 0x19C4;
constexpr std::uint32_t kTimerStart = 0x6B;
constexpr std::uint32_t kTimerLatch = 0x4B;
constexpr std::uint32_t kTimerStop = 0x23;
constexpr std::uint32_t kTimerEnableValue = 0x0C;
constexpr std::uint32_t kTimerMicrosecondClock = 0x922;

// Display status: a 16-bit register whose bit 10 the display raises.
constexpr std::uint32_t kDisplayStatus = 0x308C;
constexpr std::uint16_t kDisplayFlag = 0x400;

// The panel reads the 320 x 240 framebuffer as 240 pixels per row and 320
// rows (portrait) or in its normal landscape order.
constexpr std::int32_t kPanelWidth = 320;
constexpr std::int32_t kPanelHeight = 240;
constexpr std::int32_t kPanelPixels = kPanelWidth * kPanelHeight;
constexpr std::uint32_t kFramebufferBytes = kPanelPixels * 2;
constexpr std::uint32_t kPanelDirectionRequest = 0x4008445A;
constexpr std::uint32_t kPanelPortrait = 6;
constexpr std::uint32_t kPanelLandscape = 5;
