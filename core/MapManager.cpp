/*
 * Turns level and castle files into checked records and decides which level numbers are played and
 * how hard they count. Both kinds of file go through ReadRecord, which hands out a record only
 * when every check of MapCheck has passed. The two level getters set the difficulty on a fresh
 * record before they store it in the one cache they share; castles are not cached. The champion
 * draws use only the saved progress and random numbers, and no file.
 */
#include "core/MapManager.h"

#include <string>
#include <type_traits>
#include <vector>

#include "core/MapCheck.h"
#include "core/SaveManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace {
// The level file's text as a record, or nullptr with one error line naming the level (or the castle) and
// the first field that is missing, of the wrong kind or out of range.
template <class T>
std::shared_ptr<T> ReadRecord(const std::string& path, int level, const char* what) {
    const std::string refused = std::string(what) + " " + std::to_string(level) + " cannot be played: ";
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("level " + std::to_string(level) + " is not available: no file " + path);
        return nullptr;
    }
    auto tree = engine::json::Parse(*text, path);
    if (!tree) {
        engine::Log::Error("level " + std::to_string(level) + " is not available: " + path +
                           " is not valid JSON");
        return nullptr;
    }
    // The key checks below look keys up in the root, so it has to be an object by now.
    if (!tree->is_object()) {
        engine::Log::Error(refused + "the file is a JSON " + std::string(tree->type_name()) +
                           ", not an object");
        return nullptr;
    }
    std::optional<std::string> problem;
    if constexpr (std::is_same_v<T, MapData>)
        problem = MapCheck::MissingLevelKey(*tree);
    else
        problem = MapCheck::MissingCastleKey(*tree);
    // The ranges are checked only after a read without problems: a field of the wrong kind keeps
    // its default, which could pass as a valid number and hide the mistake.
    engine::json::ReadReport report;
    std::optional<T> record;
    if (!problem) {
        record = engine::json::FromJson<T>(*tree, path, &report);
        problem = MapCheck::WrongKind(report, path);
    }
    if (!problem && record) problem = MapCheck::OutOfRange(*record);
    if (problem || !record) {
        engine::Log::Error(refused + problem.value_or("the file is not a level"));
        return nullptr;
    }
    return std::make_shared<T>(std::move(*record));
}
}  // namespace

// `folder` is a path prefix, so "maps/map" and 12 give "maps/map12". The record comes back
// writable so that the getters can set its difficulty before sharing it as const.
std::shared_ptr<MapData> MapManager::Read(int level, const char* folder) {
    return ReadRecord<MapData>(std::string(folder) + std::to_string(level), level, "level");
}

// Above level 20 the last digit overrides the file: 25 gives 1 and 29 gives 2, while 26 keeps the
// file's value.
int MapManager::FullLoadDifficulty(int level, int fileDifficulty) {
    if (level > 20) {
        if (level % 10 == 9) return 2;
        if (level % 10 == 5) return 1;
    }
    return fileDifficulty;
}

// The same digits count here only above level 100, so 29 keeps the file's difficulty and 109 gives
// 2.
int MapManager::PartLoadDifficulty(int level, int fileDifficulty) {
    if (level > 100) {
        if (level % 10 == 5) return 1;
        if (level % 10 == 9) return 2;
    }
    return fileDifficulty;
}

// Follows FullLoadDifficulty but needs no file, so a level whose number forces nothing gets 0
// whatever its file says.
int MapManager::BadgeForLevel(int level) {
    if (level <= 20) return 0;
    if (level % 10 == 5) return 1;
    if (level % 10 == 9) return 2;
    return 0;
}

std::shared_ptr<const MapData> MapManager::GetMapData(int level) {
    // The pointer is tested too, because curLevel can equal `level` before anything has been
    // loaded.
    if (level == curLevel && curMapData_) return curMapData_;
    auto data = Read(level, "maps/map");
    if (!data) return nullptr;
    // Set only after a successful read, so a refused level leaves the cached one in place.
    curLevel = level;
    data->difficulty = FullLoadDifficulty(level, data->difficulty);
    curMapData_ = data;
    return curMapData_;
}

std::shared_ptr<const MapData> MapManager::GetPartMapData(int level, int part) {
    auto data = Read(level, "maps/map");
    if (!data) return nullptr;
    curLevel = level;
    // The part is only noted here; the same file is read for each part.
    curPart = part;
    data->difficulty = PartLoadDifficulty(level, data->difficulty);
    curMapData_ = data;
    return curMapData_;
}

std::shared_ptr<const BettlaMapData> MapManager::GetBettlaMapData(int level) {
    return ReadRecord<BettlaMapData>("bettlaMaps/map" + std::to_string(level), level, "the castle of level");
}

int MapManager::GetDifficulty() {
    const WalletData& w = SaveManager::Instance().GetWalletData();
    int level = w.isChampion ? GetRandomLv() : w.curLevel;
    return BadgeForLevel(level);
}

// Rounds ending in 5, 9 or 0 draw a level with the same last digit; -1 tells GetRandomLv to draw
// an ordinary one. Range leaves out its upper bound, so these give 25 to 195, 29 to 199 and 10 to
// 190.
int MapManager::ChampionLevel(int championLv) {
    switch (championLv % 10) {
        case 5:
            return 10 * engine::Random::Range(2, 20) + 5;
        case 9:
            return 10 * engine::Random::Range(2, 20) + 9;
        case 0:
            return 10 * engine::Random::Range(1, 20);
        default:
            return -1;
    }
}

int MapManager::GetRandomLv() {
    int lv = ChampionLevel(SaveManager::Instance().GetWalletData().championLv);
    return lv >= 0 ? lv : GetRandomNomalLv();
}

int MapManager::GetRandomNomalLv() {
    std::vector<int> levels;
    // Keeps the last digits 1-4 and 6-8 from 21 to 198, seven in each of 18 tens, so the draw
    // below has 126 levels and is never from an empty list.
    for (int lv = 21; lv < 200; ++lv) {
        int d = lv % 10;
        if (d != 0 && d != 5 && d != 9) levels.push_back(lv);
    }
    return levels[size_t(engine::Random::Range(0, int(levels.size())))];
}
