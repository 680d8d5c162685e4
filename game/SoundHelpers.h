// The game's sound effects, master volume keys and music of each situation.
#pragma once

#include "runtime/RtTypes.h"

// Sprite 2 (the last screen) under a row of 21 bars showing Volume; presents
// the frame and waits 100 ms.
RtNumber DrawVolumeBars();
// Plays the sound slot panned by the helicopter's x while sound is on.
RtNumber PlaySoundFx(RtNumber id);
// Step Volume by 0.05 for as long as Page Up or Page Down is held.
RtNumber VolumeUp();
RtNumber VolumeDown();
// Replaces the music with the looping track of the situation: 0 the menus,
// 1 a game starts, 2 a game has ended, 3 no caller.
RtNumber StartMusic(RtNumber music);
