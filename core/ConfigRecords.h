#pragma once
// Reward lines, reward bundles, reward tracks, booster descriptions, tutorial steps and pop-up rows:
// the records of the configuration assets.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"

enum class RewardType : int {
    None = 0,  // an empty reward line
    Rocket = 1,
    TNT = 2,
    Lightball = 3,
    Hammer = 4,
    Glove = 5,
    Cannon = 6,
    Dice = 7,
    Coin = 8,
    limitLife = 9,
    limitDbReward = 10,
    limitDbBook = 11,
};

// One reward line. A num of 0 or less on a booster, tool, limitDbReward or limitLife line stands for
// unlimited use for -num minutes.
struct RewardStep {
    RewardType type = RewardType::None;
    int num = 0;
    RewardStep() = default;
    RewardStep(RewardType t, int n) : type(t), num(n) {}
    bool IsUnlimited() const { return num <= 0; }
    int UnlimitedMinutes() const { return -num; }
    ENGINE_FIELDS(type, num)
};

struct RewardConfig {
    std::string title;
    std::vector<RewardStep> list;
    bool isRemoveAd = false;
    int coin = 0;
    int unlimitLife = 0;  // minutes
    int lives = 0;
    float price = 0;  // US dollars, for reports
    ENGINE_FIELDS(title, list, isRemoveAd, coin, unlimitLife, lives, price)
};

struct BookStep {
    int needs = 0;
    std::vector<RewardStep> list;
    int boxKind = 0;
    ENGINE_FIELDS(needs, list, boxKind)
};

struct BookConfigs {
    std::vector<BookStep> list;
    int continueDay = 0;
    ENGINE_FIELDS(list, continueDay)
};

struct ShopConfigs {
    std::vector<RewardConfig> configs;
    ENGINE_FIELDS(configs)
};

struct BoosterData {
    std::string boosterName;
    std::string detail;
    int price = 0;  // coins for a pack of three
    ENGINE_FIELDS(boosterName, detail, price)
};

// Entry i describes the booster of RewardType i + 1.
struct BoosterConfig {
    std::vector<BoosterData> boosterDatas;
    ENGINE_FIELDS(boosterDatas)
};

enum class HandDirection : int { Left = 1, Down = 2, Right = 3, Up = 4, Click = 5 };

// A 2D point as the configuration files write it.
struct Point2 {
    float x = 0;
    float y = 0;
    engine::Vec2 vec() const { return {x, y}; }
    ENGINE_FIELDS(x, y)
};

struct GuideStep {
    std::string guideText;
    std::vector<Point2> showPoints;
    std::vector<Point2> swapPoints;
    HandDirection direction{};
    bool isShowTap = false;
    Point2 kuangPos;
    ENGINE_FIELDS(guideText, showPoints, swapPoints, direction, isShowTap, kuangPos)
};

struct GuideConfig {
    int level = 0;
    std::vector<GuideStep> stepList;
    ENGINE_FIELDS(level, stepList)
};

struct PopUIData {
    enum class Condistion : int { keep = 0, login = 1, game_back = 2, game_win = 3 };
    std::string name;
    Condistion condistion = Condistion::keep;
    int order = 0;
    int important = 0;
    ENGINE_FIELDS(name, condistion, order, important)
};

struct PopUIConfigs {
    std::vector<PopUIData> list;
    ENGINE_FIELDS(list)
};

// Reads a configuration asset by resource path ("Configs/ShopConfigs"). A missing or damaged asset is
// logged and gives an empty record. Each call reads afresh, so a caller can change what it gets.
template <class T>
T LoadConfigAsset(const std::string& path);

// Reads the record of a configuration asset from its text. Text that is not JSON, a value that is not
// an object (null, an array, a number) and an object that holds none of the record's keys are each
// logged as an error naming the asset and the record, and give nullopt: a config that reads as all
// defaults would open every gate that checks it, so it must never pass unseen.
template <class T>
std::optional<T> ReadConfigRecord(std::string_view text, const std::string& path, std::string_view record);

#include <typeinfo>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace config_detail {
struct KeyCounter {
    const nlohmann::json& obj;
    int known = 0;
    template <class F>
    void operator()(const char* name, F&) {
        auto it = obj.find(name);
        if (it != obj.end() && !it->is_null()) ++known;
    }
};
// "ShopConfigs" for ShopConfigs.
std::string RecordName(const std::type_info& type);
void LogBadRecord(const std::string& path, std::string_view record, const std::string& why);
}  // namespace config_detail

template <class T>
std::optional<T> ReadConfigRecord(std::string_view text, const std::string& path, std::string_view record) {
    auto j = engine::json::Parse(text, path);
    if (!j) {
        config_detail::LogBadRecord(path, record, "is not valid JSON");
        return std::nullopt;
    }
    if (!j->is_object()) {
        config_detail::LogBadRecord(path, record, "is " + std::string(j->type_name()) + ", not an object");
        return std::nullopt;
    }
    T probe{};
    config_detail::KeyCounter counter{*j};
    probe.Fields(counter);
    if (counter.known == 0) {
        config_detail::LogBadRecord(path, record, "holds none of its keys");
        return std::nullopt;
    }
    return engine::json::FromJson<T>(*j, path);
}

template <class T>
T LoadConfigAsset(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return T{};
    auto record = ReadConfigRecord<T>(*text, path, config_detail::RecordName(typeid(T)));
    return record ? *record : T{};
}
