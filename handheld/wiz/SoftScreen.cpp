// The software screen's hardware side: opening and closing the register block,
// the framebuffer and the buffers, and showing a frame.
#include "handheld/SoftScreen.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "handheld/ConsoleHardware.h"
#include "handheld/UpperMemory.h"
#include "handheld/wiz/MicroTimer.h"
#include "handheld/wiz/WizRegisters.h"
#include "softrender/SoftGl.h"

SoftScreen TheScreen;

namespace {

// 1 while the panel reads landscape order (the frame is copied straight),
// 0 while it reads portrait order (the frame is turned).
std::int32_t g_straightCopy = 1;
bool g_registerDeviceOpen = false;
bool g_framebufferDeviceOpen = false;
// RotateInPlace turns a panel-sized block through it.
std::uint16_t g_rotationScratch[kPanelPixels];

// The panel's turn of a 320 x 240 picture, source column x becoming
// destination row 319 - x: bands of 4 source rows in steps of 4 columns, each
// source row giving one pixel to each of 4 destination rows.
void TurnPanelPicture(std::uint16_t* destination, const std::uint16_t* source) {
    for (std::int32_t y = 0; y < kPanelHeight; y += 4) {
        const std::uint16_t* band = source + y * kPanelWidth;
        for (std::int32_t x = 0; x < kPanelWidth; x += 4) {
            for (std::int32_t k = 0; k < 4; ++k) {
                std::uint16_t* out = destination + (kPanelWidth - 1 - x - k) * kPanelHeight + y;
                out[0] = band[x + k];
                out[1] = band[kPanelWidth + x + k];
                out[2] = band[2 * kPanelWidth + x + k];
                out[3] = band[3 * kPanelWidth + x + k];
            }
        }
    }
}

}  // namespace

SoftScreen::~SoftScreen() {
    Close();
    ReleaseUpperMemory();
}

bool SoftScreen::Open(std::int32_t width, std::int32_t height, std::uint8_t turned) {
    InitUpperMemory();
    Close();
    if (width <= 0 || height <= 0 || std::int64_t{width} * height > INT32_MAX / 2) {
        std::printf("SoftScreen: no screen of %d x %d\n", width, height);
        return false;
    }
    TakeSize(width, height, turned);

    // Reports the step with the system's reason and closes what is open.
    const auto fail = [this](const char* step) {
        std::printf("SoftScreen: %s failed: %s\n", step, std::strerror(errno));
        Close();
        return false;
    };
    g_registerDeviceOpen = true;
    if (!OpenRegisterDevice()) return fail("opening /dev/mem");
    if (!MapRegisterBlock()) return fail("mapping the register block");
    g_framebufferDeviceOpen = true;
    if (!OpenFramebufferDevice()) return fail("opening /dev/fb0");
    g_straightCopy = 0;
    if (!SetPanelDirection(kPanelPortrait)) return fail("turning the panel to portrait");
    StartMicroTimer();
    framebuffer = MapFramebuffer();
    if (framebuffer == nullptr) return fail("mapping /dev/fb0");

    const std::size_t bytes = std::size_t(pixelCount) * 2;
    backBuffer = static_cast<std::uint16_t*>(UpperMalloc(bytes));
    depth = static_cast<std::int16_t*>(UpperMalloc(bytes));
    if (backBuffer == nullptr || depth == nullptr) {
        std::printf("Out of memory\n");
        Close();
        return false;
    }
    BindBuffers();
    return true;
}

void SoftScreen::Close() {
    UpperFree(backBuffer);
    UpperFree(depth);
    backBuffer = nullptr;
    depth = nullptr;
    SetTarget(nullptr, 0, 0);
    g_straightCopy = 1;
    if (g_framebufferDeviceOpen) {
        SetPanelDirection(kPanelLandscape);
        CloseFramebufferDevice();
        g_framebufferDeviceOpen = false;
    }
    if (MicroTimerStarted()) StopMicroTimer();
    if (g_registerDeviceOpen) {
        CloseRegisterDevice();
        g_registerDeviceOpen = false;
    }
    framebuffer = nullptr;
}

void SoftScreen::Present() {
    if (!IsOpen()) return;
    SetTarget(nullptr, 0, 0);
    CopyToFramebuffer(backBuffer);
    FramebufferWritten();
    SoftGl::SetBuffers(backBuffer, depth);
    pixelWrite = &SoftScreen::WritePixel;
    blendAmount = 0;
}

void SoftScreen::CopyToFramebuffer(const std::uint16_t* source) {
    if (framebuffer == nullptr) return;
    if (g_straightCopy == 0) {
        CopyRotated(framebuffer, source);
        return;
    }
    const std::int32_t columns = std::min(backWidth, kPanelWidth);
    const std::int32_t rows = std::min(backHeight, kPanelHeight);
    for (std::int32_t y = 0; y < rows; ++y) {
        std::memcpy(framebuffer + y * kPanelWidth, source + std::size_t(y) * backWidth,
                    std::size_t(columns) * 2);
    }
}

void SoftScreen::CopyRotated(std::uint16_t* destination, const std::uint16_t* source) const {
    const std::int32_t columns = std::min(backWidth, kPanelWidth);
    const std::int32_t rows = std::min(backHeight, kPanelHeight);
    if (backWidth == kPanelWidth && backHeight == kPanelHeight) {
        TurnPanelPicture(destination, source);
        return;
    }
    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            destination[(kPanelWidth - 1 - x) * kPanelHeight + y] = source[std::size_t(y) * backWidth + x];
        }
    }
}

void SoftScreen::RotateInPlace(std::uint16_t* pixels) {
    const std::int64_t w = targetWidth;
    const std::int64_t h = targetHeight;
    if (pixels == nullptr || w <= 0 || h <= 0) return;
    // A screen of the panel's pixel count turns the block as the panel does,
    // when the target holds that many pixels; a smaller target is turned
    // alone, as it is for any other pixel count.
    if (pixelCount == kPanelPixels && w * h >= kPanelPixels) {
        TurnPanelPicture(g_rotationScratch, pixels);
        std::copy(g_rotationScratch, g_rotationScratch + kPanelPixels, pixels);
        return;
    }
    std::vector<std::uint16_t> turned(std::size_t(w * h));
    for (std::int64_t y = 0; y < h; ++y) {
        for (std::int64_t x = 0; x < w; ++x) turned[(w - 1 - x) * h + y] = pixels[y * w + x];
    }
    std::copy(turned.begin(), turned.end(), pixels);
}

void SoftScreen::SetLandscapeScan(std::int32_t on) {
    g_straightCopy = on != 0 ? 1 : 0;
    if (g_framebufferDeviceOpen) SetPanelDirection(on != 0 ? kPanelLandscape : kPanelPortrait);
}

void SoftScreen::WaitDisplayFlag() {
    if (!g_registerDeviceOpen || framebuffer == nullptr) return;
    std::uint16_t status = 0;
    while (((status = ReadRegister16(kDisplayStatus)) & kDisplayFlag) == 0) {
    }
    WriteRegister16(kDisplayStatus, status | kDisplayFlag);
}
