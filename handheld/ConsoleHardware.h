// The seam between the handheld code and the console's hardware: the register
// block and the framebuffer with its panel request. The console build defines
// these over /dev/mem and /dev/fb0; consolesim/ defines them for a desktop.
//
// A failing step returns false (or null) with errno set to the reason; the
// caller reports it.
#pragma once

#include <cstdint>

bool OpenRegisterDevice();
// Maps kSocRegisterBytes of registers at kSocRegisterAddress.
bool MapRegisterBlock();
// Unmaps the block and closes the device; harmless when neither is open.
void CloseRegisterDevice();
// Register access while the block is mapped; offsets from WizRegisters.h.
std::uint32_t ReadRegister32(std::uint32_t offset);
void WriteRegister32(std::uint32_t offset, std::uint32_t value);
std::uint16_t ReadRegister16(std::uint32_t offset);
void WriteRegister16(std::uint32_t offset, std::uint16_t value);

bool OpenFramebufferDevice();
// The panel-direction request (kPanelPortrait or kPanelLandscape).
bool SetPanelDirection(std::uint32_t direction);
// kFramebufferBytes of the framebuffer, or null.
std::uint16_t* MapFramebuffer();
// Unmaps the framebuffer and closes the device; harmless when not open.
void CloseFramebufferDevice();
// A whole frame has been written to the framebuffer. The console's panel
// scans the memory by itself; a desktop shows the frame.
void FramebufferWritten();
