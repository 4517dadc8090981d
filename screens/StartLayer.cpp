/*
 * Runs the screen before a level: it shows the title and goals, lets the player choose start
 * boosters and leaves for the level once a life is spent. Start wires the buttons and fills the
 * goals, then InitTool reads three boosters from the wallet. A choice is kept twice and must
 * change in both places: isUse for the screen, Global::bringBoosts for the level, with
 * Global::bringBoostsFree marking what is not charged. OnPlayEvent and VideoSuccess both end in
 * Leave, after which leaving_ blocks further starts. LoseLayer reuses these parts for its retry.
 */
#include "screens/StartLayer.h"

#include <cmath>
#include <cstdio>

#include "core/AudioManger.h"
#include "core/DebugMgr.h"
#include "core/EventTags.h"
#include "core/GameConfig.h"
#include "core/Global.h"
#include "core/GuideCtrl.h"
#include "core/LifeManager.h"
#include "core/LoadingLayer.h"
#include "core/MapManager.h"
#include "core/PKLoading.h"
#include "core/SaveManager.h"
#include "core/WidgetTemplates.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Timers.h"
#include "engine/ui/Layout.h"
#include "platform/RemoteConfigData.h"
#include "platform/UserEventSdk.h"
#include "platform/VideoButton.h"
#include "screens/FreeBringBooster.h"
#include "screens/StartPaths.h"

using namespace engine;
using MyFramework::DebugMgr;

namespace {

// The goal type that marks a coin level when it comes first. LoseLayer::InitTarget compares with
// the same number written out, so the two must change together.
constexpr int kCoinGoal = 17;

// The row is simply the button's parent, so the template must give each of these buttons a node of
// its own; hiding the row then hides all that surrounds the button.
GameObject* RowOf(Component* c) {
    return c ? c->gameObject()->parent() : nullptr;
}

void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// An index past the end leaves the picture as it is, so a short or empty sprite list does no harm.
void SetSprite(Image* img, const std::vector<std::string>& sprites, size_t i) {
    if (img && i < sprites.size()) img->SetSprite(sprites[i]);
}

// The booster's background image: the button object's own.
Image* ButtonImage(GameObject* button) {
    return button ? button->GetComponent<Image>() : nullptr;
}

}  // namespace

// --- small answers ---

std::string StartLayer::TitleText(bool* battle) {
    // In champion mode the round number takes the level's place, both in the title and in the
    // battle test. Every tenth number is a battle: 20 is one, 23 is not.
    const WalletData& wallet = SaveManager::Instance().GetWalletData();
    const int number = wallet.isChampion ? wallet.championLv : Global::curLevel;
    if (battle) *battle = number % 10 == 0;
    return (wallet.isChampion ? "Round " : "Level ") + std::to_string(number);
}

std::string StartLayer::CountDownText(int seconds) {
    char buf[32];
    // Exactly 3600 still takes the short form and reads 60:00, while 3661 reads 01:01:01. A
    // negative count reads 00:00.
    if (seconds > 3600)
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d", std::max(seconds, 0) / 60, std::max(seconds, 0) % 60);
    return buf;
}

// Counts from unlimitTime in whole seconds: with a continueCount of 600 and 90.7 seconds gone, 510
// are left. However long ago the time ran out, the answer is -1, and callers take anything below 1
// as ended.
int StartLayer::SecondsLeft(const Booster& b) {
    const double since = (Clock::Now() - b.unlimitTime).TotalSeconds();
    // A clock set back before the start counts as no time gone.
    const long long whole = since > 0 ? (long long)std::floor(since) : 0;
    const long long left = (long long)b.continueCount - whole;
    return int(std::clamp<long long>(left, -1, b.continueCount));
}

// Only the first goal is looked at. A level without map data or without goals is not a coin level.
bool StartLayer::IsCoinLevel(int level) {
    auto map = MapManager::Instance().GetMapData(level);
    return map && !map->targets.empty() && map->targets[0].type == kCoinGoal;
}

GameObject* StartLayer::playRow() const {
    return RowOf(playBtn);
}
GameObject* StartLayer::playRow2() const {
    return RowOf(playBtn2);
}
GameObject* StartLayer::videoRow() const {
    return RowOf(videoBtn);
}

// --- creation ---

void StartLayer::SetUpPlayRows() {
    // Each call adds the play listeners again, so it belongs in one place per screen: Start here,
    // and LoseLayer::Start for the lose screen.
    if (playBtn) playBtn->onClick.AddListener(this, &StartLayer::OnPlayEvent);
    // The comparison is strict: were free_bring_lv 20, level 20 would have no offer and level 21
    // would. With the offer, a plain and a video start stand side by side; without it there is the
    // single play row.
    const bool offer = RemoteConfigData::Instance().free_bring_lv < Global::curLevel &&
                       !SaveManager::Instance().GetWalletData().removeAds &&
                       // A coin level has no free-pieces offer: its widget would stand alone.
                       !IsCoinLevel(Global::curLevel);
    if (!offer) {
        ShowPlayRowOnly();
        return;
    }
    AddFreeBringBooster();
    SetActive(playRow(), false);
    SetActive(playRow2(), true);
    SetActive(videoRow(), true);
    if (videoBtn) {
        // The video can finish after the screen is gone, so the action checks the Ref before it
        // calls back.
        videoBtn->AddCompleteAction([ref = Ref<StartLayer>(this)] {
            if (StartLayer* s = ref.Get()) s->VideoSuccess();
        });
        if (auto* b = videoBtn->GetComponent<Button>()) {
            // Listeners already on the button are dropped, so that a press goes through
            // OnVideoEvent, which checks the lives before it starts the video.
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener(this, &StartLayer::OnVideoEvent);
        }
    }
    if (playBtn2) playBtn2->onClick.AddListener(this, &StartLayer::OnPlayEvent);
}

void StartLayer::ShowPlayRowOnly() {
    SetActive(playRow(), true);
    SetActive(playRow2(), false);
    SetActive(videoRow(), false);
}

void StartLayer::SetTitle() {
    bool battle = false;
    const std::string title = TitleText(&battle);
    if (lvTxt) lvTxt->text = title;
    // Only sets the flag and never clears it, so a battle mark made earlier, as in
    // LoseLayer::Start, is kept.
    if (battle) isPk = true;
}

void StartLayer::Start() {
    if (closeBtn)
        closeBtn->onClick.AddListener([ref = Ref<StartLayer>(this)] {
            if (StartLayer* s = ref.Get()) s->OnCloseEvent();
        });
    SetUpPlayRows();
    SetTitle();
    doreenObj = gameObject()->Find("bg/DoreenGift");
    const SingleData& single = SaveManager::Instance().GetSingleData();
    const int openWin = GameConfig::Instance().OpenWinLevel;
    // On an ordinary level before the win streak is open, the goals show and the gift is hidden.
    // In the other cases the panels stay as the template made them.
    if (!isPk && (Global::curLevel < openWin || !single.winStreakOpen)) {
        SetActive(gameObject()->Find("bg/targets"), true);
        SetActive(doreenObj, false);
    } else if (Global::curLevel == openWin && single.winStreakOpen && !Prefs::HasKey(kWinStreakPref)) {
        // The mark is written before the delay, so the tip counts as shown even if the screen
        // closes within those 0.3 seconds.
        Prefs::SetInt(kWinStreakPref, 1);
        DelayedCall(
            0.3f, [this] { GuideTipWinStreak(); }, this);
    }
    // InitTarget returns at once for a battle, so it must follow SetTitle, which may set isPk. It
    // also comes after the play rows and panels are set, because a coin level overrides them.
    InitTarget();
    InitTool();
    InitSkyRace();
}

void StartLayer::OnDestroy() {
    // Only a screen that got as far as InitTool has listeners to take back.
    if (listening_) {
        EventManager& bus = EventManager::Instance();
        bus.RemoveEventListener(EventTag::BuyToolAction, this, &StartLayer::BuyToolAction);
        bus.RemoveEventListener(EventTag::ChangeCoin, this, &StartLayer::OnChangeCoin);
        listening_ = false;
    }
    // The booster row lifted above the tip's mask is not under the screen any more.
    if (GameObject* row = toolRowAway_.Get()) Destroy(row);
}

void StartLayer::InitSkyRace() {
    // The sky race has no weekly window that opens in this game, so its banner never shows here.
}

void StartLayer::AddFreeBringBooster() {
    GameObject* body = bg.Get();
    if (!body) return;
    Vec3 p = body->transform.localPosition();
    // Added to the present height, so a second call would raise the body by another 100.
    body->transform.SetLocalPosition({p.x, p.y + 100, p.z});
    GameObject* widget = Resources::Instantiate(StartPaths::FreeBringBooster3, body);
    if (!widget) return;
    if (GameObject* row = videoRow()) widget->transform.SetLocalPosition(row->transform.localPosition());
    freeBring_ = widget;
    SingleData& single = SaveManager::Instance().GetSingleData();
    // The explanation opens by itself just once. The flag is saved before it opens, so closing the
    // game at that point does not bring it back.
    if (!single.firstVideoBoost) {
        single.firstVideoBoost = true;
        SaveManager::Instance().SaveGameData();
        if (auto* f = widget->GetComponent<FreeBringBooster>()) f->OnInfoEvent();
    }
}

// Fills the boxes the template provides instead of making icons as LoseLayer does. Boxes beyond
// the goal count are hidden, and goals beyond the box count are only logged.
void StartLayer::InitTarget() {
    if (isPk) return;
    auto map = MapManager::Instance().GetMapData(Global::curLevel);
    if (!map) return;
    const int count = int(map->targets.size());
    const float iconScale = count == 1 ? 1.1f : count == 2 ? 1.05f : 1.0f;
    for (size_t i = 0; i < m_targetBox.size(); ++i) {
        Image* icon = m_targetBox[i];
        if (!icon) continue;
        const bool used = int(i) < count;
        icon->gameObject()->SetActive(used);
        if (!used) continue;
        icon->SetSprite("target/" + std::to_string(map->targets[i].type));
        icon->transform().SetLocalScale(Vec3{iconScale, iconScale, iconScale});
        if (i < m_targetText.size() && m_targetText[i])
            m_targetText[i]->text = std::to_string(map->targets[i].num);
    }
    if (count > int(m_targetBox.size()))
        DebugMgr::LogWarning("StartLayer: level " + std::to_string(Global::curLevel) + " has " +
                             std::to_string(count) + " goals, the screen shows " +
                             std::to_string(m_targetBox.size()));
    // The gap shrinks as goals are added: 60 - 15 * 2 = 30 for two goals and 0 for four.
    if (GameObject* grid =
            !m_targetBox.empty() && m_targetBox[0] ? m_targetBox[0]->gameObject()->parent() : nullptr)
        if (auto* layout = grid->GetComponent<GridLayoutGroup>())
            layout->spacing = {60.0f - 15.0f * count, 0};

    // A coin level keeps only its play button. This comes last so that it overrides the goal panel
    // Start may just have switched on.
    if (count > 0 && map->targets[0].type == kCoinGoal) {
        SetActive(gameObject()->Find("bg/targets"), false);
        SetActive(doreenObj, false);
        SetActive(gameObject()->Find("bg/tools"), false);
        if (GameObject* body = bg.Get(); body && body->childCount() > 0)
            if (auto* img = body->GetChild(0)->GetComponent<Image>(); img && !coinBgSpr.empty())
                img->SetSprite(coinBgSpr);
        ShowPlayRowOnly();
    }
}

// --- the start boosters ---

void StartLayer::InitTool() {
    // The order of the steps matters. The gift is added before the counts are read, the parts of
    // all three buttons are found before their state is drawn, and the unlimited times are settled
    // before the last loop, which chooses boosters by them.
    EventManager& bus = EventManager::Instance();
    // Keeps a second call from registering the same listeners twice.
    if (!listening_) {
        bus.AddEventListener(EventTag::BuyToolAction, this, &StartLayer::BuyToolAction);
        bus.AddEventListener(EventTag::ChangeCoin, this, &StartLayer::OnChangeCoin);
        listening_ = true;
    }
    SaveManager& save = SaveManager::Instance();
    // The stored mark keeps a replay of this level from giving the boosters again.
    if (Global::curLevel == kGiftLevel && !Prefs::HasKey(kGiftPref)) {
        Prefs::SetInt(kGiftPref, 1);
        for (int type : {1, 2, 3}) save.AddTool(type, kGiftCount);
        save.SaveGameData();
        DelayedCall(
            0.3f, [this] { GuideTip(); }, this);
    }
    WalletData& wallet = save.GetWalletData();
    for (int type : {1, 2, 3}) save.GetTool(type);  // an old save may lack a slot
    // These point to the wallet's own boosters, so clearing isUnlimit or setting isUnLock below
    // changes the wallet itself.
    boosters = {wallet.tool_bring_1, wallet.tool_bring_2, wallet.tool_bring_3};
    isUse = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        GameObject* button = toolBgs[size_t(i)];
        if (!button) continue;
        // Parts are found by name below the button. A part that is not there leaves its entry
        // unset, and the code that uses it checks for that.
        auto find = [button](const char* path) { return button->Find(path); };
        if (GameObject* g = find("icon")) toolIcon[size_t(i)] = g->GetComponent<Image>();
        if (GameObject* g = find("dot")) toolAdd[size_t(i)] = g->GetComponent<Image>();
        if (GameObject* g = find("dot/num")) toolText[size_t(i)] = g->GetComponent<Text>();
        toolUnlimitBgs[size_t(i)] = find("limitBg");
        if (GameObject* g = find("limitBg/Text")) toolUnlimitTexts[size_t(i)] = g->GetComponent<Text>();
    }
    for (int i = 0; i < 3; ++i) {
        Booster& b = *boosters[size_t(i)];
        // Clears the choice made for the level before, which would otherwise be carried into this
        // one.
        Global::bringBoosts[size_t(i)] = false;
        Global::bringBoostsFree[size_t(i)] = false;
        if (GameObject* button = toolBgs[size_t(i)])
            if (auto* btn = button->GetComponent<Button>())
                btn->onClick.AddListener([ref = Ref<StartLayer>(this), i] {
                    if (StartLayer* s = ref.Get()) s->OnToolClick(i);
                });
        // The level only unlocks and never locks again, so a booster that is already open stays
        // open on a lower level.
        if (Global::curLevel >= kUnlockLevel[size_t(i)]) b.isUnLock = true;
        SetActive(toolUnlimitBgs[size_t(i)], false);
        if (b.isUnlimit && b.isUnLock) {
            unlimitSeconds[size_t(i)] = SecondsLeft(b);
            // Less than a second left counts as over, and the booster goes back to its counted
            // stock.
            if (unlimitSeconds[size_t(i)] < 1) {
                b.isUnlimit = false;
            } else {
                SetActive(toolUnlimitBgs[size_t(i)], true);
                if (Text* t = toolUnlimitTexts[size_t(i)]) t->text = CountDownText(unlimitSeconds[size_t(i)]);
                StartTimerOnce();
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        Booster& b = *boosters[size_t(i)];
        Text* count = toolText[size_t(i)];
        if (b.isUnLock) {
            if (b.num < 1) {
                // The sprites in addSp go by state: 0 not chosen, 1 chosen, 2 none left, 3 chosen
                // while unlimited.
                SetSprite(toolAdd[size_t(i)], addSp, 2);
                if (count) count->text.clear();
            } else if (count) {
                count->text = std::to_string(b.num);
            }
            // Chooses an unlimited booster for the player. isUse was cleared above, so this acts
            // as a first press and also marks the booster as free.
            if (b.isUnlimit) OnToolClick(i);
        } else {
            if (GameObject* button = toolBgs[size_t(i)])
                if (auto* btn = button->GetComponent<Button>()) btn->interactable = false;
            SetSprite(toolIcon[size_t(i)], toolLockSp, 0);
            if (count) count->gameObject()->SetActive(false);
            if (toolAdd[size_t(i)]) toolAdd[size_t(i)]->gameObject()->SetActive(false);
        }
    }
}

// One timer serves all three boosters. A second one would take two seconds off the count for each
// second that passes.
void StartLayer::StartTimerOnce() {
    if (startUnlimit) return;
    startUnlimit = true;
    // The first tick comes at once, so the count-down loses a second on opening.
    InvokeRepeating([this] { OnTimer(); }, 0, 1);
}

// Marks the choice on the screen and for the level. It leaves bringBoostsFree alone, which
// OnToolClick sets afterwards for an unlimited booster.
void StartLayer::Select(int i, bool withSound) {
    isUse[size_t(i)] = true;
    if (GameObject* button = toolBgs[size_t(i)]) SetSprite(ButtonImage(button), toolBgSp, 1);
    SetSprite(toolAdd[size_t(i)], addSp, 1);
    if (Text* t = toolText[size_t(i)]) t->gameObject()->SetActive(false);
    Global::bringBoosts[size_t(i)] = true;
    if (withSound) AudioManger::getInstance().PlaySoundAndHit("button");
}

// Serves the player's presses and also the calls from InitTool and OnChangeCoin. A counted booster
// is switched on and off, an unlimited one is only switched on, and one with none left opens the
// shop.
void StartLayer::OnToolClick(int index) {
    if (index < 0 || index > 2 || isPlaying || !boosters[size_t(index)]) return;
    // Using a booster ends the tip. The steps match the tip's own callback: forget the tip and put
    // the booster row back in its place.
    if (GuideCtrl* tip = gradeTip.Get()) {
        Destroy(tip->gameObject());
        gradeTip = nullptr;
        HideActin();
    }
    Booster& b = *boosters[size_t(index)];
    const size_t i = size_t(index);
    if (b.num != 0 || b.isUnlimit) {
        if (!isUse[i]) {
            Select(index, true);
            if (b.isUnlimit) {
                // Must follow Select, which has just set the sprite of an ordinary choice.
                SetSprite(toolAdd[i], addSp, 3);
                if (toolText[i]) toolText[i]->text.clear();
                // Chosen while free: the level places it without charging the wallet.
                Global::bringBoostsFree[i] = true;
            }
        } else if (b.isUnlimit) {
            // An unlimited booster stays chosen.
        } else {
            isUse[i] = false;
            if (GameObject* button = toolBgs[i]) SetSprite(ButtonImage(button), toolBgSp, 0);
            SetSprite(toolAdd[i], addSp, 0);
            // Select only hid the count and did not clear it, so showing it again is enough.
            if (toolText[i]) toolText[i]->gameObject()->SetActive(true);
            Global::bringBoosts[i] = false;
            Global::bringBoostsFree[i] = false;
            AudioManger::getInstance().PlaySound("button");
        }
        return;
    }
    // None left: the booster shop, which comes back here with three more.
    GameObject* shop = Resources::Instantiate(StartPaths::BoosterLayer, gameObject()->parent());
    // The shop is told which booster it is for before this screen is hidden. A purchase comes back
    // through the BuyToolAction event, so nothing is chosen here.
    if (shop) {
        if (initBoosterShop) initBoosterShop(shop, index);
        OpenOver(shop, gameObject());
    }
    AudioManger::getInstance().PlaySound("button");
}

void StartLayer::OnTimer() {
    for (size_t i = 0; i < 3; ++i) {
        if (!boosters[i]) continue;
        Booster& b = *boosters[i];
        // A locked booster's time was never read in; it keeps it until it can be used.
        if (!b.isUnlimit || !b.isUnLock) continue;
        // Counts down the stored seconds and does not ask the clock. OnChangeCoin sets them afresh
        // from SecondsLeft.
        const int left = --unlimitSeconds[i];
        Text* t = toolUnlimitTexts[i];
        if (left <= 0) {
            SetActive(toolUnlimitBgs[i], false);
            if (toolAdd[i]) toolAdd[i]->gameObject()->SetActive(true);
            b.isUnlimit = false;
        } else if (t) {
            t->text = CountDownText(left);
        }
    }
}

void StartLayer::BuyToolAction(const EventPayload& payload) {
    // The pointer form of any_cast gives null when the payload holds no int, so such an event is
    // ignored instead of throwing.
    const int* index = std::any_cast<int>(&payload);
    // The level's tool bar hears the in-level tools (3-6); anything else is not ours.
    if (!index || *index < 0 || *index > 2 || !boosters[size_t(*index)]) return;
    const size_t i = size_t(*index);
    // Sets the choice outright and does not go through OnToolClick, which would take back a
    // booster that was already chosen.
    isUse[i] = true;
    if (GameObject* button = toolBgs[i]) SetSprite(ButtonImage(button), toolBgSp, 1);
    SetSprite(toolAdd[i], addSp, 1);
    if (Text* t = toolText[i]) {
        // Written although it is hidden at once, so that taking the choice back shows the new
        // count.
        t->text = std::to_string(boosters[i]->num);
        t->gameObject()->SetActive(false);
    }
    Global::bringBoosts[i] = true;
    // This booster comes from the stock, so the level has to charge it.
    Global::bringBoostsFree[i] = false;
    AudioManger::getInstance().PlaySound("props_select");
}

// Looks at the unlimited times again when the coins change, so one that began while this screen
// was open gets its count-down and is chosen without a press.
void StartLayer::OnChangeCoin(const EventPayload&) {
    for (int i = 0; i < 3; ++i) {
        if (!boosters[size_t(i)]) continue;
        Booster& b = *boosters[size_t(i)];
        if (!b.isUnlimit || !b.isUnLock) continue;
        unlimitSeconds[size_t(i)] = SecondsLeft(b);
        if (unlimitSeconds[size_t(i)] < 1) {
            b.isUnlimit = false;
            continue;
        }
        SetActive(toolUnlimitBgs[size_t(i)], true);
        OnToolClick(i);
        if (Text* t = toolUnlimitTexts[size_t(i)]) t->text = CountDownText(unlimitSeconds[size_t(i)]);
        // Needed when InitTool found no unlimited booster and so started no timer.
        StartTimerOnce();
    }
}

// --- playing ---

void StartLayer::OpenOver(GameObject* screen, GameObject* opener) {
    // Without a new screen the opener stays visible, so the player is not left with nothing to
    // press. Otherwise the opener is hidden, not destroyed, and kept in preObj for the way back.
    if (!screen) return;
    if (auto* ui = screen->GetComponent<BaseUI>()) ui->preObj = opener;
    if (opener) opener->SetActive(false);
}

bool StartLayer::ComingSoon(GameObject* opener) {
    const WalletData& wallet = SaveManager::Instance().GetWalletData();
    // Tests the level in the wallet and not Global::curLevel. With a MaxLevel of 100, 100 still
    // plays and 101 gets the notice; champion rounds have no such end. On true the caller must
    // stop, as its screen is hidden.
    if (wallet.curLevel <= GameConfig::Instance().MaxLevel || wallet.isChampion) return false;
    OpenOver(Resources::Instantiate(StartPaths::ComingSoon, Global::UIRoot.Get()), opener);
    return true;
}

void StartLayer::Leave(bool battle) {
    // Nothing here resets the flag, so the screen cannot start a level twice. The buttons are
    // switched off as well, so they stop answering while the loading screen comes up.
    leaving_ = true;
    for (Button* b : {playBtn, playBtn2})
        if (b) b->interactable = false;
    if (videoBtn)
        if (auto* b = videoBtn->GetComponent<Button>()) b->interactable = false;
    GameObject* parent = gameObject()->parent();
    if (battle) {
        GameObject* screen = Resources::Instantiate(PKLoading::resourcePath, parent);
        if (auto* pk = screen ? screen->GetComponent<PKLoading>() : nullptr) pk->EnterPKGame();
    } else {
        GameObject* screen = Resources::Instantiate(LoadingLayer::resourcePath, parent);
        if (auto* loading = screen ? screen->GetComponent<LoadingLayer>() : nullptr) loading->EnterGame();
    }
    const BoosterPtr& dbl = SaveManager::Instance().GetWalletData().tool_double_reward;
    Global::doubleReward = dbl && dbl->isUnlimit;  // an old save may have no such booster
}

void StartLayer::OnPlayEvent() {
    if (leaving_) return;
    AudioManger::getInstance().PlaySound("button");
    // Asked before the lives, so that no life is spent when there is no further level to play.
    if (ComingSoon(gameObject())) return;
    LifeManager& lives = LifeManager::Instance();
    if (lives.IsNoEnoughLife()) {
        OpenOver(Resources::Instantiate(StartPaths::MoreLives, gameObject()->parent()), gameObject());
        return;
    }
    lives.UseLife(1);
    Leave(isPk);
    // A plain start ends the run of video starts.
    SaveManager::Instance().GetSingleData().videoWinCount = 0;
    // Saved last, so that the cleared count of video starts is included.
    SaveManager::Instance().SaveGameData();
}

void StartLayer::OnVideoEvent() {
    if (leaving_) return;
    AudioManger::getInstance().PlaySound("button");
    if (ComingSoon(gameObject())) return;
    // Lives are checked before the video, so that nobody watches it and then cannot play. The life
    // itself is spent in VideoSuccess, once the video is complete.
    if (!LifeManager::Instance().IsNoEnoughLife()) {
        if (videoBtn) videoBtn->OnClickEvent();
        return;
    }
    OpenOver(Resources::Instantiate(StartPaths::MoreLives, Global::UIRoot.Get()), gameObject());
}

void StartLayer::VideoSuccess() {
    // A completion that arrives after a plain start would otherwise spend a second life and open a
    // second loading screen.
    if (leaving_) return;
    LifeManager::Instance().UseLife(1);
    const WalletData& wallet = SaveManager::Instance().GetWalletData();
    const int number = wallet.isChampion ? wallet.championLv : Global::curLevel;
    // Works the battle out again by the tenth-number rule of TitleText, from the round in champion
    // mode and from the level otherwise.
    Leave(number % 10 == 0);
    Global::freeBoosts = true;
    SaveManager::Instance().SaveGameData();
    UserEventSdk::Event("video_bringBoosts", "level", Global::curLevel);
}

// --- tips ---

void StartLayer::GuideTip() {
    GameObject* body = bg.Get();
    GameObject* mask = body ? Resources::Instantiate(WidgetTemplates::GuideMaskPanel, body) : nullptr;
    auto* guide = mask ? mask->GetComponent<GuideCtrl>() : nullptr;
    // Without the body, the mask or its component there is no tip, and the booster row stays where
    // it is.
    if (!guide) return;
    gradeTip = guide;
    guide->SetTxt(kGuideTipText, [ref = Ref<StartLayer>(this)] {
        if (StartLayer* s = ref.Get()) {
            s->gradeTip = nullptr;
            s->HideActin();
        }
    });
    guide->Show(true, {0, -318, 0});
    GameObject* row = toolBgs[0] ? toolBgs[0]->parent() : nullptr;
    if (row && Global::UIRoot.Get()) {
        // The old parent is remembered before the move, since HideActin needs it to put the row
        // back. The true argument keeps the row at the same spot on the screen under its new
        // parent.
        toolRowHome_ = row->parent();
        row->SetParent(Global::UIRoot.Get(), true);
        toolRowAway_ = row;
    }
}

void StartLayer::HideActin() {
    GameObject* row = toolRowAway_.Get();
    GameObject* home = toolRowHome_.Get();
    // Cleared before the row is moved, so a second call finds nothing to do and OnDestroy does not
    // destroy a row that is back home.
    toolRowAway_ = nullptr;
    if (row && home) row->SetParent(home, true);
}

// Unlike GuideTip, this leaves the booster row in its place and points at the gift; when the tip
// is done, its callback opens the gift screen.
void StartLayer::GuideTipWinStreak() {
    GameObject* body = bg.Get();
    GameObject* mask = body ? Resources::Instantiate(WidgetTemplates::GuideMaskPanel, body) : nullptr;
    auto* guide = mask ? mask->GetComponent<GuideCtrl>() : nullptr;
    if (!guide) return;
    gradeTip = guide;
    guide->ShowNoFrame([ref = Ref<StartLayer>(this)] {
        if (StartLayer* s = ref.Get()) {
            s->gradeTip = nullptr;
            s->ShowDorrenGift();
        }
    });
    if (doreenObj) {
        Vec3 p = doreenObj->transform.localPosition();
        // Takes the gift's local position as it stands, raised by 10, so it relies on the gift and
        // the mask sharing the body as their parent.
        guide->AddCeilRectAndClick({p.x, p.y + 10}, {580, 240});
    }
    guide->SetJiantou({0, -0.6f, 0});
}

void StartLayer::ShowDorrenGift() {
    AudioManger::getInstance().PlaySound("button");
    // This screen is hidden meanwhile and passed along as the one to return to.
    OpenOver(Resources::Instantiate(StartPaths::DoreenGiftLayer, Global::UIRoot.Get()), gameObject());
}
