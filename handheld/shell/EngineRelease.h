// The engine objects' release at shutdown. The start-up that creates them
// registers it; programs that never start the engine have nothing to release.
#pragma once

void SetEngineRelease(void (*release)());
// Frees every engine object that InitEngine created but the 3D scene, once.
void ReleaseEngineObjects();
