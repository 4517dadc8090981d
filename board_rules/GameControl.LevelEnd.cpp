// The end of a level: the end check after each settle, the win (payout, level advance, celebration,
// the leftover moves turned into specials and fired for coins, the win screen) and the moves running
// out (the out-of-moves banner, the revive offer, a revive's moves and bonus specials, the lose
// screen). The screens live above the board: they are made by resource path and reached through
// LevelEndHooks.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/Element.h"
#include "board/GameControl.h"
#include "board_rules/LevelEndHooks.h"
#include "core/ABManager.h"
#include "core/AddStepCtrl.h"
#include "core/AudioManger.h"
#include "core/GameConfig.h"
#include "core/Global.h"
#include "core/LifeManager.h"
#include "core/MapManager.h"
#include "core/SaveManager.h"
#include "core/Utils.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTween.h"
#include "engine/ui/Widgets.h"
#include "platform/SdkTool.h"
#include "platform/TrevakSdk.h"
#include "platform/UserEventSdk.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// Type number of a coin goal, also the name of its picture under "target/". RecordWin tests the
// first goal against it, and ChangeCoinTarget turns the first goal box into the coin counter with
// it.
constexpr int kCoinGoal = 17;

// The scene's music: paused at the end of a level, played again by a revive when music is on.
void PauseMusic() {
    if (engine::AudioSource* music = AudioManger::getInstance().GetMusicSource()) music->Pause();
}
void ResumeMusic() {
    if (!AudioManger::getInstance().isMusic) return;
    if (engine::AudioSource* music = AudioManger::getInstance().GetMusicSource()) music->UnPause();
}

// The screen is made under the shared UI root. A failure is logged and comes back as null, so a
// caller that goes on to use the screen has to test it.
GameObject* MakeScreen(const std::string& path) {
    GameObject* go = engine::Resources::Instantiate(path, Global::UIRoot.Get());
    if (!go) engine::Log::Error("GameControl: the screen \"" + path + "\" could not be made");
    return go;
}

// A call of the board bound to the board's life: a screen that outlives the board calls nothing.
template <class Fn>
std::function<void()> OnBoard(GameControl* gc, Fn fn) {
    // The closure keeps a Ref and resolves it at call time. A raw pointer here would dangle once
    // the board is destroyed while a dialog still holds the callback.
    return [board = Ref<GameControl>(gc), fn] {
        if (GameControl* g = board.Get()) (g->*fn)();
    };
}

// Accepts null and answers false for it. The landing trails of the harvest rely on that, since
// their Ref may resolve to nothing half a second after launch.
bool IsPlain(const Element* e) {
    return e && e->m_kind == 0 && e->m_specialType == SpecialType::No_Clear && !e->m_matching &&
           !e->m_falling;
}

}  // namespace

// --- the end check ---

bool GameControl::CheckGame() {
    // A true result means the end logic has taken over. During a part change the goals and cells
    // are in transition, so they are not judged until NextPart clears the flag.
    if (m_partChanging) return true;
    if (!m_isWin && !CheckWin()) {
        // Running out of moves is not yet a loss: pieces in flight or a clear in progress may
        // still finish a goal. The verdict waits for a later check with all of that at rest.
        if (m_moveNum > 0 || m_flyNum > 0 || m_clearing) return false;
        engine::Log::Info("You Lose!");
        AudioManger::getInstance().PlaySound("ui_fuhuo");
        if (AudioManger::getInstance().isMusic) PauseMusic();
        ShowFuhuoLayer();
        return true;
    }
    // Once the harvest is done, each check with specials on the board fires another round, so
    // specials produced by one round are fired by the next. When none are left the win screen is
    // due.
    if (m_moveNum < 0 || m_harvestDone) {
        if (HasSpecial()) {
            DoHarvest();
            return true;
        }
        if (m_isShow) return true;
        // The win screen opens through the same method as a tap. If a tap comes within the 0.6
        // seconds, it sets m_isShow and this delayed call returns at the guard in
        // OnSkipPanelClick.
        engine::DelayedCall(
            0.6f, [this] { OnSkipPanelClick(); }, this);
        return true;
    }
    // RecordWin sets m_isComplete, so checks made during the celebration and the harvest stop
    // here. Without this the payout and the level advance would be recorded again.
    if (m_isComplete) return true;
    if (isMultiMap) {
        // The next part of a wall level; the board is the part change's until it is built.
        m_partChanging = true;
        // If the coroutine cannot start, nothing else would clear the flag, and each later check
        // would return at the top of this method.
        if (!StartCoroutine(NextPart())) m_partChanging = false;
        return true;
    }
    RecordWin();
    engine::DelayedCall(
        0.8f, [this] { LevelComplete(); }, this);
    return true;
}

engine::Routine GameControl::NextPart() {
    co_await ShowNextMap();
    // The new part's goals are read afresh, and its board settles before input comes back.
    m_isWin = false;
    // The flags must be cleared before FillBox. With m_isWin still set, a following check would
    // skip CheckWin and count the new part as already won.
    m_isFinish = false;
    m_partChanging = false;
    FillBox();
}

// --- the win ---

GameControl::WinPayout GameControl::PayoutFor(int difficulty) {
    // Each difficulty other than 1 and 2 gets the smallest payout. That includes the 0 which
    // RecordWin passes when the level has no map data.
    if (difficulty == 2) return {150, 5, 5};
    if (difficulty == 1) return {100, 3, 3};
    return {30, 1, 1};
}

// Records the win in the save before any celebration is shown. It must run once per level;
// CheckGame and ImmediateWin both test m_isComplete before they call it.
void GameControl::RecordWin() {
    SaveManager& save = SaveManager::Instance();
    WalletData& wallet = save.GetWalletData();
    auto map = MapManager::Instance().GetMapData(Global::curLevel);
    const WinPayout pay = PayoutFor(map ? map->difficulty : 0);
    m_coinNum += pay.coins;
    if (Global::isOpenVesmarPass && Global::curLevel >= GameConfig::Instance().OpenVesmarPass)
        save.GetVesmarData().getExp += pay.passPoints;
    m_multiple = pay.multiple;
    if (wallet.isChampion) wallet.championGet = m_multiple;
    // This assigns rather than adds: on a level whose first goal is the coin goal, the goal's
    // count replaces the sum built so far. The battle bonus comes after it so that it is kept.
    if (!m_collectTargets.empty() && m_collectTargets[0].type == kCoinGoal && !m_targetCounts.empty())
        m_coinNum = m_targetCounts[0];
    if (Global::isBattleGame) m_coinNum += 200;
    TrevakSdk::Instance().SetLevelEndEvent("level_win");
    LifeManager::Instance().AddLife(1);
    // A champion run advances its own level counter and leaves the normal one where it is.
    if (wallet.isChampion)
        wallet.championLv++;
    else
        wallet.curLevel++;
    // The fail count sets how many moves a revive gives, so a win brings the next level back to
    // the basic five.
    save.GetGameProgress().levelFailCount = 0;
    // The payout is in the wallet with the level advance, in one save: a quit from here on keeps both.
    save.AddCoin(m_coinNum);
    // Remembers how much of m_coinNum the wallet already holds. ShowWinLayer pays the difference,
    // so later coins are added without paying these twice.
    m_coinsCredited = m_coinNum;
    save.SaveGameData();
    m_isComplete = true;
    m_isWin = true;
    Global::playNext = true;
}

// Wins without consulting the goals, then follows the normal path from LevelComplete on. A level
// that is already complete is left alone.
void GameControl::ImmediateWin() {
    if (m_isComplete) return;
    RecordWin();
    engine::DelayedCall(
        0.5f, [this] { LevelComplete(); }, this);
}

// The panel is built on first use and reused afterwards. Both celebrations and OnSkipPanelClick
// call this, so it has to work whether or not the panel exists yet.
void GameControl::ShowTouchPanel() {
    if (!TouchPanel) {
        // A panel over the whole board that takes every tap of the end: a tap skips the harvest.
        GameObject* canvas = gameObject()->parent() ? gameObject()->parent() : gameObject();
        GameObject* panel = GameObject::CreateUI("TouchPanel", canvas);
        panel->transform.SetAnchorMin({0, 0});
        panel->transform.SetAnchorMax({1, 1});
        panel->transform.SetSizeDelta({0, 0});
        panel->AddComponent<engine::Image>()->SetAlpha(0);
        panel->AddComponent<engine::Button>()->onClick.AddListener(
            OnBoard(this, &GameControl::OnSkipPanelClick));
        TouchPanel = panel;
    }
    TouchPanel->SetActive(true);
    // Moving the panel to the end first matters for the index used below. If it stood before the
    // dialogs, taking it out would shift them down by one, and inserting at their old index would
    // put it above them.
    TouchPanel->transform.SetAsLastSibling();
    // Above the board, below the dialog roots: the win screen opened over it takes its own taps.
    if (GameObject* dialogs = Global::UIRoot.Get(); dialogs && dialogs->parent() == TouchPanel->parent())
        TouchPanel->SetSiblingIndex(dialogs->siblingIndex());
}

// Starts the celebration, which after two seconds hands over to CelebrationEnd or
// BattleCelebrationEnd. Both of those start the harvest of the leftover moves.
void GameControl::LevelComplete() {
    PauseMusic();
    AudioManger::getInstance().PlaySound("levelcomplete");
    engine::Log::Info("LevelComplete!");
    GameObject* logoParent =
        m_targetRoot && m_targetRoot->parent() ? m_targetRoot->parent()->parent() : nullptr;
    if (Global::isBattleGame) {
        m_logoSpine = engine::Resources::Instantiate("UI/battle/PKWinLayer", logoParent);
        engine::DelayedCall(
            2, [this] { BattleCelebrationEnd(); }, this);
        return;
    }
    ShowTouchPanel();
    // While this is set OnSkipPanelClick returns at once, so a tap during the two seconds of
    // celebration skips nothing. CelebrationEnd clears it.
    m_isShow = true;
    m_logoSpine = engine::Resources::Instantiate("game_prefabs/logoSpine", logoParent);
    StartCoroutine(DoFireWork());
    engine::DelayedCall(
        2, [this] { CelebrationEnd(); }, this);
}

engine::Routine GameControl::DoFireWork() {
    co_await engine::WaitForSeconds(0.8f);
    for (int i = 0; i < 5; ++i) {
        // The root is tested again in each round because the coroutine sleeps between them and the
        // goal bar may be gone by then. The five bursts start at 0.8, 1.1, 1.4, 1.7 and 2.0
        // seconds.
        if (m_targetRoot) {
            if (GameObject* fw =
                    engine::Resources::Instantiate("game_prefabs/FireWork", m_targetRoot.Get())) {
                const int x = engine::Random::Range(-300, 300), y = engine::Random::Range(-300, 300);
                fw->transform.SetLocalPosition({float(x), float(y), 0});
                engine::Destroy(fw, 2);
            }
        }
        co_await engine::WaitForSeconds(0.3f);
    }
}

void GameControl::CelebrationEnd() {
    if (m_logoSpine) m_logoSpine->SetActive(false);
    if (TouchPanel)
        if (auto* image = TouchPanel->GetComponent<engine::Image>()) engine::DOFade(image, 0, 0.2f);
    // The goal box becomes the coin counter before the harvest starts, because CoinFlyAction sends
    // its coins to that box.
    ChangeCoinTarget();
    HarvestTime();
    // Cleared after HarvestTime has been called, yet in time for it: the coroutine first waits 0.2
    // seconds and then reads the flag to decide whether to raise the move counter.
    m_isShow = false;
    // Levels 15, 17, 19 and so on ask for an ad here; level 14 and below do not, nor do even
    // levels.
    if (Global::curLevel > 14 && Global::curLevel % 2 == 1) SdkTool::Instance().ShowInsertAd("");
}

void GameControl::BattleCelebrationEnd() {
    if (m_logoSpine) m_logoSpine->SetActive(false);
    // A battle win shows no touch panel during its celebration, so skipping becomes possible from
    // here on.
    ShowTouchPanel();
    if (auto* image = TouchPanel->GetComponent<engine::Image>()) engine::DOFade(image, 0, 0.2f);
    HarvestTime();
    if (m_targeText[0]) m_targeText[0]->text = std::to_string(m_coinNum);
    if (m_targetBg) m_targetBg->SetActive(true);
    m_isShow = false;
    if (Global::playCount % 2 == 1) SdkTool::Instance().ShowInsertAd("");
    if (m_topBg)
        if (auto* canvas = m_topBg->GetComponent<engine::Canvas>()) engine::Destroy(canvas);
}

// Box 0 is reused for the coins and the other goal boxes are hidden. The tick is hidden as well,
// since it belonged to the finished goal.
void GameControl::ChangeCoinTarget() {
    for (size_t i = 1; i < m_targetBox.size(); ++i)
        if (m_targetBox[i]) m_targetBox[i]->gameObject()->SetActive(false);
    if (!m_targetBox[0]) return;
    m_targetBox[0]->SetSprite("target/" + std::to_string(kCoinGoal));
    if (m_targeText[0]) {
        m_targeText[0]->gameObject()->SetActive(true);
        m_targeText[0]->text = std::to_string(m_coinNum);
    }
    if (GameObject* tick = m_targetBox[0]->gameObject()->Find("Gou")) tick->SetActive(false);
    Utils::PopScale(m_targetBox[0]->gameObject(), 0, 1);
}

// --- the leftover moves ---

void GameControl::TakeEndHold() {
    m_endHolds++;
    m_clearing = true;
}

void GameControl::ReleaseEndHold() {
    // A surplus release is ignored, so the count cannot go below zero and swallow a later hold.
    if (m_endHolds <= 0) return;
    // Another owner's clear (a pass, a closing step still due) keeps the board busy.
    if (--m_endHolds == 0) m_clearing = m_closingsDue > 0;
}

void GameControl::HarvestTime() {
    if (!m_isSkip) StartCoroutine(HarvestTimeTor());
}

// Launches one trail per leftover move, 0.1 seconds apart, each landing 0.5 seconds later to turn
// a plain piece into a random special. About five are in the air at once, which is why
// m_harvestFlying counts them and the firing waits for zero.
engine::Routine GameControl::HarvestTimeTor() {
    co_await engine::WaitForSeconds(0.2f);
    if (!m_isShow && m_moveText && m_moveText->gameObject()->parent()) {
        GameObject* counter = m_moveText->gameObject()->parent();
        // The counter gets its own canvas so that it draws above the end panel. m_moveLayer
        // remembers it, and OnSkipPanelClick removes the canvas again.
        if (!counter->GetComponent<engine::Canvas>()) {
            auto* layer = counter->AddComponent<engine::Canvas>();
            layer->overrideSorting = true;
            layer->sortingOrder = 50;
        }
        m_moveLayer = counter;
    }
    TakeEndHold();
    // The number is fixed before the loop because landings lower m_moveNum while later trails are
    // still being launched. Reading it live would end the loop early.
    const int n = std::max(m_moveNum, 0);
    std::vector<Ref<Element>> list = InitBoxList();
    for (int i = 0; i < n && !m_isSkip; ++i) {
        Element* piece = GetBoxByList(list);
        // Fewer plain pieces than moves: the rest are paid by the win screen.
        if (!piece) break;
        const int r = piece->m_row, c = piece->m_col;
        static constexpr std::array<SpecialType, 4> kInto{SpecialType::Row_Clear, SpecialType::Col_Clear,
                                                          SpecialType::Area_Clear, SpecialType::Fly_Clear};
        const SpecialType type = kInto[size_t(engine::Random::Range(0, 4))];
        GameObject* trail = BoardEffect("Trail_3", m_actionRoot.Get(), GetPoint(r, c));
        if (trail) {
            if (m_moveText) trail->transform.SetPosition(m_moveText->transform().position());
            Utils::SetLiziScale(trail, m_screenScale() * 0.8f);
        }
        AudioManger::getInstance().PlaySound("colorbomb_ray3");
        piece->m_matching = false;
        m_harvestFlying++;
        // The piece and the trail are held as Refs because either may be destroyed during the
        // flight. The cell is captured too, so the landing can tell whether the piece is still
        // where the trail was sent.
        auto land = [this, p = Ref<Element>(piece), r, c, type, t = Ref<GameObject>(trail)] {
            // Counted down before any early return. A landing that left without it would keep the
            // coroutine waiting on m_harvestFlying for good.
            m_harvestFlying--;
            if (GameObject* g = t.Get()) engine::Destroy(g);
            // A move is spent at the conversion and not at the launch. If the player skips or the
            // piece is no longer plain, the move stays in m_moveNum and ShowWinLayer pays a coin
            // for it.
            if (m_isSkip) return;
            Element* e = p.Get();
            if (!IsPlain(e) || ElementAt(r, c) != e) return;
            BuildAction(r, c);
            e->SetSpecial(type);
            m_moveNum--;
            SetMove();
            if (Global::isOpenBooks && Global::curLevel >= GameConfig::Instance().OpenBooksLevel) {
                const bool drone =
                    SaveManager::Instance().GetBookData().taskType == BookData::TaskType::drone;
                if (drone)
                    DroneAction(r, c, 1);
                else
                    BookAction(r, c, 5);
                m_bookScore += drone ? 1 : 5;
                Global::bookScore = m_bookScore;
            }
        };
        engine::DelayedCall(0.5f, land, this);
        if (trail && m_elementRoot) {
            Vec3 to = m_elementRoot->transform.TransformPoint(GetPoint(r, c));
            engine::DOMove(trail, to, 0.5f);
        }
        co_await engine::WaitForSeconds(0.1f);
    }
    co_await engine::WaitForSeconds(1);
    co_await engine::WaitUntil([this] { return m_harvestFlying <= 0; });
    // Released before the skip test so that the hold is given back on both ways out.
    ReleaseEndHold();
    if (m_isSkip) co_return;
    // Must be set before the specials fire: it is what makes CheckGame start further rounds after
    // this one instead of returning at m_isComplete.
    m_harvestDone = true;
    DoHarvest();
}

bool GameControl::HasSpecial() const {
    return GetSpecialNum() > 0;
}

// Counts special pieces of each kind on the board. The number decides whether another harvest
// round runs, and ShowWinLayer pays one coin for each special not fired.
int GameControl::GetSpecialNum() const {
    int n = 0;
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c)
            if (Element* e = ElementAt(r, c); e && e->m_specialType != SpecialType::No_Clear) n++;
    return n;
}

// Marks every special first and then clears once, so they all go off in the same pass. A skip
// stops it, since the unfired specials are paid as coins instead.
void GameControl::DoHarvest() {
    if (m_isSkip) return;
    bool any = false;
    for (int c = Col_InMap() - 1; c >= 0; --c)
        for (int r = 0; r < Row_InMap(); ++r)
            if (Element* e = ElementAt(r, c); e && e->m_specialType != SpecialType::No_Clear) {
                e->m_matching = true;
                any = true;
            }
    if (any) DoClear(true);
}

// Marks a single special, the first found from the last column back and from row 0 up, where
// DoHarvest marks them all. It does nothing before the win is recorded.
void GameControl::SeSpecialMatching() {
    if (!m_isWin || !m_isComplete) return;
    for (int c = Col_InMap() - 1; c >= 0; --c)
        for (int r = 0; r < Row_InMap(); ++r)
            if (Element* e = ElementAt(r, c); e && e->m_specialType != SpecialType::No_Clear) {
                e->m_matching = true;
                return;
            }
}

void GameControl::CoinAction(int r, int c, int num) {
    if (!m_isWin || !m_isComplete || num <= 0) return;
    // The whole amount is counted at once and the flying coins are for show. A skip in the middle
    // of the flight therefore loses nothing.
    m_coinNum += num;
    StartCoroutine(CoinFlyAction(r, c, num));
}

engine::Routine GameControl::CoinFlyAction(int r, int c, int num) {
    for (int i = 0; i < num; ++i) {
        if (!m_targetRoot || !m_elementRoot) co_return;
        if (GameObject* coin = engine::Resources::Instantiate("game_prefabs/coin", m_targetRoot.Get())) {
            const Vec3 from = m_elementRoot->transform.TransformPoint(GetPoint(r, c));
            coin->transform.SetPosition(from);
            coin->transform.SetLocalScale({0.8f, 0.8f, 0.8f});
            engine::DOScale(coin, 1.2f, 0.5f);
            const Vec3 to = m_targetBox[0] ? m_targetBox[0]->transform().position() : from;
            // Mirrors the sideways bend of the path. A coin from rows 0 to 2 swings towards
            // positive x, one from row 3 or beyond towards negative x.
            const float s = r < 3 ? -1.f : 1.f;
            const Vec3 p1 = from + Vec3{-2 * s, -2, 0}, p2 = from + Vec3{-1.5f * s, 2, 0};
            std::vector<Vec3> path;
            // Samples a cubic Bezier curve at t = 0.1 to 1.0. The start is left out because the
            // coin already stands there, and at t = 1 the other three terms vanish, so the last
            // point is exactly the goal box.
            for (int k = 1; k <= 10; ++k) {
                const float t = float(k) / 10, u = 1 - t;
                path.push_back(from * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                               to * (t * t * t));
            }
            auto seq = engine::Sequence();
            seq.Append(engine::DOPath(coin, path, 0.9f).SetEase(engine::Ease::InQuad));
            // Starts at 0.5 seconds, when the growth to 1.2 ends, and lasts 0.4, so the coin
            // reaches its normal size as the 0.9 second path ends.
            seq.Insert(0.5f, engine::DOScale(coin, 1.0f, 0.4f));
            seq.OnComplete([this, g = Ref<GameObject>(coin)] {
                // Shows the current total and not this coin's share, so with several coins in the
                // air the first landing already shows the full sum.
                if (m_targeText[0]) m_targeText[0]->text = std::to_string(m_coinNum);
                if (GameObject* go = g.Get()) engine::Destroy(go);
                AudioManger::getInstance().PlaySound("coin_collect");
            });
        }
        co_await engine::WaitForSeconds(0.1f);
    }
}

// --- the win screen ---

void GameControl::OnSkipPanelClick() {
    engine::Log::Info("OnSkipPanelClick");
    // m_isShow stays set once the win screen is opened, so a second tap or the delayed call from
    // CheckGame cannot open and pay it again.
    if (m_isShow || !m_isComplete) return;
    if (m_targetRoot) m_targetRoot->SetActive(false);
    if (m_actionRoot) m_actionRoot->SetActive(false);
    if (GameObject* counter = m_moveLayer.Get())
        if (auto* layer = counter->GetComponent<engine::Canvas>()) engine::Destroy(layer);
    ShowTouchPanel();
    if (auto* image = TouchPanel->GetComponent<engine::Image>()) image->SetAlpha(0);
    if (m_logoSpine) m_logoSpine->SetActive(false);
    m_isShow = true;
    // Ends the harvest wherever it stands: the launch loop stops, trails in the air convert
    // nothing, and DoHarvest refuses to fire. It is set before ShowWinLayer counts what is left.
    m_isSkip = true;
    ShowWinLayer();
}

// Turns what the harvest did not use into coins and pays what the wallet has not had. With 30
// credited, 12 coins harvested, 4 moves and 2 specials left, the total is 48 and the wallet gets
// 18 more.
void GameControl::ShowWinLayer() {
    if (m_moveNum < 0) m_moveNum = 0;
    m_coinNum = m_moveNum + m_coinNum + GetSpecialNum();
    Global::coinNum = m_coinNum;
    // The factor is at least 1, so a payout multiple that was not set cannot wipe out the score.
    Global::bookScore *= std::max(m_multiple, 1);
    SaveManager& save = SaveManager::Instance();
    // The payout went in with the win; the harvest and the moves and specials left come in now.
    if (m_coinNum > m_coinsCredited) save.AddCoin(m_coinNum - m_coinsCredited);
    m_coinsCredited = m_coinNum;
    save.SaveGameData();
    ClearBringBoosts();
    AudioManger::getInstance().PlaySound("success");
    MakeScreen("UI/layer/WinLayer");
}

// --- out of moves, revive and lose ---

void GameControl::ShowFuhuoLayer() {
    if (m_isShow) return;
    // Input is off from the banner until a revive lands; ReviveBadge turns it on again.
    m_touchEnble = false;
    m_isShow = true;
    MakeScreen("UI/layer/OutOfMove");
    engine::DelayedCall(
        2,
        [this] {
            // Goals finished by a late landing meanwhile: the level is won, not offered a revive.
            if (m_isWin || CheckWin()) {
                // CheckGame needs the flag down: with it up, the later steps of the win would
                // treat a screen as still open.
                m_isShow = false;
                CheckGame();
                return;
            }
            GameObject* screen = MakeScreen("UI/layer/FuhuoLayer");
            if (!screen) return;
            if (LevelEndHooks::fuhuoInit)
                LevelEndHooks::fuhuoInit(screen, OnBoard(this, &GameControl::OnFuhuo),
                                         OnBoard(this, &GameControl::OnFuhuoVideo),
                                         OnBoard(this, &GameControl::OnShowLose));
            else
                engine::Log::Warning("GameControl: the revive offer has no actions to call");
            if (LevelEndHooks::fuhuoSetNum)
                LevelEndHooks::fuhuoSetNum(screen, m_funhuoNum, m_videoNum);
            else
                engine::Log::Warning("GameControl: the revive offer cannot show its price");
        },
        this);
}

// Three fails or fewer give 5 moves. From there 4 fails give 10, 5 give 15, and so on up to 30 at
// 8 fails, where the bonus stops growing.
int GameControl::ReviveMoves(int levelFailCount) {
    return levelFailCount > 3 ? 10 + 5 * std::min(levelFailCount - 4, 4) : 5;
}

// Flies a badge to the move counter and updates the counter when it lands, after 1.12 seconds. The
// caller must set m_moveNum first, because the landing only displays it and may run at once.
void GameControl::ReviveBadge(const char* asset, float up, float settle, float shrink, int picture) {
    TakeEndHold();
    GameObject* badge = engine::Resources::Instantiate(asset, Global::UIRoot.Get());
    auto landed = [this, b = Ref<GameObject>(badge)] {
        SetMove();
        if (GameObject* g = b.Get()) engine::Destroy(g);
        m_touchEnble = true;
        ReleaseEndHold();
    };
    if (!badge) {
        engine::Log::Warning(std::string("GameControl: no badge \"") + asset +
                             "\"; the moves are set at once");
        // Without a badge the same closing steps run immediately. Skipping them would leave the
        // hold taken and the board without input.
        landed();
        return;
    }
    // The badge's picture of the moves given: set by its own control, else one child per picture.
    if (picture > 0) {
        if (auto* ctrl = badge->GetComponent<AddStepCtrl>())
            ctrl->SetStep(picture);
        else if (GameObject* pic = badge->Find("Step" + std::to_string(picture)))
            pic->SetActive(true);
    }
    badge->transform.SetLocalScale({0, 0, 0});
    const Vec3 to = m_moveText ? m_moveText->transform().position() : badge->transform.position();
    auto seq = engine::Sequence();
    seq.Append(engine::DOScale(badge, up, 0.2f));
    seq.Append(engine::DOScale(badge, settle, 0.2f));
    seq.Append(engine::DOJump(badge, to, 1, 1, 0.6f));
    seq.Join(engine::DOScale(badge, shrink, 0.6f));
    seq.AppendInterval(0.12f);
    seq.OnComplete(landed);
}

void GameControl::OnFuhuo() {
    ResumeMusic();
    const int fails = SaveManager::Instance().GetGameProgress().levelFailCount;
    m_moveNum = ReviveMoves(fails);
    m_isShow = false;
    AudioManger::getInstance().PlaySound("ui_step");
    // The picture number follows the steps of ReviveMoves: 4 fails pick picture 1 for 10 moves, 8
    // or more pick picture 5 for 30. Zero leaves the badge as it is, for the basic 5.
    ReviveBadge("game_prefabs/Add5Step", 1, 0.8f, 0.4f, fails > 3 ? std::min(fails - 4, 4) + 1 : 0);
    std::vector<Ref<Element>> list = InitBoxList();
    // The bonus grows with each revive of this kind, from one special at 1 to two at 2 and beyond.
    // The counter stops at 4, so later revives keep giving the last pair.
    switch (m_funhuoNum) {
        case 1:
            BringInCol(list);
            break;
        case 2:
            BringInCol(list);
            BringInBomb(list);
            break;
        case 3:
            BringInColor(list);
            BringInBomb(list);
            break;
        case 4:
            BringInColor(list);
            BringInColor(list);
            break;
        default:
            break;
    }
    if (m_funhuoNum <= 3) m_funhuoNum++;
    m_videoNum++;
}

// The video revive gives three moves whatever the fail count, with no bonus specials, and leaves
// m_funhuoNum alone, so the other revive's bonus does not advance.
void GameControl::OnFuhuoVideo() {
    ResumeMusic();
    m_isShow = false;
    m_moveNum = 3;
    m_videoNum++;
    AudioManger::getInstance().PlaySound("ui_step");
    ReviveBadge("game_prefabs/Add3Step", 1.5f, 1.2f, 0.6f, 0);
}

void GameControl::OnShowLose() {
    SaveManager& save = SaveManager::Instance();
    // Saved at once, so the fail counts towards ReviveMoves even if the game is closed on the lose
    // screen.
    save.GetGameProgress().levelFailCount++;
    save.SaveGameData();
    UserEventSdk::FailLevel(Global::curLevel);
    ClearBringBoosts();
    // The battle and champion lose screens stand in their own folders; until they are registered,
    // those levels end on the plain lose screen.
    const char* own = Global::curLevel % 10 == 0        ? "UI/battle/PKLoseLoad"
                      : save.GetWalletData().isChampion ? "UI/champion/ChampionLose"
                                                        : nullptr;
    if (own && engine::Resources::HasTemplate(own)) {
        MakeScreen(own);
    } else if (GameObject* screen = MakeScreen("UI/layer/LoseLayer")) {
        if (!LevelEndHooks::loseAddDone)
            engine::Log::Warning("GameControl: the lose screen cannot tick goals");
        // Reports the goals in order, ticked when nothing is left to collect. The loop stops at
        // the shorter list, so a goal without a count is not reported.
        for (size_t i = 0; i < m_collectTargets.size() && i < m_targetCounts.size(); ++i)
            if (LevelEndHooks::loseAddDone) LevelEndHooks::loseAddDone(screen, m_targetCounts[i] <= 0);
    }
    AudioManger::getInstance().PlaySound("lose");
}

// --- a board without a move ---

void GameControl::LoseStuckBoard() {
    if (m_isShow || m_isWin) return;
    m_touchEnble = false;
    m_isShow = true;
    OnShowLose();
}

// Recolours the plain movable pieces until the board has no ready match but at least one possible
// move. Only types change while it searches; pictures are redrawn for the accepted deal. It
// returns false with the old types restored when no deal fits.
bool GameControl::DealNewColours() {
    std::vector<Element*> plain;
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r)
            if (CheckNormalBox(r, c) && CheckCanMove(r, c)) plain.push_back(ElementAt(r, c));
    // The level's colours; a level that names none deals the colours on the board.
    std::vector<int> colours;
    for (int t : m_showList2)
        if (t >= 1 && t <= 5 && std::find(colours.begin(), colours.end(), t) == colours.end())
            colours.push_back(t);
    // A single colour could not be dealt without matches, so the colours on the board are added to
    // whatever the level named.
    if (colours.size() < 2)
        for (Element* e : plain)
            if (std::find(colours.begin(), colours.end(), e->m_type) == colours.end())
                colours.push_back(e->m_type);
    if (plain.size() < 3 || colours.size() < 2) return false;
    std::vector<int> old;
    for (Element* e : plain) old.push_back(e->m_type);
    // A colour that would stand third in a line with two of its own is not dealt there.
    auto same = [this](int r, int c, int t) {
        Element* e = InBoard(r, c) ? ElementAt(r, c) : nullptr;
        return e && e->m_kind == 0 && e->m_specialType == SpecialType::No_Clear && e->m_type == t;
    };
    // Tests the three places a piece can take in a line of three, along both directions: at either
    // end or in the middle.
    auto makesRun = [&](int r, int c, int t) {
        return (same(r - 1, c, t) && same(r - 2, c, t)) || (same(r - 1, c, t) && same(r + 1, c, t)) ||
               (same(r + 1, c, t) && same(r + 2, c, t)) || (same(r, c - 1, t) && same(r, c - 2, t)) ||
               (same(r, c - 1, t) && same(r, c + 1, t)) || (same(r, c + 1, t) && same(r, c + 2, t));
    };
    // Where a move can be set up: a plain piece p swapped into the neighbouring cell q, with two more
    // plain pieces in a line with q. Each deal gives one such line a colour and the rest at random.
    struct Line {
        Element *p, *a, *b;
    };
    std::vector<Line> lines;
    auto plainAt = [&](int r, int c) -> Element* {
        Element* e = InBoard(r, c) ? ElementAt(r, c) : nullptr;
        return e && std::find(plain.begin(), plain.end(), e) != plain.end() ? e : nullptr;
    };
    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Offsets from q to the two partners, which make q the end, the middle or the start of the
    // line.
    static constexpr int kPairs[3][2] = {{-2, -1}, {-1, 1}, {1, 2}};
    for (Element* p : plain)
        for (auto [dr, dc] : kSteps) {
            const int qr = p->m_row + dr, qc = p->m_col + dc;
            if (!CheckCanMove(qr, qc)) continue;
            for (auto [u, v] : kPairs)
                for (bool across : {true, false}) {
                    Element* a = across ? plainAt(qr + u, qc) : plainAt(qr, qc + u);
                    Element* b = across ? plainAt(qr + v, qc) : plainAt(qr, qc + v);
                    // p leaves its own cell in the swap, so it cannot also be a partner. For p at
                    // (4,3) and q at (3,3), the vertical pair (2,3) and (4,3) is refused, while
                    // the horizontal pair (3,2) and (3,4) is kept.
                    if (a && b && a != p && b != p) lines.push_back({p, a, b});
                }
        }
    // A bounded number of deals: random ones first, then one per line that can be set up.
    constexpr int kRandomDeals = 16;
    // With 40 lines there are 56 deals; the cap keeps it at 272 at most. With no lines just the 16
    // random deals run, so the pick from an empty list below is not reached.
    const int deals = kRandomDeals + int(std::min<size_t>(lines.size(), 256));
    for (int deal = 0; deal < deals; ++deal) {
        // Zero marks a piece as not dealt yet. Old colours are thus ignored by the run test, and
        // the fill below can tell the prepared line from the rest.
        for (Element* e : plain) e->m_type = 0;
        if (deal >= kRandomDeals) {
            const Line& line = lines[size_t(engine::Random::Range(0, int(lines.size())))];
            const int t = colours[size_t(engine::Random::Range(0, int(colours.size())))];
            line.p->m_type = line.a->m_type = line.b->m_type = t;
        }
        for (Element* e : plain) {
            if (e->m_type != 0) continue;
            const int start = engine::Random::Range(0, int(colours.size()));
            int t = colours[size_t(start)];
            // Steps through the colours from a random start until one makes no run. With 4 colours
            // and start 3 the order is 3, 0, 1, 2. If all fail, it ends back on the start colour
            // and the check below rejects the deal.
            for (size_t k = 0; k < colours.size() && makesRun(e->m_row, e->m_col, t); ++k)
                t = colours[(size_t(start) + k + 1) % colours.size()];
            e->m_type = t;
        }
        // The run test looks at one piece at a time, so the finished board is judged as a whole
        // before it is accepted.
        if (!MatchAll(false) && CheckCanMatch(false)) {
            for (size_t i = 0; i < plain.size(); ++i)
                if (plain[i]->m_type != old[i])
                    plain[i]->InitType(plain[i]->m_row, plain[i]->m_col, plain[i]->m_type);
            AudioManger::getInstance().PlaySound("m_exchange");
            return true;
        }
    }
    // The failed deals changed nothing but m_type, so putting the old values back makes the pieces
    // agree with their pictures again.
    for (size_t i = 0; i < plain.size(); ++i) plain[i]->m_type = old[i];
    return false;
}
