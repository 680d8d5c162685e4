// The sound-effect commands: WAV files in numbered slots, played on channels.
#pragma once

#include <cstdint>

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// Slot numbers run 0..4095: loading and playing take a number above 4095 for
// 4095 and ignore negative ones. A channel id is channel index + 256 x slot;
// an id whose slot part is above 4095 names no channel.

// The lowest free slot, or -1.
std::int32_t FindFreeSoundSlot();
// Loads the WAV file (through the pack) into the slot with 1..4 channels;
// a file that does not load leaves the slot free.
void LoadSoundFile(const RtString& name, std::int32_t slot, std::int32_t channels);
// pan -1 (left) .. 1 (right), volume 0 .. 1. The channel id, or a negative
// value when nothing plays.
std::int32_t PlaySoundSlot(std::int32_t slot, RtNumber pan, RtNumber volume);
// 1 while the channel plays, else 0.
std::int32_t IsSoundChannelPlaying(std::int32_t channelId);
// A channel index at or above the slot's count stops all its channels.
void StopSoundChannel(std::int32_t channelId);
void StopAllSounds();
