// The desktop's view of a console panel: an upright 320 x 240 RGB565 picture
// shown in SDL's window and dumped to PNG on request.
#pragma once

#include <cstdint>

// See PanelWindowSim.cpp for the frame dumps.
void SimShowPanelPicture(const std::uint16_t* picture);
