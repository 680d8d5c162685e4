// The enemies in ObjList: flown, drawn, aged and retired.
#pragma once

#include "runtime/RtTypes.h"

// Clears the finished rows, recounts LiveEnemies, draws every live enemy and
// moves it one step toward the target of its leg.
RtNumber UpdateEnemies();
// Sets every field of ObjList row id to 0.
RtNumber ClearObj(RtNumber id);
// A line from each flying enemy to its current target, coloured by its leg.
RtNumber DrawObjBoxes();
