// Headings toward points, steps along headings, turns and distances. Headings
// are degrees: 0 up, growing counter-clockwise (90 left, 180 down, 270 right).
#pragma once

#include "runtime/RtTypes.h"

// x after a step of sizeStep pixels along heading Angle.
RtNumber StepX(RtNumber curX, RtNumber sizeStep, RtNumber Angle);
// y after a step of sizeStep pixels along heading Angle.
RtNumber StepY(RtNumber curY, RtNumber sizeStep, RtNumber Angle);
// The heading from (sX, sY) toward (eX, eY): above 0 up to 360; equal points give 180.
RtNumber GetAngle(RtNumber sX, RtNumber sY, RtNumber eX, RtNumber eY);
// The share CurStep / MaxStep of the turn from CurAngle to the heading toward
// (eX, eY), taken 360 lower than GetAngle gives; the difference is not reduced.
RtNumber TurnToward(RtNumber sX, RtNumber sY, RtNumber eX, RtNumber eY, RtNumber CurAngle, RtNumber CurStep,
                    RtNumber MaxStep);
// The distance between the two points.
RtNumber GetDistance(RtNumber sx, RtNumber sy, RtNumber ex, RtNumber ey);
