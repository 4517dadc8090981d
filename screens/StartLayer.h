#pragma once
// The level start screen: the level's goals (or the win-streak panel), the three start boosters the
// player may take into the level with their counts and unlimited count-downs, and the play buttons.
// Playing spends a life and switches to the level through the loading screen (the battle loading
// screen on every tenth level); from the free-pieces level on a second button starts the level after a
// rewarded video with free specials. The lose screen is this screen in a loss dress and reuses its
// booster and play operations.
#include <array>
#include <string>
#include <vector>

#include "core/BaseUI.h"
#include "core/EventManager.h"
#include "core/SaveData.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class GuideCtrl;
class VideoButton;

class StartLayer : public BaseUI {
public:
    static constexpr const char* resourcePath = "UI/layer/StartLayer";
    // Level from which each start booster (Rocket, TNT, colour ball) can be taken into a level.
    static constexpr std::array<int, 3> kUnlockLevel{7, 7, 7};
    // The level that gives three of each start booster once, with a tip.
    static constexpr int kGiftLevel = 7;
    static constexpr int kGiftCount = 3;
    static constexpr const char* kGiftPref = "guide_lv_7";
    static constexpr const char* kWinStreakPref = "guide_lv_32";
    static constexpr const char* kGuideTipText =
        "You can select these power-ups to start the level with them!";

    // The booster shop's set-up for an entry, set by whoever registers the shop's template; unset, the
    // shop opens as its template stands.
    static inline void (*initBoosterShop)(engine::GameObject* shop, int index) = nullptr;

    engine::Button* closeBtn = nullptr;
    engine::Button* playBtn = nullptr;
    engine::Text* lvTxt = nullptr;
    std::vector<engine::Image*> m_targetBox;
    std::vector<engine::Text*> m_targetText;
    // The save record's own start boosters: a change here is a change to the save.
    std::array<BoosterPtr, 3> boosters;
    std::array<bool, 3> isUse{false, false, false};
    std::array<engine::GameObject*, 3> toolBgs{};
    std::array<engine::Image*, 3> toolIcon{};
    std::array<engine::Image*, 3> toolAdd{};
    std::array<engine::Text*, 3> toolText{};
    // [0] not selected, [1] selected.
    std::vector<std::string> toolBgSp;
    // [0] count badge, [1] selected tick, [2] plus sign (none left), [3] unlimited mark.
    std::vector<std::string> addSp;
    std::vector<std::string> toolLockSp;
    std::array<engine::GameObject*, 3> toolUnlimitBgs{};
    std::array<engine::Text*, 3> toolUnlimitTexts{};
    std::array<int, 3> unlimitSeconds{0, 0, 0};
    bool isPlaying = false;
    bool startUnlimit = false;
    engine::Ref<GuideCtrl> gradeTip;
    engine::GameObject* doreenObj = nullptr;
    std::string coinBgSpr;
    engine::Button* playBtn2 = nullptr;
    VideoButton* videoBtn = nullptr;
    bool isPk = false;

    void Start() override;
    void OnDestroy() override;

    void InitTarget();
    void InitTool();
    void InitSkyRace();
    void AddFreeBringBooster();
    void OnToolClick(int index);
    void OnTimer();
    void BuyToolAction(const EventPayload& payload);
    void OnChangeCoin(const EventPayload& payload);
    void OnPlayEvent();
    void OnVideoEvent();
    void VideoSuccess();
    void GuideTip();
    void HideActin();
    void GuideTipWinStreak();
    void ShowDorrenGift();

    // "Level 12" or "Round 3", and whether that number is a battle level's.
    static std::string TitleText(bool* battle = nullptr);
    // The count-down of an unlimited booster: hours only above an hour.
    static std::string CountDownText(int seconds);
    // Seconds of unlimited use a booster has left now (0 or less: over).
    static int SecondsLeft(const Booster& b);
    // Whether the level's first goal is the coin goal.
    static bool IsCoinLevel(int level);

    // The free-pieces widget, once placed.
    engine::GameObject* freeBringBooster() const { return freeBring_.Get(); }
    // The row objects of the three play buttons.
    engine::GameObject* playRow() const;
    engine::GameObject* playRow2() const;
    engine::GameObject* videoRow() const;
    // Play or a watched video has started the level: later taps do nothing.
    bool leaving() const { return leaving_; }

protected:
    // The creation steps both screens share: the free-pieces row and the title.
    void SetUpPlayRows();
    void SetTitle();
    void ShowPlayRowOnly();
    // The opener hides while `screen` (a dialog) is open and comes back when it closes.
    void OpenOver(engine::GameObject* screen, engine::GameObject* opener);
    void Select(int index, bool withSound);
    void ShowCount(int index);
    void StartTimerOnce();
    bool ComingSoon(engine::GameObject* opener);
    void Leave(bool battle);

    engine::Ref<engine::GameObject> freeBring_;
    // Where the booster row stands while the level-7 tip lifts it above the mask.
    engine::Ref<engine::GameObject> toolRowHome_;
    engine::Ref<engine::GameObject> toolRowAway_;
    bool listening_ = false;
    bool leaving_ = false;
};
