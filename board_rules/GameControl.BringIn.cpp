// Specials brought in rather than matched: the start boosters chosen on the start screen, the free
// pieces of a video start and the win streak's gifts. Each turns a random plain piece into a special
// in place, and the piece counts for its colour goal. The level start places them all in one timed
// routine, in a fixed order; the settle step starts it again while the board had too few plain pieces.
#include <algorithm>
#include <string>
#include <vector>

#include "board/BringInAssets.h"
#include "board/Element.h"
#include "board/GameControl.h"
#include "core/AudioManger.h"
#include "core/GameConfig.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/Timers.h"
#include "engine/Tween.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// From a placement's effect to its special, and how long the effect stays after that.
constexpr float kBringLand = 0.35f;
constexpr float kBringFxAfter = 0.3f;
// A gift's jump to its piece.
constexpr float kGiftJump = 0.7f;
constexpr float kGiftStagger = 0.1f;

// The free pieces of a video start grow with each video start in a row: 1, 2, then 3.
int FreeBoostSize(int videoWinCount) {
    return std::clamp(videoWinCount, 0, 2) + 1;
}

// The win streak that earns gifts now (1 to 3), or 0.
int StreakNow() {
    const SingleData& single = SaveManager::Instance().GetSingleData();
    if (!single.winStreakOpen || single.winCount < 1 || single.winCount > 3) return 0;
    if (Global::curLevel < GameConfig::Instance().OpenWinLevel) return 0;
    return single.winCount;
}

// The wallet pays one of a start booster (RewardType 1-3); the booster's type when one was taken,
// 0 when the slot had none to take (unlimited, or empty: a count never goes below zero).
int PayBooster(int type) {
    // Chosen while its unlimited time ran: the time may have run out since, the choice stays free.
    if (type >= 1 && type <= 3 && Global::bringBoostsFree[size_t(type - 1)]) {
        Global::bringBoostsFree[size_t(type - 1)] = false;
        return 0;
    }
    SaveManager& save = SaveManager::Instance();
    const int before = save.GetTool(type).num;
    save.UseTool(type, 1);
    return save.GetTool(type).num < before ? type : 0;
}

// Where a piece taken for a placement may still become a special.
bool StillPlain(GameControl& gc, Element* e, int r, int c) {
    return e && gc.ElementAt(r, c) == e && e->m_row == r && e->m_col == c && e->m_kind == 0 &&
           !e->m_falling && !e->m_matching && !e->m_coloring;
}

struct BringStep {
    SpecialType type;
    const char* asset;      // of the bundle "effect"
    const char* skeleton;   // in a child of the effect
    const char* animation;  // played once on it
};
constexpr BringStep kRowStep{SpecialType::Row_Clear, "hengshuHeti", "BringInRocketRow", "boosterBringIn"};
constexpr BringStep kBombStep{SpecialType::Area_Clear, "BoomHeti", "BringInBomb", "bringIn"};
constexpr BringStep kColorStep{SpecialType::Color_Clear, "colorSpine", "colorSpine", "BringIn"};

const BringStep& StepFor(SpecialType type) {
    return type == SpecialType::Area_Clear    ? kBombStep
           : type == SpecialType::Color_Clear ? kColorStep
                                              : kRowStep;
}

}  // namespace

// --- candidates ---

std::vector<Ref<Element>> GameControl::InitBoxList() {
    std::vector<Ref<Element>> list;
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r) {
            if (Window_Arr[r][c] != 0 || Roof_Arr[r][c] || JamBg_Arr[r][c]) continue;
            Element* e = ElementAt(r, c);
            if (e && e->m_kind == 0) list.emplace_back(e);
        }
    return list;
}

Element* GameControl::GetBoxByList(std::vector<Ref<Element>>& list) {
    while (!list.empty()) {
        const int i = engine::Random::Range(0, int(list.size()));
        Element* e = list[size_t(i)].Get();
        list.erase(list.begin() + i);
        // A candidate taken earlier in the routine may have gone or changed since.
        if (e && StillPlain(*this, e, e->m_row, e->m_col)) return e;
    }
    return nullptr;
}

// --- one placement ---

void GameControl::BringInCol(std::vector<Ref<Element>>& list) {
    BringIn(list, SpecialType::Row_Clear, 0);
}

void GameControl::BringInBomb(std::vector<Ref<Element>>& list) {
    BringIn(list, SpecialType::Area_Clear, 0);
}

void GameControl::BringInColor(std::vector<Ref<Element>>& list) {
    BringIn(list, SpecialType::Color_Clear, 0);
}

void GameControl::BringIn(std::vector<Ref<Element>>& list, SpecialType type, int paidTool) {
    Element* piece = GetBoxByList(list);
    if (!piece) {
        engine::Log::Warning("GameControl: no plain piece left to bring a special in");
        if (paidTool) {
            SaveManager::Instance().AddTool(paidTool, 1);
            SaveManager::Instance().SaveGameData();
        }
        return;
    }
    const int r = piece->m_row, c = piece->m_col;
    const BringStep& step = StepFor(type);
    if (GameObject* fx = BoardEffect(step.asset, m_actionRoot.Get(), GetPoint(r, c))) {
        if (auto* skel = board::BringInSkeleton(fx, step.skeleton))
            skel->state.SetAnimation(0, step.animation, false);
        fx->transform.SetLocalScale({1.6f, 1.6f, 1.6f});
        engine::DOScale(fx, 1.0f, kBringLand).SetEase(engine::Ease::InQuad);
        engine::Destroy(fx, kBringLand + kBringFxAfter);
    }
    m_bringsInFlight++;
    engine::DelayedCall(
        kBringLand,
        [this, p = Ref<Element>(piece), r, c, type, paidTool] {
            m_bringsInFlight--;
            LandBringIn(p, r, c, type, paidTool);
        },
        this);
}

void GameControl::LandBringIn(const Ref<Element>& piece, int r, int c, SpecialType type, int paidTool) {
    Element* e = piece.Get();
    if (!StillPlain(*this, e, r, c)) {
        // The piece moved, went or changed on the way: nothing is placed and nothing is spent.
        engine::Log::Warning("GameControl: the piece for a brought-in special at (" + std::to_string(r) +
                             ", " + std::to_string(c) + ") is gone");
        if (paidTool) {
            SaveManager::Instance().AddTool(paidTool, 1);
            SaveManager::Instance().SaveGameData();
        }
        return;
    }
    CollectTarget(r, c, e->m_type, 0);
    BuildAction(r, c);
    e->SetSpecial(type);
}

// --- counting ---

int GameControl::BringWantedCount() const {
    int n = 0;
    for (bool chosen : Global::bringBoosts) n += chosen ? 1 : 0;
    if (Global::freeBoosts) n += FreeBoostSize(SaveManager::Instance().GetSingleData().videoWinCount);
    if (int streak = StreakNow()) n += streak + 1;
    return n;
}

bool GameControl::EnoughtCount() {
    bringCount = BringWantedCount();
    return bringCount < int(InitBoxList().size());
}

// --- the level start ---

void GameControl::InitBringTool() {
    // Two routines at once would place and charge everything twice. With nothing to place the
    // routine would only shut input for its first pauses.
    if (m_bringRunning || BringWantedCount() == 0) return;
    m_bringRunning = true;
    if (!StartCoroutine(BringToolRoutine())) m_bringRunning = false;
}

engine::Routine GameControl::BringToolRoutine() {
    m_touchEnble = false;
    co_await engine::WaitForSeconds(0.3f);
    std::vector<Ref<Element>> list = InitBoxList();
    bringCount = BringWantedCount();
    if (bringCount >= int(list.size())) {
        // Too few plain pieces for everything: nothing now, nothing charged; a later settle retries.
        co_await engine::WaitForSeconds(0.2f);
    } else {
        bringCount = 0;
        SaveManager& save = SaveManager::Instance();
        bool boosters = false;
        if (Global::bringBoosts[0]) {
            Global::bringBoosts[0] = false;
            BringIn(list, SpecialType::Row_Clear, PayBooster(int(RewardType::Rocket)));
            boosters = true;
        }
        if (Global::bringBoosts[1]) {
            co_await engine::WaitForSeconds(0.15f);
            Global::bringBoosts[1] = false;
            BringIn(list, SpecialType::Area_Clear, PayBooster(int(RewardType::TNT)));
            boosters = true;
        }
        if (Global::bringBoosts[2]) {
            co_await engine::WaitForSeconds(0.15f);
            Global::bringBoosts[2] = false;
            BringIn(list, SpecialType::Color_Clear, PayBooster(int(RewardType::Lightball)));
            boosters = true;
        }
        if (boosters) save.SaveGameData();
        if (Global::freeBoosts) {
            Global::freeBoosts = false;
            co_await engine::WaitForSeconds(0.3f);
            int& stage = save.GetSingleData().videoWinCount;
            const int size = FreeBoostSize(stage);
            BringInCol(list);
            if (size > 1) BringInBomb(list);
            if (size > 2) BringInColor(list);
            if (stage <= 1) {
                stage = std::max(stage, 0) + 1;
                save.SaveGameData();
            }
        }
        if (int streak = StreakNow()) {
            AudioManger::getInstance().PlaySound("fly2");
            co_await WinStreakGifts(list, streak);
            co_await engine::WaitForSeconds(0.2f);
        }
    }
    // Input comes back once every special has landed, not while the last is on its way.
    co_await engine::WaitUntil([this] { return m_bringsInFlight <= 0; });
    m_bringRunning = false;
    // A credit of the placements finished the goals (or the move that led here spent the last move):
    // the end check that the settle step left to this routine.
    if ((m_isFinish || m_moveNum <= 0) && IsSettled() && CheckGame()) co_return;
    m_touchEnble = true;
}

engine::Routine GameControl::WinStreakGifts(std::vector<Ref<Element>>& list, int streak) {
    const int gifts = streak + 1;
    std::vector<Ref<Element>> pieces;
    for (int k = 0; k < gifts; ++k) pieces.emplace_back(GetBoxByList(list));
    co_await engine::WaitForSeconds(0.3f);

    Ref<GameObject> fx = engine::Resources::Instantiate("UI/dorrengift/win_lv_" + std::to_string(streak),
                                                        Global::UIRoot.Get());
    co_await engine::WaitForSeconds(streak == 1 ? 0.8f : 1.0f);

    // The gifts are the first children of the effect's first child's first child; a cover follows
    // them on the bigger streaks.
    GameObject* row = nullptr;
    if (fx && fx->childCount() > 0 && fx->GetChild(0)->childCount() > 0) row = fx->GetChild(0)->GetChild(0);
    if (!row)
        engine::Log::Error("GameControl: the win streak effect " + std::to_string(streak) +
                           " has no row of gifts");
    std::vector<Ref<GameObject>> giftObjs;
    for (int k = 0; k < gifts; ++k)
        giftObjs.emplace_back(row && k < row->childCount() ? row->GetChild(k) : nullptr);
    Ref<GameObject> cover = streak >= 2 && row && gifts < row->childCount() ? row->GetChild(gifts) : nullptr;
    if (cover) cover->SetActive(true);
    co_await engine::WaitForSeconds(0.4f);

    static constexpr SpecialType kGiftTypes[] = {SpecialType::Row_Clear, SpecialType::Fly_Clear,
                                                 SpecialType::Area_Clear, SpecialType::Color_Clear};
    for (int k = 0; k < gifts; ++k) {
        GameObject* gift = giftObjs[size_t(k)].Get();
        Element* piece = pieces[size_t(k)].Get();
        if (gift) engine::Resources::Instantiate("UI/dorrengift/Trail_tools", gift);
        const float delay = kGiftStagger * float(k);
        if (gift && piece) {
            Vec3 to = piece->transform().position();
            engine::DOJump(gift, to, 2 - 0.5f * to.y, 1, kGiftJump)
                .SetEase(engine::Ease::InSine)
                .SetDelay(delay);
        }
        const int r = piece ? piece->m_row : -1, c = piece ? piece->m_col : -1;
        m_bringsInFlight++;
        // The landing runs on the board's clock, so a gift lost on the way still lets input back.
        engine::DelayedCall(
            delay + kGiftJump,
            [this, p = pieces[size_t(k)], g = giftObjs[size_t(k)], r, c, type = kGiftTypes[k]] {
                m_bringsInFlight--;
                if (g) g->SetActive(false);
                if (r >= 0) LandBringIn(p, r, c, type, 0);
            },
            this);
    }
    co_await engine::WaitForSeconds(1);

    if (cover) cover->SetActive(false);
    AudioManger::getInstance().PlaySound("fly1");
    co_await engine::WaitForSeconds(0.6f);
    if (fx) engine::Destroy(fx.Get());
}

// --- the level end ---

void GameControl::ClearBringBoosts() {
    Global::bringBoosts = {false, false, false};
    Global::bringBoostsFree = {false, false, false};
    Global::freeBoosts = false;
}
