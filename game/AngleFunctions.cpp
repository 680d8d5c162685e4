// The heading and step functions of the game.
#include "game/AngleFunctions.h"

#include "game/GameFrame.h"
#include "runtime/MathCommands.h"

// Converts between headings and screen points, with y growing downward. The quarter turns added in
// StepX and StepY make heading 0 move up, and the half turn in GetAngle brings the arctangent onto
// the same scale, so its result can be passed to the step functions.
RtNumber StepX(RtNumber curX, RtNumber sizeStep, RtNumber Angle) {
    GameFrame f;
    f.Declare("curX", curX);
    f.Declare("sizeStep", sizeStep);
    f.Declare("Angle", Angle);
    RtNumber rtn = 0;
    f.Declare("rtn", rtn);
    f.Line(2751);
    rtn = CosDegrees(Angle + 90) * sizeStep + curX;
    return rtn;
}

RtNumber StepY(RtNumber curY, RtNumber sizeStep, RtNumber Angle) {
    GameFrame f;
    f.Declare("curY", curY);
    f.Declare("sizeStep", sizeStep);
    f.Declare("Angle", Angle);
    RtNumber rtn = 0;
    f.Declare("rtn", rtn);
    f.Line(2757);
    // From y 100 with a step of 5, heading 0 gives 95 and heading 180 gives 105.
    rtn = SinDegrees(Angle - 90) * sizeStep + curY;
    return rtn;
}

RtNumber GetAngle(RtNumber sX, RtNumber sY, RtNumber eX, RtNumber eY) {
    GameFrame f;
    f.Declare("sX", sX);
    f.Declare("sY", sY);
    f.Declare("eX", eX);
    f.Declare("eY", eY);
    RtNumber rtn = 0;
    f.Declare("rtn", rtn);
    f.Line(2763);
    // The x difference comes first, which measures from the vertical. A target straight left gives
    // -90 + 180 = 90; one straight up gives 360, not 0.
    rtn = Atan2Degrees(eX - sX, eY - sY) + 180;
    return rtn;
}

RtNumber TurnToward(RtNumber sX, RtNumber sY, RtNumber eX, RtNumber eY, RtNumber CurAngle, RtNumber CurStep,
                    RtNumber MaxStep) {
    GameFrame f;
    f.Declare("sX", sX);
    f.Declare("sY", sY);
    f.Declare("eX", eX);
    f.Declare("eY", eY);
    f.Declare("CurAngle", CurAngle);
    f.Declare("CurStep", CurStep);
    f.Declare("MaxStep", MaxStep);
    RtNumber rtn = 0, NewAngle = 0, Difference = 0;
    f.Declare("rtn", rtn);
    f.Declare("NewAngle", NewAngle);
    f.Declare("Difference", Difference);
    f.Line(2770);
    NewAngle = Atan2Degrees(eX - sX, eY - sY) - 180;
    f.Line(2771);
    Difference = NewAngle - CurAngle;
    f.Line(2772);
    // This is a change of heading, not a new one. Facing 0 with the target straight left,
    // Difference is -270, and step 1 of 10 gives -27.
    rtn = Difference / MaxStep * CurStep;
    return rtn;
}

RtNumber GetDistance(RtNumber sx, RtNumber sy, RtNumber ex, RtNumber ey) {
    GameFrame f;
    f.Declare("sx", sx);
    f.Declare("sy", sy);
    f.Declare("ex", ex);
    f.Declare("ey", ey);
    RtNumber rtn = 0;
    f.Declare("rtn", rtn);
    f.Line(2778);
    rtn = SquareRoot(Power(ex - sx, 2) + Power(ey - sy, 2));
    return rtn;
}
