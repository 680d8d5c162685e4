// The head-up display over the play scene, the rotor sound and the pause screen.
#pragma once

#include "runtime/RtTypes.h"

// Score (at least nine digits), life and missile icons, level, multiplier
// and weapon level, drawn translucent.
RtNumber DrawHud();
// The fire-rate bar, full (70 pixels) when WeaponDelayCounter reaches WeaponDelay.
RtNumber DrawRateBar(RtNumber WeaponDelayCounter);
// One box per weapon level, brighter from left to right.
RtNumber DrawPowerBar();
// Starts the rotor sound again whenever its channel has stopped, while sound
// effects are on.
RtNumber PlayHeliSound();
// The last frame shown under "Paused.png" until a press and its release.
RtNumber PauseGame();
