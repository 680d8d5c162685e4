// The engine objects that every program's start-up creates and the command
// layer reaches; each platform defines them and the device classes.
#pragma once

class Corvane3D;
class InputDevice;
class SoundDevice;
struct SoundSlot;

constexpr int kSoundSlotCount = 4096;

// Created by InitEngine (so is the network session, EngineSession in
// net/NetSession.h). The scene is never deleted.
extern Corvane3D* EngineScene;
extern InputDevice* EngineInput;
extern SoundDevice* EngineSound;
extern SoundSlot* EngineSoundSlots;

// The raw millisecond clock at the last frame end and at the one before it.
extern double LastFrameTime;
extern double PreviousFrameTime;
