#pragma once
// The home scene's controller: made with "MainScene", gone with it. It sets up the UI roots and the
// screen fit, shows the level on the level button, applies the champion look, and once the loading
// screen has faded it records where flying icons land, makes the offer buttons of the week or month,
// and plays the after-level sequence, a home tutorial or the pop-up moment of a plain return. It routes
// the level button and the HUD buttons, hides the panels around decoration animations, and flies in
// rewards granted elsewhere ("OnGetReward" with a RewardConfig, "FlyLives" with an int).
#include <string>

#include "core/ConfigRecords.h"
#include "core/EventManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class DecorBtn;
class BookPanel;

class MainControl : public engine::Component {
public:
    // The live controller; null away from the home scene.
    static inline engine::Ref<MainControl> Instance;

    engine::GameObject* m_canvasRoot = nullptr;
    engine::Button* m_startBtn = nullptr;
    DecorBtn* m_decorBtn = nullptr;
    engine::Button* m_battleBtn = nullptr;
    engine::Text* m_levelText = nullptr;
    engine::Button* m_backBtn = nullptr;
    engine::GameObject* championBg = nullptr;
    std::string m_champBtnSp;
    engine::Color m_champFont{1, 0.86f, 0.35f, 1};
    engine::GameObject* m_topPanel = nullptr;
    engine::GameObject* m_bottomPanel = nullptr;
    engine::GameObject* m_goldPanel = nullptr;
    engine::GameObject* m_bookPanel = nullptr;
    engine::GameObject* m_rightPanel = nullptr;
    engine::GameObject* m_leftPanel = nullptr;
    engine::Button* m_coinBtn = nullptr;
    engine::Button* m_livesBtn = nullptr;
    engine::Button* m_starBtn = nullptr;
    engine::Button* m_expBtn = nullptr;
    engine::GameObject* m_areaPage = nullptr;
    engine::GameObject* m_broadPage = nullptr;
    engine::GameObject* m_mainPage = nullptr;
    engine::GameObject* m_teamPage = nullptr;
    engine::GameObject* m_settingPage = nullptr;
    engine::GameObject* m_touchPanel = nullptr;
    engine::GameObject* m_touchPanel2 = nullptr;
    // The room view now shown (its decoration comes with the room records).
    engine::Ref<engine::GameObject> room;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitAdptor();
    void InitRoom();
    void InitChampion();
    void EnterComplete();

    // The level button and the HUD buttons.
    void ShowStartLayer();
    void ShowShopLayer();
    void ShowMoreLife();
    void ShowExpLayer();
    void ShowStarGuide();
    void ShowVesmarPass();
    void ShowTestLayer() {}
    void OnBackEvent();
    void ShowBackBtn();
    void HideBackBtn();
    void ButtonAction(const EventPayload& = {});

    // Offer buttons of the week or month, in their order.
    void InitCarnieReward();
    void InitCirclePack();
    void InitGrandpaPack();
    void InitTeamPack();

    // Panels around decoration animations.
    void HideButton();
    void ShowButton();
    void DecorBegin(const EventPayload& = {});
    void DecorEnd(const EventPayload& = {});
    void UnLockNextRoom(const EventPayload& = {});
    void UpdateDecorComplete(const EventPayload& = {});
    void ShowSceneView(const EventPayload& payload);
    void ChangeChamption(const EventPayload& = {});
    void AreaCompleted(const EventPayload& = {});

    // After a won level, and the fly-ins.
    engine::Routine CompleteAction();
    engine::Routine PlayBookAction();
    void VesmarPassAction();
    engine::Routine PlayAddVesmarPassCount();
    void ShowRateLayer();
    engine::Routine FlyCoin(int num, bool showTxt);
    void FlyPotion(const EventPayload& = {});
    void FlyLives(const EventPayload& payload);
    engine::Routine FlyUnlimitLives(int minutes);
    void OnGetReward(const EventPayload& payload);
    engine::Routine OnGetRewardEnumertor(RewardConfig c);

    // A banner advert is on screen (the panels sit higher then).
    static bool BannerShown();
    // Where the panels stand, shown and hidden.
    struct PanelOffsets {
        float top, left, right, book, bottom, buttons;
    };
    static PanelOffsets Shown(bool banner);
    static PanelOffsets Hidden();
    // Whether the rate pop-up is due at this level (the "rate" preference aside).
    static bool RateDue(int level);

    // The booster-unlock gift's index at this level (8, 14, 17, 19), or -1.
    static int UnlockIndex(int level);

private:
    void Subscribe(bool on);
    engine::GameObject* Open(const std::string& path, engine::GameObject* parent = nullptr);
    engine::Vec3 HudPos(const char* path) const;
    void LoadRoom(int k);
    void MovePanels(const PanelOffsets& o);
    engine::Routine DecorEndAfter(float seconds, bool guideStep);
    engine::Routine ShowSceneViewDone();
    engine::Routine UnlockNextRoomAfter();
    engine::Routine AreaCompletedAfter();
    engine::Routine WinStreakStart();
    void BlockerOff();
    int RoomCount() const;
    bool subscribed_ = false;
    bool entered_ = false;
};
