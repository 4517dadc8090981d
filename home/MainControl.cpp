/*
 * Runs the home screen from the moment its scene starts until it is left. Start publishes the
 * roots in Global and builds the room, and the loading layer then calls EnterComplete, which
 * measures the HUD, adds the offers and picks what follows. After a win that is a chain of
 * coroutines: CompleteAction, perhaps PlayBookAction, then VesmarPassAction, each passing control
 * on until the touch blocker is lifted. Decoration works through bus events and has a blocker of
 * its own, m_touchPanel2, so each path that raises a blocker must also lead to the step that
 * lowers it. Objects can vanish during a wait or a tween, which is why handles are checked again
 * afterwards.
 */
#include "home/MainControl.h"

#include <memory>

#include "board/GameControl.h"
#include "core/AudioManger.h"
#include "core/CoreHooks.h"
#include "core/DebugMgr.h"
#include "core/EventTags.h"
#include "core/GameConfig.h"
#include "core/Global.h"
#include "core/LifeManager.h"
#include "core/LoadingLayer.h"
#include "core/RewardItem.h"
#include "core/SaveManager.h"
#include "core/UIPopManager.h"
#include "core/Utils.h"
#include "core/WidgetTemplates.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTween.h"
#include "home/HomeHooks.h"
#include "home/HomeParts.h"
#include "platform/AdmobSDKMono.h"
#include "platform/RemoteConfigData.h"
#include "screens/UnlockBooster.h"

using namespace engine;
using MyFramework::DebugMgr;
using Pop = UIPopManager::PopLayerName;
using Moment = PopUIData::Condistion;

namespace {

// Code that wants a pop-up shown at a moment queues it with AddPopList first and announces the
// moment afterwards; keep that order.
void PopMoment(Moment m) {
    EventManager::Instance().TriggerEvent(TypedTag::ui_pop_event, m);
}

WalletData& Wallet() {
    return SaveManager::Instance().GetWalletData();
}

// The object's own graphic is preferred to one further down, and inactive children are searched
// too. The result may be null, which SetAlpha accepts and the tween code checks for.
Graphic* GraphicOf(GameObject* g) {
    if (!g) return nullptr;
    if (auto* own = g->GetComponent<Graphic>()) return own;
    return g->GetComponentInChildren<Graphic>(true);
}

void SetAlpha(Graphic* g, float a) {
    if (g) g->color.a = a;
}

// Lives that a fly-in carries: added when it lands, or when it goes before landing (the scene was
// left mid-flight), so a bought life is never lost with its icon.
void GrantLives(int count) {
    // Exactly one life is added as such; any other count refills the lives to the maximum. The
    // result is saved at once because the caller may be an object that is being destroyed.
    if (count == 1)
        LifeManager::Instance().AddLife(1);
    else
        LifeManager::Instance().RestoreMaxLife();
    SaveManager::Instance().SaveGameData();
}

// Ties the lives to the icon's own lifetime. Both the end of the flight and the destruction of the
// object call Land, so whichever comes first pays out.
class LivesLanding : public Component {
public:
    int count = 0;
    bool landed = false;
    void Land() {
        if (landed) return;
        // Set before granting, so that the Destroy which follows a normal landing runs Land again
        // without paying twice.
        landed = true;
        GrantLives(count);
    }
    void OnDestroy() override { Land(); }
};

}  // namespace

// --- creation ---

void MainControl::Awake() {
    Instance = this;
}

void MainControl::OnDestroy() {
    // Listeners are removed first, so the bus keeps no pointer to a dead object. If Start never
    // ran, nothing was subscribed and the call does nothing.
    Subscribe(false);
    // Clears the shared handle only while it still points here; another MainControl may already
    // have taken it over.
    if (Instance.Get() == this) Instance = nullptr;
}

// The order matters: the roots go into Global first because Open and the fly-ins use them as
// parents, curLevel is copied from the wallet before the label shows it, and the room exists
// before InitChampion hides it.
void MainControl::Start() {
    Global::UIRoot = gameObject()->Find("UIRoot");
    Global::UIRoot2 = gameObject()->Find("UIRoot2");
    Global::UIRoot3 = gameObject()->Find("UIRoot3");
    Global::touchPanel = m_touchPanel;
    Global::isGaming = false;
    Instance = this;
    InitAdptor();
    Global::curLevel = Wallet().curLevel;
    if (m_levelText) m_levelText->text = "Level " + std::to_string(Global::curLevel);
    InitRoom();
    if (Wallet().isChampion) InitChampion();

    DebugMgr::Log("MainScene ready");
    // The arrival callback runs at a time the loading layer chooses, so it goes through a handle
    // and does nothing if this control has gone by then.
    Ref<MainControl> self(this);
    LoadingLayer::HideOnArrival(Global::UIRoot.Get(), [self] {
        DebugMgr::Log("MainScene entered");
        if (MainControl* c = self.Get()) c->EnterComplete();
    });

    if (m_startBtn) m_startBtn->onClick.AddListener(this, &MainControl::ShowStartLayer);
    if (m_coinBtn) m_coinBtn->onClick.AddListener(this, &MainControl::ShowShopLayer);
    if (m_livesBtn) m_livesBtn->onClick.AddListener(this, &MainControl::ShowMoreLife);
    if (m_expBtn) m_expBtn->onClick.AddListener(this, &MainControl::ShowExpLayer);
    if (m_starBtn) m_starBtn->onClick.AddListener(this, &MainControl::ShowStarGuide);
    if (m_backBtn) m_backBtn->onClick.AddListener(this, &MainControl::OnBackEvent);
    Subscribe(true);
}

void MainControl::Subscribe(bool on) {
    // Makes repeated calls harmless: a second Subscribe(true) does not register the handlers
    // twice, and Subscribe(false) without an earlier true removes nothing.
    if (on == subscribed_) return;
    subscribed_ = on;
    using Handler = void (MainControl::*)(const EventPayload&);
    struct Entry {
        const char* tag;
        Handler handler;
    };
    // One table serves both adding and removing, so a handler added here is also taken off the bus
    // again. A handler registered elsewhere would have to be removed by hand.
    static const Entry entries[] = {
        {EventTag::OnGetReward, &MainControl::OnGetReward},
        {EventTag::FlyLives, &MainControl::FlyLives},
        {EventTag::StartButtonAction, &MainControl::ButtonAction},
        {EventTag::decor_begin, &MainControl::DecorBegin},
        {EventTag::decor_end, &MainControl::DecorEnd},
        {EventTag::unlock_next_room, &MainControl::UnLockNextRoom},
        {EventTag::update_decor_complete, &MainControl::UpdateDecorComplete},
        {EventTag::show_decor_view, &MainControl::ShowSceneView},
        {EventTag::ChangeChamption, &MainControl::ChangeChamption},
        {EventTag::AreaCompleted, &MainControl::AreaCompleted},
    };
    EventManager& bus = EventManager::Instance();
    for (const Entry& e : entries) {
        if (on)
            bus.AddEventListener(e.tag, this, e.handler);
        else
            bus.RemoveEventListener(e.tag, this, e.handler);
    }
}

// Shrinks the pages and panels on screens narrower than the 720 by 1440 layout. The factor is the
// width-to-height ratio divided by 0.5: 1080 by 2400 has a ratio of 0.45 and gets 0.9. At 0.5 or
// wider nothing is scaled, and a height of 0 returns before the division.
void MainControl::InitAdptor() {
    const float w = float(Screen::width()), h = float(Screen::height());
    if (h <= 0 || w / h >= 0.5f) return;
    const float s = w * 1440 / (h * 720);
    for (GameObject* g : {m_areaPage, m_broadPage, m_mainPage, m_teamPage, m_settingPage, m_bottomPanel,
                          m_goldPanel, m_backBtn ? m_backBtn->gameObject() : nullptr})
        if (g) g->transform.SetLocalScale({s, s, s});
}

// An unset hook counts as no rooms, so callers clamp the index they derive from this: a count of 3
// loads "scene2", and a count of 0 loads "scene0" instead of index -1.
int MainControl::RoomCount() const {
    return HomeHooks::roomCount ? HomeHooks::roomCount() : 0;
}

void MainControl::InitRoom() {
    LoadRoom(std::max(RoomCount() - 1, 0));
}

// The handle is cleared as soon as the old room goes, so a failed load leaves it empty instead of
// pointing at the destroyed room. Without a main page the old room is still removed and none takes
// its place.
void MainControl::LoadRoom(int k) {
    if (GameObject* old = room.Get()) Destroy(old);
    room = nullptr;
    if (!m_mainPage) return;
    GameObject* g = Resources::Instantiate("room/scene" + std::to_string(k), m_mainPage);
    if (!g) g = Resources::Instantiate("room/scene0", m_mainPage);
    if (!g) return;
    // Moves the room behind the other children of the page, because later siblings are drawn on
    // top and the buttons must stay visible.
    g->transform.SetAsFirstSibling();
    room = g;
}

// Can run more than once, from Start and again on ChangeChamption, so each step either sets a
// fixed state or first checks whether it has been done.
void MainControl::InitChampion() {
    WalletData& w = Wallet();
    if (!w.isChampion) return;
    if (championBg) championBg->SetActive(true);
    if (GameObject* r = room.Get()) r->SetActive(false);
    const int month = Utils::GetMonthOfYear(Clock::Now());
    // Champion progress lasts for one month. When the stored month differs, the round goes back to
    // 1 and both counters to 0, and the save happens only then. This comes before the label is
    // written, so the label shows the reset round.
    if (month != w.curChampionMonth) {
        w.championLv = 1;
        w.championCount = 0;
        w.championGet = 0;
        w.curChampionMonth = month;
        SaveManager::Instance().SaveGameData();
    }
    if (m_levelText) {
        m_levelText->text = "Round " + std::to_string(w.championLv);
        m_levelText->color = m_champFont;
    }
    if (m_startBtn && !m_champBtnSp.empty())
        if (auto* img = m_startBtn->GetComponent<Image>()) img->SetSprite(m_champBtnSp);
    // The search by name keeps a second call from adding another button. The free-coin button
    // leaves when the champion button comes; PlayAddVesmarPassCount later picks left-panel
    // children by index, 0 for champion and 1 for the spyglass, so the order of children here
    // matters.
    if (m_leftPanel && !m_leftPanel->Find("ChampionBtn")) {
        Resources::Instantiate("UI/champion/ChampionBtn", m_leftPanel);
        if (GameObject* free = m_leftPanel->Find("freeCoinBtn")) Destroy(free);
    }
}

// Gives a world position, or the zero vector when the panel or the path is not there. Flights then
// still run and end, only at the origin.
Vec3 MainControl::HudPos(const char* path) const {
    GameObject* g = m_topPanel ? m_topPanel->Find(path) : nullptr;
    return g ? g->transform.position() : Vec3{};
}

// Runs once per scene, guarded by entered_. It is left until the loading layer reports arrival,
// and it must measure the HUD before any fly-in starts, since FlyPotion reads its target from
// Global::potionPos.
void MainControl::EnterComplete() {
    if (entered_) return;
    entered_ = true;
    if (m_decorBtn) m_decorBtn->UpdateProgress(false);

    Global::coinPos = HudPos("coinBar/Image");
    Global::lifePos = HudPos("lifeBar/heartImage");
    Global::potionPos = HudPos("potionBar/Image");
    Global::expPos = HudPos("expBar/Image");
    // Needs at least three children, because the position is taken from the one at index 2.
    if (m_bottomPanel && m_bottomPanel->childCount() > 2)
        Global::BottomPos1 = m_bottomPanel->GetChild(2)->transform.position();
    if (m_startBtn) Global::startBtnPos = m_startBtn->transform().position();
    if (m_decorBtn) Global::decorBtnPos = m_decorBtn->transform().position();

    // The offers come before the branches below because they may queue pop-ups, which have to be
    // in the list when a moment is announced.
    InitCarnieReward();
    InitCirclePack();
    // The no-ads offer waits for the rewarded-video record, which keeps its one-hour window.
    InitGrandpaPack();
    InitTeamPack();

    const int level = Global::curLevel;
    // Three ways in: after a win the chain starts and announces game_win itself when it is done;
    // on the first entry of a session the guides may show and login follows below; any other
    // return announces game_back at once.
    if (Global::playNext) {
        if (level == 21) UIPopManager::Instance()->AddPopList(Pop::ChangeName);
        Global::playNext = false;
        StartCoroutine(CompleteAction());
    } else if (Global::firstLogin) {
        SingleData& single = SaveManager::Instance().GetSingleData();
        // The decoration guide needs both an untouched step and at least 100 potions; with 99 it
        // waits for a later visit.
        if (single.guide_decor_step == 0 && Wallet().potion >= 100)
            MainGuide::Instance()->ShowDecorGrade(nullptr, m_decorBtn ? m_decorBtn->gameObject() : nullptr);
        if (level == 10 && single.guide_battle_step == 0)
            MainGuide::Instance()->ShowBattleGrade(nullptr,
                                                   m_battleBtn ? m_battleBtn->gameObject() : nullptr);
    } else {
        PopMoment(Moment::game_back);
    }
    // A separate test and not part of the chain above, so login is still announced when the first
    // entry is also a return from a won level. Clearing the flag turns later entries into ordinary
    // returns.
    if (Global::firstLogin) {
        PopMoment(Moment::login);
        Global::firstLogin = false;
    }
}

// --- offers of the week or month ---

void MainControl::InitCarnieReward() {
    if (Global::curLevel < GameConfig::Instance().CarnieReward) return;
    GameProgress& p = SaveManager::Instance().GetGameProgress();
    const DateTime now = Clock::Now();
    const int day = int(now.DayOfWeek());
    // Only days 1 to 4 count, Monday to Thursday with Sunday as 0. Outside them the event is
    // marked closed, which also stops the candy flights in PlayAddVesmarPassCount.
    if (day < 1 || day > 4) {
        p.carnie_open = false;
        return;
    }
    const int week = Utils::GetWeekOfYear(now);
    // Despite its name, carnie_start_day holds a week number. A different week means a new round:
    // progress and reward index restart, the state is saved and the pop-up is queued, so the offer
    // announces itself once per week number and not on each visit.
    if (week != p.carnie_start_day) {
        p.carnie_start_day = week;
        p.carnie_progress_lv = 0;
        p.carnie_reward_index = 0;
        p.carnie_open = false;
        SaveManager::Instance().SaveGameData();
        UIPopManager::Instance()->AddPopList(Pop::CarnieReward);
    }
    if (GameObject* btn = Open("UI/pack/CarnieRewardBtn", m_leftPanel))
        if (auto* c = btn->GetComponent<CaarnieRewardBtn>()) c->SetOpen(false);
}

void MainControl::InitCirclePack() {
    if (Global::curLevel < GameConfig::Instance().CirclePack) return;
    GameProgress& p = SaveManager::Instance().GetGameProgress();
    const int week = Utils::GetWeekOfYear(Clock::Now());
    // The same once-a-week pattern as above, with a week number in cicle_pack_start_day, but with
    // no limit on the day: the button is added on each visit from the configured level on.
    if (week != p.cicle_pack_start_day) {
        p.cicle_pack_start_day = week;
        p.cicle_pack_index = 0;
        SaveManager::Instance().SaveGameData();
        UIPopManager::Instance()->AddPopList(Pop::CirclePack);
    }
    Open("UI/pack/CirclePackBtn", m_rightPanel);
}

void MainControl::InitGrandpaPack() {
    if (Global::curLevel < 64) return;
    const DateTime now = Clock::Now();
    const int day = int(now.DayOfWeek());
    // Works on days 1 to 5 only. If the first visit of a month falls outside them, the reset waits
    // too, because this return comes before the month is compared.
    if (day < 1 || day > 5) return;
    GameProgress& p = SaveManager::Instance().GetGameProgress();
    const int month = Utils::GetMonthOfYear(now);
    if (month != p.grandpa_start_month) {
        p.grandpa_start_month = month;
        p.grandpaPackIndex = 0;
        SaveManager::Instance().SaveGameData();
        UIPopManager::Instance()->AddPopList(Pop::GrandaPack);
    }
    // Indices 0 to 4 keep the button. Once the index reaches 5 it stays away until a new month
    // sets the index back to 0.
    if (p.grandpaPackIndex <= 4) Open("UI/pack/GrandpaPackBtn", m_rightPanel);
}

void MainControl::InitTeamPack() {
    if (Global::curLevel < 30) return;
    // An unset hook and a team id of 0 both mean that the player is in no team, and the offer is
    // skipped.
    if (!HomeHooks::teamId || HomeHooks::teamId() == 0) return;
    // Looks at tomorrow's date, so the accepted Sunday, Monday and Tuesday mean that today is
    // Saturday, Sunday or Monday. The week number below comes from the same shifted date; taking
    // it from today could split one weekend into two rounds.
    const DateTime tomorrow = Clock::Now().AddDays(1);
    const DayOfWeek day = tomorrow.DayOfWeek();
    if (day != DayOfWeek::Sunday && day != DayOfWeek::Monday && day != DayOfWeek::Tuesday) return;
    GameProgress& p = SaveManager::Instance().GetGameProgress();
    const int week = Utils::GetWeekOfYear(tomorrow);
    if (week != p.team_start_day) {
        // A new round clears the three purchase marks together with the week and saves them in one
        // go, so the packs can be bought again.
        p.team_start_day = week;
        p.buySuperTeamPack = 0;
        p.buyVesmarTeamPack = 0;
        p.buyStarTeamPack = 0;
        SaveManager::Instance().SaveGameData();
        UIPopManager::Instance()->AddPopList(Pop::TeamPack);
    }
    Open("UI/pack/TeamPackBtn", m_rightPanel);
}

// --- buttons ---

GameObject* MainControl::Open(const std::string& path, GameObject* parent) {
    // No parent means UIRoot, which also applies to a caller whose panel pointer is null: its
    // button lands on the root instead of being dropped. Without a root the result is null.
    if (!parent) parent = Global::UIRoot.Get();
    if (!parent) return nullptr;
    return Resources::Instantiate(path, parent);
}

// Chooses the screen behind the level button. Within the level range each tenth level is a battle:
// 20 opens the battle screen, 21 the ordinary one. Past MaxLevel champions follow the same rule
// with their round number, and others are sent to finish decorating first.
void MainControl::ShowStartLayer() {
    AudioManger::getInstance().PlayButtonSound();
    const WalletData& w = Wallet();
    const int level = Global::curLevel;
    const char* path = nullptr;
    if (w.curLevel > GameConfig::Instance().MaxLevel) {
        // For players who are not champions the tests go from the nearest task to the furthest: an
        // unfinished room, then fewer than five rooms, then the champion guide. An absent
        // decoration button counts as unfinished.
        if (w.isChampion)
            path = w.championLv % 10 != 0 ? "UI/champion/ChampionStart" : "UI/battle/PKStartLayer";
        else if (!m_decorBtn || !m_decorBtn->isCompleted)
            path = "decor/DecorLayer";
        else if (m_decorBtn->roomCount < 5)
            path = "decor/DecorFinish";
        else
            path = "UI/champion/ChampionGuide";
    } else {
        path = level % 10 != 0 ? "UI/layer/StartLayer" : "UI/battle/PKStartLayer";
    }
    DebugMgr::Log(std::string("level button: ") + path);
    Open(path);
}

void MainControl::ShowShopLayer() {
    AudioManger::getInstance().PlayButtonSound();
    Open("UI/layer/ShopLayer");
}

void MainControl::ShowMoreLife() {
    AudioManger::getInstance().PlayButtonSound();
    // Players short of lives go to the lives dialog. With full lives the team screen opens
    // instead, and its variant depends on whether any help is waiting; an unset hook counts as
    // none.
    if (!LifeManager::Instance().IsFullLife()) {
        Open("UI/layer/MoreLives");
        return;
    }
    const int help = CoreHooks::helpCount ? CoreHooks::helpCount() : 0;
    Open(help <= 0 ? "team/FreeLives0" : "team/FreeLives");
}

void MainControl::ShowExpLayer() {
    AudioManger::getInstance().PlayButtonSound();
    Open("decor/ExpLvLayer");
}

void MainControl::ShowStarGuide() {
    AudioManger::getInstance().PlayButtonSound();
    Open("decor/PotionGuide");
}

void MainControl::ShowVesmarPass() {
    AudioManger::getInstance().PlayButtonSound();
    Open("UI/vesmarpass/VesmarPass");
}

void MainControl::ShowBackBtn() {
    // The button waits at +80 and slides to -80 when it is needed; HideBackBtn is the exact
    // reverse.
    if (m_backBtn) DOAnchorPosY(&m_backBtn->transform(), -80, 0.3f);
}

void MainControl::HideBackBtn() {
    if (m_backBtn) DOAnchorPosY(&m_backBtn->transform(), 80, 0.3f);
}

void MainControl::ButtonAction(const EventPayload&) {
    // The whole row that holds the level button is animated, not just the button, so its
    // neighbours move with it.
    GameObject* parent = m_startBtn ? m_startBtn->gameObject()->parent() : nullptr;
    if (!parent) return;
    // A short squash and stretch of the button row.
    KillTweens(&parent->transform, true);
    // Three steps of 0.1 seconds that widen as they flatten and then the other way round. The last
    // one returns to a scale of exactly 1, so repeated plays do not add up.
    Sequence()
        .Append(DOScale(&parent->transform, Vec3{1.12f, 0.9f, 1}, 0.1f))
        .Append(DOScale(&parent->transform, Vec3{0.95f, 1.06f, 1}, 0.1f))
        .Append(DOScale(&parent->transform, Vec3{1, 1, 1}, 0.1f))
        .SetTarget(parent);
}

// --- panels around decoration ---

bool MainControl::BannerShown() {
    return Global::isBanner && Wallet().isShowBanner;
}

MainControl::PanelOffsets MainControl::Shown(bool banner) {
    // A banner raises the last two values by the same 120, from 0 to 120 and from 300 to 420, so
    // the rows above the banner keep their distance from each other.
    return {-17, 88, -88, -146, banner ? 120.0f : 0.0f, banner ? 420.0f : 300.0f};
}

MainControl::PanelOffsets MainControl::Hidden() {
    return {110, -110, 110, 140, -210, -110};
}

void MainControl::MovePanels(const PanelOffsets& o) {
    // All panels share one duration. DecorEndAfter waits the same 0.3 seconds in the ordinary
    // case, so touches return when the panels are back in place; change the two together.
    const float t = 0.3f;
    if (m_topPanel) DOAnchorPosY(&m_topPanel->transform, o.top, t);
    if (m_leftPanel) DOAnchorPosX(&m_leftPanel->transform, o.left, t);
    if (m_rightPanel) DOAnchorPosX(&m_rightPanel->transform, o.right, t);
    if (m_bookPanel) DOAnchorPosY(&m_bookPanel->transform, o.book, t);
    if (m_bottomPanel) DOAnchorPosY(&m_bottomPanel->transform, o.bottom, t);
    if (m_startBtn)
        if (GameObject* row = m_startBtn->gameObject()->parent()) DOAnchorPosY(&row->transform, o.buttons, t);
}

void MainControl::HideButton() {
    MovePanels(Hidden());
}

void MainControl::ShowButton() {
    MovePanels(Shown(BannerShown()));
}

// Raises the decoration blocker and leaves it up. Only DecorEnd, through DecorEndAfter, lowers it
// again, so each caller has to make sure that the end follows.
void MainControl::DecorBegin(const EventPayload&) {
    if (m_touchPanel2) m_touchPanel2->SetActive(true);
    HideButton();
}

Routine MainControl::DecorEndAfter(float seconds, bool guideStep) {
    co_await WaitForSeconds(seconds);
    if (m_touchPanel2) m_touchPanel2->SetActive(false);
    // The blocker is already off at this point, so a scene without the decoration button still
    // gets its touches back.
    if (!m_decorBtn) co_return;
    if (guideStep)
        m_decorBtn->ShowDecorLayer();
    else
        m_decorBtn->UpdateProgress(true);
}

void MainControl::DecorEnd(const EventPayload&) {
    ShowButton();
    // The guide step is read before the wait and passed along, so the delay and the action after
    // it agree even if the step changes meanwhile. In the guide the wait is 1 second and the
    // decoration layer opens; otherwise it is 0.3 and the progress is refreshed.
    const bool guideStep = SaveManager::Instance().GetSingleData().guide_decor_step == 1;
    StartCoroutine(DecorEndAfter(guideStep ? 1.0f : 0.3f, guideStep));
    if (Wallet().isChampion && championBg) championBg->SetActive(true);
}

Routine MainControl::ShowSceneViewDone() {
    // The room's objects appear one after another; the back button comes once they stand.
    co_await WaitForSeconds(0.5f);
    ShowBackBtn();
}

void MainControl::ShowSceneView(const EventPayload& payload) {
    // A payload that holds no int yields -1, so a wrong event and a negative index are turned away
    // by the same test, before the panels move or the room is replaced.
    const int k = PayloadAs<int>(payload, -1);
    if (k < 0) {
        DebugMgr::LogWarning("show_decor_view without a room index");
        return;
    }
    // Used here for viewing a room only, so the panels stay hidden and the blocker stays up until
    // OnBackEvent calls DecorEnd.
    DecorBegin();
    LoadRoom(k);
    StartCoroutine(ShowSceneViewDone());
    // The champion background would cover the room that is to be viewed; DecorEnd turns it back
    // on.
    if (Wallet().isChampion && championBg) championBg->SetActive(false);
}

void MainControl::OnBackEvent() {
    DecorEnd();
    HideBackBtn();
    // Puts back the room that InitRoom would choose, because the viewed room may have been any
    // other one.
    LoadRoom(std::max(RoomCount() - 1, 0));
}

Routine MainControl::UnlockNextRoomAfter() {
    co_await WaitForSeconds(1.0f);
    if (m_touchPanel2) m_touchPanel2->SetActive(false);
    // The count is read after the wait and used without subtracting 1: with a count of 2 this
    // loads "scene2", where InitRoom would load "scene1". The blocker is already lowered, and the
    // progress follows a moment later, once the new room is in place.
    LoadRoom(RoomCount());
    co_await WaitForSeconds(0.1f);
    if (m_decorBtn) m_decorBtn->UpdateProgress(false);
}

void MainControl::UnLockNextRoom(const EventPayload&) {
    if (m_touchPanel2) m_touchPanel2->SetActive(true);
    AudioManger::getInstance().PlaySound("unlock-area");
    Open("Particals/cardHide");
    StartCoroutine(UnlockNextRoomAfter());
}

// Closes the view by sending the event instead of calling DecorEnd, so other listeners hear it
// too. The lambda captures nothing and reaches DecorEnd through the bus, where only a subscribed
// control answers.
void MainControl::UpdateDecorComplete(const EventPayload&) {
    DebugMgr::Log("decor complete!!!");
    DecorBegin();
    // The room replays its objects and ends with "decor_end".
    Invoke([] { EventManager::Instance().TriggerEvent(EventTag::decor_end); }, 0.5f);
}

void MainControl::ChangeChamption(const EventPayload&) {
    InitChampion();
}

Routine MainControl::AreaCompletedAfter() {
    co_await WaitForSeconds(0.3f);
    if (m_touchPanel2) m_touchPanel2->SetActive(false);
    Open("decor/AreaCompleted");
}

void MainControl::AreaCompleted(const EventPayload&) {
    // The blocker covers the 0.3 seconds until AreaCompletedAfter lowers it and opens the screen,
    // so nothing else can be tapped open in between.
    if (m_touchPanel2) m_touchPanel2->SetActive(true);
    StartCoroutine(AreaCompletedAfter());
}

// --- after a won level ---

int MainControl::UnlockIndex(int level) {
    // A negative result means that no booster unlocks at this level; CompleteAction tests for 0 or
    // more.
    return GameControl::ToolUnlockingAt(level);
}

void MainControl::BlockerOff() {
    if (m_touchPanel) m_touchPanel->SetActive(false);
}

// The first stage after a win: the earnings fly, then come guides, banner and booster gift, and
// last the hand-over to the book, the pass or the end. The level is copied after the first wait
// and used throughout, so all stages judge the same level.
Routine MainControl::CompleteAction() {
    co_await WaitForEndOfFrame();
    const int level = Global::curLevel;
    if (Global::coinNum > 0) {
        if (m_touchPanel) m_touchPanel->SetActive(true);
        StartCoroutine(FlyCoin(Global::coinNum, false));
        if (Global::potionNum > 0) FlyPotion();
        // Cleared right after launch, before the first coin lands and sends ChangeCoin, so the
        // amounts are not flown again on the next visit. FlyCoin already has its own copy of the
        // number.
        Global::coinNum = 0;
        Global::potionNum = 0;
        // The first coin needs 0.1 seconds to appear and 1.0 to fly, so 1.2 lets the coin counter
        // change before the next stage begins.
        co_await WaitForSecondsRealtime(1.2f);
    } else if (Global::potionNum > 0) {
        // Potions fly only with coins; without them the counter shows the new total at once, or it
        // would go on holding the won potions back.
        Global::potionNum = 0;
        EventManager::Instance().TriggerEvent(TypedTag::ChangePotion);
    }
    SingleData& single = SaveManager::Instance().GetSingleData();
    if (single.guide_decor_step == 0) {
        co_await WaitForSecondsRealtime(0.4f);
        MainGuide::Instance()->ShowDecorGrade(nullptr, m_decorBtn ? m_decorBtn->gameObject() : nullptr);
    }
    if (level == 10 && single.guide_battle_step == 0) {
        co_await WaitForSecondsRealtime(0.4f);
        MainGuide::Instance()->ShowBattleGrade(nullptr, m_battleBtn ? m_battleBtn->gameObject() : nullptr);
    }
    // Tests for equality, so this line asks for the banner only on the win that brings the player
    // to the configured level, and not at all once ads are removed.
    if (Wallet().curLevel == RemoteConfigData::Instance().ad_banner_lv && !Wallet().removeAds)
        AdmobSDKMono::Instance()->LoadBannerAd();
    if (const int index = UnlockIndex(level); index >= 0) {
        co_await WaitForSecondsRealtime(0.5f);
        GameObject* gift = Resources::Instantiate(UnlockBooster::resourcePath, Global::UIRoot2.Get());
        if (auto* u = gift ? gift->GetComponent<UnlockBooster>() : nullptr) u->InitTool(index);
    }
    // A positive score plays the book scene, and 0 goes straight to the pass. With the event
    // closed or a negative score the sequence ends below. The early return is needed because the
    // called stages lift the blocker and announce the win themselves.
    if (Global::isOpenBooks && Global::bookScore >= 0) {
        if (Global::bookScore > 0)
            StartCoroutine(PlayBookAction());
        else
            VesmarPassAction();
        co_return;
    }
    co_await WaitForSecondsRealtime(0.3f);
    BlockerOff();
    PopMoment(Moment::game_win);
}

// Shows the won books, doubles them if that booster is on, lets them fly into the book panel and
// then starts the pass stage exactly once: through the panel's end action if there is a panel,
// otherwise from the last line.
Routine MainControl::PlayBookAction() {
    co_await WaitForSecondsRealtime(0.6f);
    Global::coinPos = HudPos("coinBar/Image");
    // The event runs: its panel shows, and it is the panel that hands the sequence back.
    if (m_bookPanel) m_bookPanel->SetActive(true);
    // Handles: the pieces may go while the routine waits.
    Ref<GameObject> bigBook(Open("UI/book/BigBook"));
    Ref<GameObject> bookNode(Open("UI/book/bookNode"));
    Ref<GameObject> item(bookNode && bookNode->childCount() > 0 ? bookNode->GetChild(0) : nullptr);
    Ref<Text> itemText(item ? item->GetComponentInChildren<Text>() : nullptr);
    // Looks the image up anew on each use, because the node may have gone during a wait. Do not
    // keep its result across a co_await.
    auto dim = [&bookNode]() -> Image* { return bookNode ? bookNode->GetComponent<Image>() : nullptr; };
    if (itemText) itemText->text = "+" + std::to_string(Global::bookScore);
    if (Image* d = dim()) DOFade(d, 0.8f, 0.2f);
    if (item) Utils::PopScale(item.Get(), 0.1f, 1);
    // Inside the book node the panel is drawn with the node's content, above the dimmed page. It
    // has to move out again before the node is destroyed, or it would be destroyed as its child.
    if (m_bookPanel && bookNode) m_bookPanel->SetParent(bookNode.Get());
    co_await WaitForSecondsRealtime(0.1f);
    AudioManger::getInstance().PlaySound("book1");
    co_await WaitForSecondsRealtime(0.4f);
    if (Global::doubleReward) {
        Ref<GameObject> pai(Open("game_prefabs/doublePai"));
        if (pai) Utils::PopScale(pai.Get(), 0, 1);
        co_await WaitForSecondsRealtime(0.4f);
        if (pai) {
            DOLocalJump(&pai->transform, {50, -50, 0}, 50, 1, 0.6f);
            if (Graphic* g = GraphicOf(pai.Get())) DOFade(g, 0, 0.3f).SetDelay(0.5f);
        }
        co_await WaitForSecondsRealtime(0.6f);
        // Doubles the shared value itself, since the score passed to the panel is read from it
        // later: 5 books show "+5", then "+10", and the panel gets 10.
        Global::bookScore *= 2;
        if (itemText) itemText->text = "+" + std::to_string(Global::bookScore);
        co_await WaitForSecondsRealtime(0.2f);
        co_await WaitForSecondsRealtime(0.4f);
        // By now 1.2 seconds have passed since the jump began, while the fade was over after 0.8,
        // so the icon is already invisible when it goes.
        if (pai) Destroy(pai.Get());
    } else {
        co_await WaitForSecondsRealtime(0.4f);
    }
    AudioManger::getInstance().PlaySound("book3");
    if (Image* d = dim()) DOFade(d, 0, 0.2f).SetDelay(0.2f);
    if (item && m_bookPanel) {
        GameObject* target = m_bookPanel->childCount() > 1 ? m_bookPanel->GetChild(1) : m_bookPanel;
        // The flight takes 0.7 seconds, which is the sum of the two waits below, 0.2 and 0.5, so
        // the item is taken away as it lands. Changing one of these times means changing the
        // others.
        DOJump(&item->transform, target->transform.position(), -2, 1, 0.7f);
        DOScale(&item->transform, 0.54f, 0.7f);
    }
    co_await WaitForSecondsRealtime(0.2f);
    if (bigBook) Destroy(bigBook.Get());
    co_await WaitForSecondsRealtime(0.5f);
    // The place is read before the item is destroyed; if the item has already gone, the bookmark
    // appears at the level button instead.
    const Vec3 at = item ? item->transform.position() : Global::startBtnPos;
    if (item) Destroy(item.Get());
    AudioManger::getInstance().PlaySound("book2");
    if (m_canvasRoot)
        if (GameObject* mark = Resources::Instantiate("UI/book/BookMark", m_canvasRoot))
            mark->transform.SetPosition(at);
    auto* panel = m_bookPanel ? m_bookPanel->GetComponent<BookPanel>() : nullptr;
    const int score = Global::bookScore;
    // Taken and cleared in one step, so coming back to the home screen does not play the same
    // score again.
    Global::bookScore = 0;
    if (panel) {
        panel->btnPos = m_startBtn ? m_startBtn->transform().position() : Vec3{};
        Ref<MainControl> self(this);
        // Set before SetScore, so the panel already knows whom to call however soon it finishes.
        // The handle turns the call into nothing if the home screen has been left.
        panel->m_endAction = [self] {
            if (MainControl* c = self.Get()) c->VesmarPassAction();
        };
        panel->SetScore(score);
    }
    co_await WaitForSecondsRealtime(0.6f);
    // The order of these two lines matters: the panel returns to the page first and only then does
    // its temporary parent go.
    if (m_bookPanel && m_mainPage) m_bookPanel->SetParent(m_mainPage);
    if (bookNode) Destroy(bookNode.Get());
    // Without a panel to hand the sequence back, it goes on from here.
    if (!panel) VesmarPassAction();
}

// Ends the sequence by opening the start screen with the streak at 1. It does not announce
// game_win, so the start screen comes in place of the pop-ups of that moment.
Routine MainControl::WinStreakStart() {
    co_await WaitForSecondsRealtime(0.6f);
    BlockerOff();
    SaveManager::Instance().GetSingleData().winCount = 1;
    Open("UI/layer/StartLayer");
}

void MainControl::VesmarPassAction() {
    const int level = Global::curLevel;
    const GameConfig& config = GameConfig::Instance();
    // Tested for equality and before the pass, so at exactly this level the streak introduction
    // wins even if the pass is already open.
    if (level == config.OpenWinLevel) {
        StartCoroutine(WinStreakStart());
    } else if (level >= config.OpenVesmarPass) {
        StartCoroutine(PlayAddVesmarPassCount());
    } else {
        BlockerOff();
        PopMoment(Moment::game_win);
    }
}

// Flies one crown for each point earned, with a candy and a champion icon beside it where those
// events run, then has the progress added. With no points it only waits briefly and goes on to the
// end.
Routine MainControl::PlayAddVesmarPassCount() {
    co_await WaitForSecondsRealtime(0.4f);
    VesmarData& pass = SaveManager::Instance().GetVesmarData();
    GameProgress& progress = SaveManager::Instance().GetGameProgress();
    int count = pass.getExp;
    if (count <= 0) {
        co_await WaitForSecondsRealtime(0.2f);
    } else {
        if (Global::doubleReward) {
            count *= 2;
            // Written back as well as used here, so code that reads getExp later finds the doubled
            // number: 3 points become 6 flights and 6 in the record.
            pass.getExp = count;
            DebugMgr::Log("jifen double" + std::to_string(count));
        }
        // Decided once before the loop, so the candies flown and the progress added below cannot
        // disagree if the event closes in between. The reward index must still be 0, 1 or 2.
        const bool candy = progress.carnie_open && progress.carnie_reward_index <= 2;
        const bool champion = Wallet().isChampion;
        // One flight: from a random spot near `holder` into it, a burst where it lands, then gone.
        auto fly = [](const char* path, GameObject* holder, GameObject* burstParent, Vec3 burstAt, float x0,
                      float x1, std::function<void()> end) {
            if (!holder) return;
            GameObject* g = Resources::Instantiate(path, holder);
            if (!g) return;
            g->transform.SetLocalPosition({Random::Range(x0, x1), Random::Range(-50.0f, 0.0f), 0});
            Graphic* pic = GraphicOf(g);
            SetAlpha(pic, 0);
            if (pic) DOFade(pic, 1, 0.4f);
            Ref<GameObject> ref(g);
            Ref<GameObject> burst(burstParent);
            // Position and target are local to the holder, so the icon ends on it even if the
            // holder moves. It lands after 0.3 plus 0.7 seconds, just when the fade-out below
            // begins.
            DOLocalJump(&g->transform, {0, 0, 0}, 80, 1, 0.7f).SetDelay(0.3f).OnComplete([burst, burstAt] {
                if (GameObject* p = burst.Get())
                    if (GameObject* fx = Resources::Instantiate(WidgetTemplates::CoinCollect, p))
                        fx->transform.SetLocalPosition(burstAt);
            });
            if (pic)
                DOFade(pic, 0, 0.1f).SetDelay(1.0f).OnComplete([ref, end] {
                    AudioManger::getInstance().PlaySound("vesmar2");
                    // The icon is removed before the end action runs, so a listener called from
                    // there no longer depends on it.
                    if (GameObject* o = ref.Get()) Destroy(o);
                    if (end) end();
                });
        };
        // The children are fetched again on each turn because the panels can change during the
        // wait. Icons for the right panel start at negative x and those for the left at positive
        // x, so both come from the middle of the screen.
        for (int i = 0; i < count; ++i) {
            GameObject* circle =
                m_rightPanel && m_rightPanel->childCount() > 0 ? m_rightPanel->GetChild(0) : nullptr;
            fly("UI/vesmarpass/icon_crown", circle, m_rightPanel, {0, -50, 0}, -140, -90, nullptr);
            if (candy && m_leftPanel && m_leftPanel->childCount() > 1) {
                GameObject* spy = m_leftPanel->GetChild(1);
                // The burst is placed under the panel and not under the button, so it needs the
                // button's position within the panel. Each landed candy sends get_carnie_lv once.
                fly("UI/pack/icon_candy", spy, m_leftPanel, spy->transform.localPosition(), 90, 140,
                    [] { EventManager::Instance().TriggerEvent(EventTag::get_carnie_lv); });
            }
            if (champion && m_leftPanel && m_leftPanel->childCount() > 0) {
                GameObject* champ = m_leftPanel->GetChild(0);
                fly("UI/champion/Image", champ, m_leftPanel, champ->transform.localPosition(), 90, 140,
                    nullptr);
            }
            AudioManger::getInstance().PlaySound("vesmar1");
            co_await WaitForSecondsRealtime(0.2f);
        }
        if (candy) {
            // Adds the whole count in one go, doubled if it was doubled above, and saves it after
            // the last icon has been launched.
            progress.carnie_progress_lv += count;
            SaveManager::Instance().SaveGameData();
        }
        co_await WaitForSecondsRealtime(0.2f);
        // Sent 0.4 seconds after the last launch. The waits that follow bring the total to 1.6,
        // longer than the 1.1 seconds of a flight, so the blocker stays up until the icons have
        // gone.
        EventManager::Instance().TriggerEvent(EventTag::AddProgress);
        co_await WaitForSecondsRealtime(1.0f);
        co_await WaitForSecondsRealtime(0.2f);
    }
    BlockerOff();
    // Queues the rating request, if one is due, before the moment is announced.
    ShowRateLayer();
    PopMoment(Moment::game_win);
}

bool MainControl::RateDue(int level) {
    // Up to 299 this is true at 21, 61, 101 and so on to 261; from 301 on at 301, 351, 401. Levels
    // 1 and 300 fall in neither range.
    if (level >= 2 && level <= 299) return level % 40 == 21;
    if (level >= 301) return level % 50 == 1;
    return false;
}

void MainControl::ShowRateLayer() {
    // Once the "rate" key exists, whatever its value, the request is no longer queued.
    if (Prefs::HasKey("rate")) return;
    if (RateDue(Global::curLevel)) UIPopManager::Instance()->AddPopList(Pop::Rate);
}

// --- fly-ins ---

Routine MainControl::FlyCoin(int num, bool showTxt) {
    // Purely visual: num only feeds the text, and the wallet is not touched. Ten coins fly
    // whatever the amount, and the counter is told to refresh when the first one lands.
    GameObject* parent = Global::UIRoot.Get();
    if (!parent) co_return;
    const Vec3 target = HudPos("coinBar/Image");
    AudioManger::getInstance().PlaySound("coin_appear");
    if (showTxt && num > 0) {
        if (GameObject* t = Resources::Instantiate(WidgetTemplates::CoinText, parent)) {
            t->transform.SetLocalPosition({0, -120, 0});
            t->transform.SetLocalScale({0.5f, 0.5f, 0.5f});
            Text* text = t->GetComponentInChildren<Text>();
            if (text) {
                text->text = "+" + std::to_string(num);
                text->color.a = 0;
                DOFade(text, 1, 0.5f);
                // Timed against the 1.5-second rise below: the text fades in over the first 0.5
                // and out from 1.0 to 1.5, so it is invisible when the rise ends and removes it.
                DOFade(text, 0, 0.5f).SetDelay(1.0f);
            }
            DOScale(&t->transform, 1.0f, 0.4f);
            Ref<GameObject> ref(t);
            DOLocalMoveY(&t->transform, 40, 1.5f).OnComplete([ref] {
                if (GameObject* o = ref.Get()) Destroy(o);
            });
        }
    }
    for (int i = 0; i < 10; ++i) {
        // The root is read again for each coin, because the loop waits between them and the scene
        // may have changed by then.
        GameObject* coin = Resources::Instantiate(WidgetTemplates::Coin, Global::UIRoot.Get());
        if (coin) {
            coin->transform.SetLocalPosition(
                {Random::Range(-40.0f, 40.0f), Random::Range(-120.0f, -80.0f), 0});
            Graphic* pic = GraphicOf(coin);
            SetAlpha(pic, 0);
            Ref<GameObject> ref(coin);
            auto seq = Sequence();
            if (pic) seq.Append(DOFade(pic, 1, 0.1f));
            seq.Append(DOMove(&coin->transform, target, 1.0f).SetEase(Ease::InBack));
            // Joined to the flight with a delay of 0.5, so the coin shrinks during the second half
            // and both end together.
            seq.Join(DOScale(&coin->transform, 0.8f, 0.5f).SetDelay(0.5f));
            seq.AppendCallback([i, target] {
                // Coins 0, 3, 6 and 9 make a burst, which keeps the effects from piling up. Only
                // coin 0 sends ChangeCoin, so the counter refreshes once.
                if (i % 3 == 0)
                    if (GameObject* fx =
                            Resources::Instantiate(WidgetTemplates::CoinCollect, Global::UIRoot.Get()))
                        fx->transform.SetPosition(target);
                if (i == 0) EventManager::Instance().TriggerEvent(TypedTag::ChangeCoin);
            });
            if (pic) seq.Append(DOFade(pic, 0, 0.1f));
            seq.AppendCallback([ref] {
                if (GameObject* o = ref.Get()) Destroy(o);
            });
            seq.SetTarget(coin);
        }
        co_await WaitForSeconds(0.05f);
    }
}

void MainControl::FlyPotion(const EventPayload&) {
    GameObject* parent = Global::UIRoot.Get();
    if (!parent) return;
    // Uses the position stored by EnterComplete, so this must not run before the HUD has been
    // measured.
    const Vec3 target = Global::potionPos;
    for (int i = 0; i < 8; ++i) {
        GameObject* potion = Resources::Instantiate("game_prefabs/potion", parent);
        if (!potion) return;
        potion->transform.SetLocalPosition({Random::Range(-40.0f, 40.0f), Random::Range(-120.0f, -80.0f), 0});
        Graphic* pic = GraphicOf(potion);
        SetAlpha(pic, 0);
        Ref<GameObject> ref(potion);
        auto seq = Sequence();
        // The stagger is part of each sequence, 0 to 0.35 seconds, so this function returns at
        // once and needs no coroutine, unlike FlyCoin.
        seq.AppendInterval(i * 0.05f);
        if (pic) seq.Append(DOFade(pic, 1, 0.1f));
        seq.Append(DOMove(&potion->transform, target, 1.0f).SetEase(Ease::InBack));
        seq.Join(DOScale(&potion->transform, 0.8f, 0.5f).SetDelay(0.5f));
        seq.AppendCallback([i, target] {
            if (i % 3 == 0)
                if (GameObject* fx =
                        Resources::Instantiate(WidgetTemplates::CoinCollect, Global::UIRoot.Get()))
                    fx->transform.SetPosition(target);
            if (i == 0) EventManager::Instance().TriggerEvent(TypedTag::ChangePotion);
        });
        if (pic) seq.Append(DOFade(pic, 0, 0.1f));
        seq.AppendCallback([ref] {
            if (GameObject* o = ref.Get()) Destroy(o);
        });
        seq.SetTarget(potion);
    }
}

void MainControl::FlyLives(const EventPayload& payload) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // payload is logged and grants nothing.
    const int* n = std::any_cast<int>(&payload);
    if (!n) {
        DebugMgr::LogWarning("FlyLives without a count of lives");
        return;
    }
    // While the scene is being destroyed no new object may be started, so the parent is dropped
    // and the lives go straight to GrantLives below.
    GameObject* parent = gameObject()->IsDestroying() ? nullptr : Global::UIRoot.Get();
    GameObject* obj = parent ? Resources::Instantiate("game_prefabs/livesobj", parent) : nullptr;
    if (!obj) {
        GrantLives(*n);  // nothing to fly: the lives still arrive
        return;
    }
    // Attached and filled before the flight is set up, so from here on the lives are paid out
    // however the icon ends.
    auto* landing = obj->AddComponent<LivesLanding>();
    landing->count = *n;
    if (Text* t = obj->GetComponentInChildren<Text>()) t->text = std::to_string(*n);
    obj->transform.SetLocalPosition({0, -80, 0});
    Utils::PopScale(obj, 0, 1);
    const Vec3 heart = HudPos("lifeBar/heartImage");
    Ref<GameObject> ref(obj);
    Ref<LivesLanding> land(landing);
    auto seq = Sequence();
    seq.AppendInterval(0.4f);
    seq.Append(DOMove(&obj->transform, heart, 1.0f).SetEase(Ease::InBack));
    seq.Join(DOScale(&obj->transform, 0.8f, 0.5f).SetDelay(0.5f));
    if (auto* img = obj->GetComponent<Image>()) seq.Append(DOFade(img, 0, 0.1f));
    // Lands first and destroys afterwards. If the icon goes earlier, its OnDestroy has already
    // landed and both handles are empty here.
    seq.AppendCallback([ref, land] {
        if (LivesLanding* l = land.Get()) l->Land();
        if (GameObject* o = ref.Get()) Destroy(o);
    });
}

// Shows the gain only; the unlimited time itself is not granted here. Minutes below 60 read as
// "45m", longer times as whole hours without the remainder, so 120 gives "2h" and 90 gives "1h".
Routine MainControl::FlyUnlimitLives(int minutes) {
    GameObject* parent = Global::UIRoot.Get();
    GameObject* obj = parent ? Resources::Instantiate("game_prefabs/unlimtLiveObj", parent) : nullptr;
    if (!obj) co_return;
    if (Text* t = obj->GetComponentInChildren<Text>())
        t->text = minutes < 60 ? std::to_string(minutes) + "m" : std::to_string(minutes / 60) + "h";
    obj->transform.SetLocalPosition({0, -80, 0});
    Utils::PopScale(obj, 0, 1.5f);
    Ref<GameObject> ref(obj);
    co_await WaitForSecondsRealtime(0.4f);
    // The raw pointer may be stale after the wait, so it is fetched again from the handle, and an
    // icon on its way out is left alone.
    obj = ref.Get();
    if (!obj || obj->IsDestroying()) co_return;
    const Vec3 heart = HudPos("lifeBar/heartImage");
    auto seq = Sequence();
    seq.Append(DOMove(&obj->transform, heart, 0.8f).SetEase(Ease::InBack));
    seq.Join(DOScale(&obj->transform, 1.0f, 0.4f).SetDelay(0.4f));
    if (auto* group = obj->GetComponent<CanvasGroup>()) seq.Append(DOFade(group, 0, 0.1f));
    seq.AppendCallback([ref] {
        if (GameObject* o = ref.Get()) Destroy(o);
    });
    seq.SetTarget(obj);
}

void MainControl::OnGetReward(const EventPayload& payload) {
    if (gameObject()->IsDestroying()) return;  // the home screen is going: nothing to fly over
    // Accepts the reward by value or behind a shared pointer. An empty pointer or any other type
    // is ignored without a message.
    if (const auto* c = std::any_cast<RewardConfig>(&payload)) {
        StartCoroutine(OnGetRewardEnumertor(*c));
    } else if (const auto* p = std::any_cast<std::shared_ptr<RewardConfig>>(&payload); p && *p) {
        StartCoroutine(OnGetRewardEnumertor(**p));
    }
}

// The reward is taken by value on purpose: the routine keeps its copy across the waits, while the
// event's payload may be gone after the first one. Coins, lives and unlimited lives go one after
// another, and the listed rewards fly together at the end.
Routine MainControl::OnGetRewardEnumertor(RewardConfig c) {
    if (c.coin > 0) {
        StartCoroutine(FlyCoin(c.coin, true));
        co_await WaitForSecondsRealtime(1.5f);
    }
    if (c.lives > 0) {
        // This call also grants the lives when the icon lands. The count has to travel as an int,
        // the only type FlyLives accepts.
        FlyLives(EventPayload(c.lives));
        co_await WaitForSecondsRealtime(0.7f);
    }
    if (c.unlimitLife > 0) {
        StartCoroutine(FlyUnlimitLives(c.unlimitLife));
        co_await WaitForSecondsRealtime(0.7f);
    }
    if (c.list.empty()) co_return;
    GameObject* parent = Global::UIRoot.Get();
    GameObject* layout = parent ? Resources::Instantiate("Reward/rewardPos", parent) : nullptr;
    if (!layout) co_return;
    const int n = int(c.list.size());
    const Vec3 button = m_startBtn ? m_startBtn->transform().position() : Global::startBtnPos;
    for (int i = 0; i < n; ++i) {
        const RewardStep& step = c.list[i];
        if (step.type == RewardType::limitLife) {
            // Timed lives carry their minutes as a negative number, so -30 flies as "30m". They go
            // to the heart and not to the level button, but still use up their index, which leaves
            // their slot empty.
            StartCoroutine(FlyUnlimitLives(-step.num));
            continue;
        }
        GameObject* item = Resources::Instantiate("Reward/rewardItem", parent);
        if (!item) continue;
        // Clamped to the last slot: with eight slots, index 9 lands on slot 7. A layout without
        // children gives -1, and the item then stays where it was created.
        const int slot = std::min(i, layout->childCount() - 1);
        if (slot >= 0) item->transform.SetPosition(layout->GetChild(slot)->transform.position());
        // The reward's own cell shows it by the shared display rule.
        if (auto* cell = item->GetComponent<RewardItem>()) cell->InitStep(std::make_shared<RewardStep>(step));
        Utils::PopScale(item, i * 0.1f, 0.9f);
        Ref<GameObject> ref(item);
        Ref<MainControl> self(this);
        // The delay lets all items pop up before the first one leaves. With three rewards they
        // start after 0.5, 0.6 and 0.7 seconds, while the last pop begins at 0.2.
        DOJump(&item->transform, button, 2, 1, 0.6f)
            .SetDelay(i * 0.1f + n * 0.1f + 0.2f)
            .OnComplete([ref, self, i, button] {
                if (GameObject* o = ref.Get()) Destroy(o);
                if (i % 3 == 0)
                    if (GameObject* fx = Resources::Instantiate("UI/book/RewardIn", Global::UIRoot.Get()))
                        fx->transform.SetPosition(button);
                // Only the reward at index 0 makes the button row bounce, so a long list does not
                // restart that animation with each landing.
                if (i == 0)
                    if (MainControl* m = self.Get()) m->ButtonAction();
            });
    }
    // The slots were only needed for their positions, which the items have copied. The items hang
    // under the root and not under the layout, so their flights go on without it.
    Destroy(layout);
}
