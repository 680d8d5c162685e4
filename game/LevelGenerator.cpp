// The level generator. Each pass draws what it adds: an item (with a timer
// row and a single enemy after it), a cluster of enemies of one kind and its
// timer row, or a single enemy and its timer row. A cluster stops early when
// the next member and the timer row would not both fit in the table.
#include "game/LevelGenerator.h"

#include "game/GameFrame.h"
#include "game/GameGlobals.h"
#include "game/GameLog.h"
#include "game/GameTables.h"
#include "game/PathPatterns.h"
#include "game/TableDumps.h"
#include "runtime/MathCommands.h"
#include "runtime/NumberConversion.h"

namespace {

// A draw of 0 to n, n a game number truncated toward zero.
RtNumber Draw(RtNumber n) { return RandomInteger(TruncateToInteger(n)); }

// The game number truncated toward zero.
RtNumber Whole(RtNumber value) { return TruncateToInteger(value); }

// The most members of a cluster by its drawn type.
RtNumber ClusterSize(RtNumber clusterType) {
    constexpr RtNumber kSizes[5] = {0, 2, 3, 4, 5};
    return kSizes[clusterType < 4 ? TruncateToInteger(clusterType) : 4];
}

// The locals that the row writers share with GenerateLevel.
struct Builder {
    GameFrame& f;
    RtNumber& scNumEnemies;

    // Ends a row: its log line and dump, the budget, the enemy count and the
    // next row.
    void Finish(std::int32_t line, const RtString& logLine, RtNumber budget, RtNumber enemies) {
        f.Line(line);
        WriteLog(logLine);
        f.Line(line + 1);
        LogScriptRow(scNumEnemies);
        f.Line(line + 2);
        eCount = eCount + budget;
        f.Line(line + 3);
        TotalEnemies = TotalEnemies + enemies;
        f.Line(line + 4);
        scNumEnemies = scNumEnemies + 1;
    }

    // A wait of 50 - Level plus two draws of 0 to that, but at least one frame,
    // so that a level past 50 never takes from the budget.
    void AddTimer(const char* logLine) {
        f.Line(2341);
        TableRow(LevelScript, scNumEnemies).Obj = 1;
        f.Line(2342);
        const RtNumber W = 50 - Level;
        RtNumber wait = W + Draw(W);
        wait = Whole(wait + Draw(W));
        if (wait < 1) wait = 1;
        TableRow(LevelScript, scNumEnemies).Timer = wait;
        Finish(2343, logLine, wait, 0);
    }

    void AddEnemy(RtNumber kind, RtNumber path, RtNumber lifetime, const RtString& logLine) {
        f.Line(2351);
        TableRow(LevelScript, scNumEnemies).Obj = kind;
        f.Line(2352);
        BuildEnemyPath(path, scNumEnemies);
        f.Line(2353);
        TableRow(LevelScript, scNumEnemies).Health = 1;
        f.Line(2354);
        TableRow(LevelScript, scNumEnemies).Timer = lifetime;
        Finish(2355, logLine, 1, 1);
    }

    void AddItem(RtNumber kind) {
        f.Line(2361);
        TableRow(LevelScript, scNumEnemies).Obj = 13 + kind;
        f.Line(2362);
        BuildEnemyPath(0, scNumEnemies);
        f.Line(2363);
        TableRow(LevelScript, scNumEnemies).Timer = 300 - Level;
        Finish(2364, "ADD Item", 1, 0);
    }

    // Whether a cluster member and the timer row after it both fit.
    bool RoomForMember() const { return scNumEnemies + 1 < LevelScript.DimensionSize(0); }
};

// An enemy kind from 2 to the type allowed, at most 10.
RtNumber DrawEnemyKind(RtNumber maxEnemyType) {
    RtNumber kind = Draw(maxEnemyType) + 2;
    return kind > 10 ? 10 : kind;
}

}  // namespace

RtNumber GenerateLevel() {
    GameFrame f;
    RtNumber MaxCluster = 0, NumClusters = 0, ClusterTypeToUse = 0, ClusterEnemies = 0, MaxEnemyType = 0,
             DefaultTimer = 0, scNumEnemies = 0, odds = 0, thisEnemy = 0, i = 0, tRan = 0;
    f.Declare("MaxCluster", MaxCluster);
    f.Declare("NumClusters", NumClusters);
    f.Declare("ClusterTypeToUse", ClusterTypeToUse);
    f.Declare("ClusterEnemies", ClusterEnemies);
    f.Declare("MaxEnemyType", MaxEnemyType);
    f.Declare("DefaultTimer", DefaultTimer);
    f.Declare("scNumEnemies", scNumEnemies);
    f.Declare("odds", odds);
    f.Declare("thisEnemy", thisEnemy);
    f.Declare("i", i);
    f.Declare("tRan", tRan);
    Builder build{f, scNumEnemies};

    f.Line(2301);
    Shots = 0;
    Kills = 0;
    Powerups = 0;
    TotalEnemies = 0;
    Deaths = 0;
    f.Line(2306);
    MaxCluster = Whole(Level / 3) + 1;
    f.Line(2307);
    NumEnemies = Level * EnemyMultiplyer + EnemyBasic;
    f.Line(2308);
    NumClusters = Draw(Level / 10 + 1);
    f.Line(2309);
    ClusterTypeToUse = Draw(MaxCluster + 1);
    f.Line(2310);
    ClusterEnemies = ClusterSize(ClusterTypeToUse);
    f.Line(2311);
    LevelScript.Redim(TruncateToInteger(NumEnemies * 2 + 2), 0, 0, 0);
    f.Line(2312);
    MaxEnemyType = Whole(Level / 3) + 1;
    f.Line(2313);
    if (MaxEnemyType > 9) MaxEnemyType = 9;
    f.Line(2314);
    odds = 0;
    scNumEnemies = 0;
    f.Line(2316);
    WriteLog("--- MaxEnemySize - " + RtString(MaxEnemyType) + " | Cluster Enemies " + ClusterEnemies);
    f.Line(2317);
    DefaultTimer = 700;

    f.Line(2319);
    while (NumEnemies * 2 - 1 > scNumEnemies) {
        f.Line(2320);
        odds = RandomInteger(100);
        f.Line(2321);
        if (odds >= 90 && odds <= 100) {
            f.Line(2322);
            tRan = RandomInteger(3) + 1;
            if (tRan > 3) tRan = 3;
            build.AddItem(tRan);
            build.AddTimer("ADD Timer");
        }
        f.Line(2325);
        if (odds >= 50 && odds <= 89 && NumClusters > 0) {
            f.Line(2326);
            thisEnemy = DrawEnemyKind(MaxEnemyType);
            f.Line(2327);
            i = 1;
            f.Line(2328);
            // No bound is drawn once the table is full.
            while (build.RoomForMember() && i <= Draw(ClusterEnemies)) {
                build.AddEnemy(thisEnemy, thisEnemy, DefaultTimer, "ADD Enemy to Cluster");
                f.Line(2329);
                i = i + 1;
            }
            build.AddTimer("ADD Timer");
        } else {
            f.Line(2332);
            odds = 49;
        }
        f.Line(2334);
        if (odds <= 49) {
            f.Line(2335);
            thisEnemy = DrawEnemyKind(MaxEnemyType);
            build.AddEnemy(thisEnemy, thisEnemy - 2, DefaultTimer, "ADD Enemy -" + RtString(thisEnemy));
            build.AddTimer("Add Timer");
        }
    }
    f.Line(2338);
    LiveEnemies = 0;
    ScriptPosition = 0;
    f.Line(2340);
    WriteLog("Done building map... total clicks: " + RtString(eCount));
    return 0;
}
