// The main menu and the sequence of a whole game.
#pragma once

#include "runtime/RtTypes.h"

// "New Game", "Highscores", "Options" and "Exit" over the menu background,
// chosen with the arrow keys or clicked; runs until "Exit" ends the program.
RtNumber MainMenu();
