#pragma once
// Reads level and castle files, keeps the last level file, forces the difficulty of some level
// numbers, and picks the levels of champion mode.
#include <memory>

#include "core/BaseSingelton.h"
#include "core/MapData.h"

class MapManager : public BaseSingelton<MapManager> {
public:
    int curLevel = 0;
    int curPart = 0;
    int selectLv = 0;

    // The level file of `level`, read once while it stays the cached one. The record is shared and
    // read-only: a caller that counts goals down works on its own copy. nullptr (logged) when the
    // level has no readable file or the file breaks the rules of core/MapCheck.h.
    std::shared_ptr<const MapData> GetMapData(int level);
    // Always reads afresh (the parts of a wall level) and replaces the cache.
    std::shared_ptr<const MapData> GetPartMapData(int level, int part);
    // Read on every call; nullptr (logged) when missing, damaged or out of the rules of core/MapCheck.h.
    std::shared_ptr<const BettlaMapData> GetBettlaMapData(int level);

    // The difficulty badge of the level the player plays next.
    int GetDifficulty();
    // The level file a champion round plays; a new draw on every call.
    int GetRandomLv();
    int GetRandomNomalLv();

    // The rules behind them, on plain numbers.
    static int FullLoadDifficulty(int level, int fileDifficulty);
    static int PartLoadDifficulty(int level, int fileDifficulty);
    static int BadgeForLevel(int level);
    static int ChampionLevel(int championLv);

    const std::shared_ptr<const MapData>& curMapData() const { return curMapData_; }

private:
    std::shared_ptr<MapData> Read(int level, const char* folder);
    std::shared_ptr<const MapData> curMapData_;
};
