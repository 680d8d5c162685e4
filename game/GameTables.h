// The game's six record tables: row types and their dimensioning.
#pragma once

#include "runtime/NumberConversion.h"
#include "runtime/RtArray.h"
#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// One entry of the high-score table.
struct HighScoreRow {
    RtString name;
    RtNumber score = 0;
    RtNumber awardS = 0;
    RtNumber awardP = 0;
    RtNumber awardE1 = 0;
    RtNumber awardE2 = 0;
    RtNumber awardE3 = 0;
    RtNumber awardI = 0;
    RtNumber awardC = 0;
};

// One shot of the player.
struct BulletRow {
    RtNumber sprite = 0;
    RtNumber frame = 0;
    RtNumber frames = 0;
    RtNumber power = 0;
    RtNumber angle = 0;
    RtNumber spare1 = 0;
    RtNumber spare2 = 0;
    RtNumber x = 0;
    RtNumber y = 0;
    RtNumber life = 0;
    RtNumber speed = 0;
};

// One step of a level's script; path points are offsets from the screen centre.
struct LevelScriptRow {
    RtNumber Obj = 0;
    RtNumber Group = 0;
    RtNumber Timer = 0;
    RtNumber Mov = 0;  // "#Mov": the number of legs of the path
    RtNumber StarX = 0;
    RtNumber StarY = 0;
    RtNumber Move1 = 0;
    RtNumber X1 = 0;
    RtNumber Y1 = 0;
    RtNumber Move2 = 0;
    RtNumber X2 = 0;
    RtNumber Y2 = 0;
    RtNumber EndX = 0;
    RtNumber EndY = 0;
    RtNumber Health = 0;
};

// One live enemy; a row whose ID is 0 is empty.
struct ObjListRow {
    RtNumber GFX = 0;
    RtNumber ID = 0;
    RtNumber Score = 0;
    RtNumber Angle = 0;
    RtNumber Speed = 0;
    RtNumber Movem = 0;
    RtNumber MovementStage = 0;
    RtNumber M1 = 0;
    RtNumber X1 = 0;
    RtNumber Y1 = 0;
    RtNumber M2 = 0;
    RtNumber X2 = 0;
    RtNumber Y2 = 0;
    RtNumber M3 = 0;
    RtNumber X3 = 0;
    RtNumber Y3 = 0;
    RtNumber M4 = 0;
    RtNumber X4 = 0;
    RtNumber Y4 = 0;
    RtNumber Time = 0;
    RtNumber Health = 0;
};

// The enemy table grows in blocks of its program's own size (the debugger
// reads the capacity): QVX_OBJLIST_BLOCK, which the build sets per program.
template <>
struct RtArrayBlock<ObjListRow> {
    static constexpr std::int32_t value = QVX_OBJLIST_BLOCK;
};

// One running explosion; frame 0 is a free row.
struct ExplosionRow {
    RtNumber x = 0;
    RtNumber y = 0;
    RtNumber frame = 0;
};

// One dropped item; kind 0 is a free row.
struct ItemRow {
    RtNumber sprite = 0;
    RtNumber kind = 0;
    RtNumber x = 0;
    RtNumber y = 0;
    RtNumber angle = 0;
    RtNumber life = 0;
};

// A row of a table by a game number, truncated toward zero; a negative index
// counts back from the end and one outside the table is error 9.
template <typename Row>
Row& TableRow(RtArray<Row>& table, RtNumber index) {
    return table.At(TruncateToInteger(index));
}

// Shows the system pointer and dimensions the six tables, every row fresh.
RtNumber DimGlobals();
