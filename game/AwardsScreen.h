// The screen after each completed level: bonuses, award counts, next level.
#pragma once

#include "runtime/RtTypes.h"

// Judges the level by Shots, Kills, TotalEnemies and Deaths, adds the bonuses
// to Score and the awards to their counts, shows them over the darkened last
// frame until a press, and raises Level by one.
RtNumber AwardsScreen();
