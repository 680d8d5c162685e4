// The sound-effect commands over the engine's sound slots.
#include "gfx2d/SoundCommands.h"

#include <algorithm>

#include "gfx2d/EngineObjects.h"
#include "gfx2d/SoundDevice.h"
#include "runtime/NumberConversion.h"

namespace {

// The slot for a number, or none outside the table.
SoundSlot* SlotAt(std::int32_t slot) {
    if (EngineSoundSlots == nullptr || slot < 0 || slot >= kSoundSlotCount) return nullptr;
    return &EngineSoundSlots[slot];
}

// Loading and playing take a number above the table for its last slot.
std::int32_t LowerToTable(std::int32_t slot) { return std::min(slot, kSoundSlotCount - 1); }

// The slot that a channel id addresses; ids above the table address none.
SoundSlot* ChannelSlot(std::int32_t channelId) { return SlotAt(channelId >> 8); }

}  // namespace

std::int32_t FindFreeSoundSlot() {
    if (EngineSoundSlots == nullptr) return -1;
    for (std::int32_t slot = 0; slot < kSoundSlotCount; ++slot) {
        if (EngineSoundSlots[slot].IsFree()) return slot;
    }
    return -1;
}

void LoadSoundFile(const RtString& name, std::int32_t slot, std::int32_t channels) {
    if (SoundSlot* target = SlotAt(LowerToTable(slot))) target->LoadNamed(EngineSound, name.buf, channels);
}

std::int32_t PlaySoundSlot(std::int32_t slot, RtNumber pan, RtNumber volume) {
    slot = LowerToTable(slot);
    SoundSlot* target = SlotAt(slot);
    if (target == nullptr) return -1;
    // NaN, which the clamps let through, plays silent and centred.
    pan = std::clamp(pan, RtNumber(-1), RtNumber(1));
    const int level = std::clamp(TruncateToInteger(volume * RtNumber(100)), 0, 100);
    const int channel = target->Play(TruncateToInteger(pan * RtNumber(10000)), level);
    return channel < 0 ? channel : channel + 256 * slot;
}

std::int32_t IsSoundChannelPlaying(std::int32_t channelId) {
    if (channelId < 0) return 0;
    SoundSlot* target = ChannelSlot(channelId);
    return target != nullptr && target->IsPlaying(channelId & 255) ? 1 : 0;
}

void StopSoundChannel(std::int32_t channelId) {
    if (channelId < 0) return;
    if (SoundSlot* target = ChannelSlot(channelId)) target->Stop(channelId & 255);
}

void StopAllSounds() {
    if (EngineSoundSlots == nullptr) return;
    for (std::int32_t slot = 0; slot < kSoundSlotCount; ++slot) EngineSoundSlots[slot].Stop(-1);
}
