// A console's panel on a desktop: each frame shown in SDL's window. With
// QVX_FRAME_DUMP naming a folder, every frame also replaces "latest.png"
// there (whole files only: another process may copy it at any time), and with
// QVX_FRAME_DUMP_STEP=n every n-th frame is kept as "frame-NNNNN.png".
#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "consolesim/PanelPicture.h"
#include "gfx2d/media/ImageFiles.h"
#include "handheld/wiz/WizRegisters.h"

namespace {

long g_frameCount = 0;

void ShowInWindow(const std::uint16_t* picture) {
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (screen == nullptr) return;
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceFrom(const_cast<std::uint16_t*>(picture), kPanelWidth, kPanelHeight, 16,
                                 kPanelWidth * 2, 0xF800, 0x07E0, 0x001F, 0);
    if (frame == nullptr) return;
    SDL_BlitSurface(frame, nullptr, screen, nullptr);
    SDL_FreeSurface(frame);
    SDL_Flip(screen);
}

// Every n-th frame is kept; 0 without the setting.
long KeptFrameStep() {
    const char* text = std::getenv("QVX_FRAME_DUMP_STEP");
    const long step = text == nullptr ? 0 : std::strtol(text, nullptr, 10);
    return step < 0 ? 0 : step;
}

void WritePng(const std::string& name, const std::vector<std::uint8_t>& rgba) {
    const std::string part = name + ".part";
    if (WritePngFile(part.c_str(), rgba.data(), kPanelWidth, kPanelHeight))
        std::rename(part.c_str(), name.c_str());
}

void DumpFrame(const std::uint16_t* picture, const std::string& folder) {
    std::vector<std::uint8_t> rgba(std::size_t{kPanelPixels} * 4);
    for (std::int32_t i = 0; i < kPanelPixels; ++i) {
        const std::uint16_t p = picture[i];
        rgba[4 * i] = static_cast<std::uint8_t>((p >> 11) << 3);
        rgba[4 * i + 1] = static_cast<std::uint8_t>(((p >> 5) & 0x3F) << 2);
        rgba[4 * i + 2] = static_cast<std::uint8_t>((p & 0x1F) << 3);
        rgba[4 * i + 3] = 255;
    }
    WritePng(folder + "/latest.png", rgba);
    const long step = KeptFrameStep();
    if (step == 0 || g_frameCount % step != 0) return;
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05ld.png", g_frameCount);
    WritePng(folder + name, rgba);
}

}  // namespace

void SimShowPanelPicture(const std::uint16_t* picture) {
    ShowInWindow(picture);
    const char* folder = std::getenv("QVX_FRAME_DUMP");
    if (folder != nullptr && *folder != '\0') DumpFrame(picture, folder);
    ++g_frameCount;
}
