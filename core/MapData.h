#pragma once
// The level file ("maps/mapN") and the castle file ("bettlaMaps/mapN") records.
#include <string>
#include <vector>

#include "engine/Json.h"

struct Target {
    int type = 0;  // goal id
    int num = 0;
    Target() = default;
    Target(int t, int n) : type(t), num(n) {}
    ENGINE_FIELDS(type, num)
};

struct Creator {
    int k = 0;  // piece kind spawned: 1-5 colours, 6 egg, 7 coin, 8 ring box
    int v = 0;  // weight
    Creator() = default;
    Creator(int k_, int v_) : k(k_), v(v_) {}
    ENGINE_FIELDS(k, v)
};

struct ObjElement {
    int kind = 0;
    int type = 0;
    int level = 0;
    std::string specified;  // an optional decimal number; empty when absent
    int x = 0;              // column from the left
    int y = 0;              // row from the bottom
    ENGINE_FIELDS(kind, type, level, specified, x, y)
};

struct MapData {
    int mode = 0;
    int width = 9;
    int height = 9;
    int move = 20;
    int difficulty = 0;  // 0 normal, 1 hard, 2 super hard
    std::vector<Target> targets;
    std::vector<Creator> creators;
    std::vector<int> boradData;   // width*height cell codes, rows from the top
    std::vector<int> groundData;  // (width+1)*(height+1) corner codes, corner rows from the top
    std::vector<ObjElement> objBoxes;
    std::vector<ObjElement> objObstacles;
    std::vector<ObjElement> objBigObstacles;
    std::vector<ObjElement> objCage;
    std::vector<ObjElement> objPaoPao;
    std::vector<ObjElement> objFloor;
    std::vector<ObjElement> objGrass;
    std::vector<ObjElement> objRubber;
    std::vector<ObjElement> objIce;
    std::vector<ObjElement> objTp;
    std::vector<ObjElement> objSetup;
    ENGINE_FIELDS(mode, width, height, move, difficulty, targets, creators, boradData, groundData, objBoxes,
                  objObstacles, objBigObstacles, objCage, objPaoPao, objFloor, objGrass, objRubber, objIce,
                  objTp, objSetup)

    // Index of cell (x, y) in boradData (y counts rows from the bottom).
    int CellIndex(int x, int y) const { return x + width * (height - 1 - y); }
    // Index of corner (x, k) in groundData (k counts corner rows from the top).
    int CornerIndex(int x, int k) const { return x + (width + 1) * k; }
};

// One castle layout of a battle level.
struct BettlaMapStep {
    std::vector<ObjElement> objTower;
    ENGINE_FIELDS(objTower)
};

struct BettlaMapData {
    std::vector<BettlaMapStep> lists;
    ENGINE_FIELDS(lists)
};
