// The game's main program until the game itself exists: it presents frames until the program ends.
#include "game/GameEntry.h"

#include "gfx2d/PresentFrame.h"

RtNumber GameMain() {
    for (;;) PresentFrame();
}
