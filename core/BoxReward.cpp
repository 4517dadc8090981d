/*
 * Drives a chest pop-up through two taps. SetReward stores the caller's action, the rewards and
 * the target point and starts the idle animation; the first tap runs OpenRoutine, which lays out
 * the cells, and the second runs ClaimRoutine, which flies them off, calls the action and destroys
 * the pop-up. m_canTouch locks taps while a routine runs, and m_isOpen decides which routine a tap
 * starts. Cells and bursts are placed under Global::UIRoot, so they are not children of the
 * pop-up.
 */
#include "core/BoxReward.h"

#include <memory>

#include "core/AudioManger.h"
#include "core/DebugMgr.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "core/RewardItem.h"
#include "core/Utils.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/ui/UiTween.h"

using namespace engine;
using MyFramework::DebugMgr;

namespace {
// Scales x and y only; z stays 1.
Vec3 Flat(float s) {
    return {s, s, 1};
}

// Returns null when there is no UIRoot or the template gives no object, so callers must check
// before moving the burst.
GameObject* Burst(const char* path, Vec3 local) {
    GameObject* root = Global::UIRoot.Get();
    if (!root) return nullptr;
    GameObject* burst = Resources::Instantiate(path, root);
    if (burst) burst->transform.SetLocalPosition(local);
    return burst;
}
}  // namespace

// Row n - 1 holds the places for n cells: GetPos(2, 3) is (0, 200). Shorter rows are padded with
// zeros, and a count or index out of range gives the origin.
Vec3 BoxReward::GetPos(int i, int n) {
    struct Place {
        float x, y;
    };
    static const Place kPlaces[8][8] = {
        {{0, 120}},
        {{-150, 120}, {150, 120}},
        {{-160, 120}, {160, 120}, {0, 200}},
        {{-170, 140}, {170, 140}, {0, 240}, {0, 60}},
        {{-220, 80}, {220, 80}, {0, 110}, {-160, 220}, {160, 220}},
        {{-220, 50}, {220, 50}, {0, 80}, {-160, 190}, {160, 190}, {0, 240}},
        {{-220, 80}, {220, 80}, {0, 110}, {-160, 220}, {160, 220}, {-100, -40}, {100, -40}},
        {{-220, 80}, {220, 80}, {0, 110}, {-160, 220}, {160, 220}, {0, 270}, {-100, -40}, {100, -40}},
    };
    if (n < 1 || n > 8 || i < 0 || i >= n) return {0, 0, 0};
    const Place& p = kPlaces[n - 1][i];
    return {p.x, p.y, 0};
}

// GetPos(0, 1) is (0, 100). Counts above five give the origin, although the table behind it goes
// up to eight.
Vec3 BoxReward2::GetPos(int i, int n) {
    if (n < 1 || n > 5 || i < 0 || i >= n) return {0, 0, 0};
    Vec3 p = BoxReward::GetPos(i, n);
    return {p.x, p.y - 20, 0};
}

// Only references that are still empty are looked up by child name, so ones set beforehand are
// kept.
void BoxReward::Awake() {
    GameObject* go = gameObject();
    if (!m_skeleton)
        if (GameObject* chest = go->Find("chest")) m_skeleton = chest->GetComponent<SkeletonAnimation>();
    if (!m_idelPartical) m_idelPartical = go->Find("idle");
    if (!m_idelPartical2) m_idelPartical2 = go->Find("idle2");
    if (!m_continueText)
        if (GameObject* prompt = go->Find("prompt")) m_continueText = prompt->GetComponent<Text>();
    if (!m_tilleObj) m_tilleObj = go->Find("title");

    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    // From 9:16 (0.5625) upwards, or with no height, m_scale stays 1 and the parts keep their own
    // scales.
    if (h <= 0 || w / h >= 0.5625f) return;
    m_scale = Utils::NarrowScreenScale();
    if (GameObject* t = m_tilleObj.Get()) t->transform.SetLocalScale(Flat(m_scale));
    if (Text* t = m_continueText.Get()) t->transform().SetLocalScale(Flat(m_scale));
    if (GameObject* p = m_idelPartical2.Get()) p->transform.SetLocalScale(Flat(1.5f * m_scale));
    if (GameObject* p = m_idelPartical.Get()) p->transform.SetLocalScale(Flat(m_scale));
}

// The part both chests share: it stores the call's data and shows the title and prompt, and leaves
// the chest itself to SetReward.
void BoxReward::KeepReward(std::function<void(bool)> action, const BookStep& bookStep, Vec3 pos) {
    m_action = std::move(action);
    if (GameObject* t = m_tilleObj.Get()) t->SetActive(true);
    if (Text* t = m_continueText.Get()) Utils::PopScale(t->gameObject(), 0.2f, 1);
    m_bookStep = bookStep;
    m_startBtnPos = pos;
}

// Kind 2 looks for "UI/boxreward/boxSpine2"; kind 1 or lower keeps the chest already in place.
void BoxReward::SetReward(std::function<void(bool)> action, const BookStep& bookStep, Vec3 pos) {
    KeepReward(std::move(action), bookStep, pos);
    if (m_bookStep.boxKind > 1 && m_skeleton) {
        std::string path = chestPath + std::to_string(m_bookStep.boxKind);
        // A kind without a chest of its own keeps the first chest.
        if (Resources::HasTemplate(path)) {
            GameObject* old = m_skeleton->gameObject();
            Vec3 at = old->transform.position();
            GameObject* chest = Resources::Instantiate(path, gameObject());
            // The old chest goes only once the new one exists, and its world position, read
            // beforehand, is handed on.
            if (chest) {
                Destroy(old);
                chest->transform.SetPosition(at);
                m_skeleton = chest->GetComponentInChildren<SkeletonAnimation>();
            }
        } else {
            DebugMgr::LogWarning("BoxReward: no chest " + path + "; the first chest stands in");
        }
    }
    // Runs after any swap, so a replacement chest gets the same scale and idle animation as the
    // first one.
    if (SkeletonAnimation* chest = m_skeleton.Get()) {
        chest->transform().SetLocalScale(Flat(0.4f * m_scale));
        chest->state.SetAnimation(0, "Lev1Idle", true);
    }
}

void BoxReward2::SetReward(std::function<void(bool)> action, const BookStep& bookStep, Vec3 pos) {
    KeepReward(std::move(action), bookStep, pos);
    // Kind 4 plays "idle1" and later "open1"; the chest is never swapped here, only its animation
    // differs.
    m_kind = m_bookStep.boxKind - 3;
    if (SkeletonAnimation* chest = m_skeleton.Get()) {
        chest->transform().SetLocalScale(Flat(0.33f * m_scale));
        chest->state.SetAnimation(0, "idle" + std::to_string(m_kind), true);
    }
}

// The lock is set before the routine starts. OpenRoutine releases it at its end, but ClaimRoutine
// does not, so further taps cannot claim twice.
void BoxReward::OnPointerClick(PointerEventData&) {
    if (m_canTouch) return;
    m_canTouch = true;
    if (m_isOpen) {
        StartCoroutine(ClaimRoutine());
    } else {
        m_isOpen = true;
        StartCoroutine(OpenRoutine());
    }
}

Routine BoxReward::OpenRoutine() {
    const Style st = style();
    if (SkeletonAnimation* chest = m_skeleton.Get()) chest->state.SetAnimation(0, OpenAnimation(), false);
    if (Text* t = m_continueText.Get()) DOScale(t->gameObject(), 0.0f, 0.2f);
    co_await WaitForSeconds(st.openWait);

    AudioManger::getInstance().PlaySound("chest_open");
    const std::vector<RewardStep>& list = m_bookStep.list;
    int n = int(list.size());
    GameObject* root = Global::UIRoot.Get();
    if (!root) DebugMgr::LogError("BoxReward: no UIRoot in this scene for the reward cells");
    // Without a root no cells are made, but the routine goes on to release the lock, so the pop-up
    // can still be claimed and closed.
    for (int i = 0; root && i < n; ++i) {
        GameObject* cell = Resources::Instantiate(RewardItem::resourcePath, root);
        if (!cell) break;
        cell->transform.SetLocalPosition({0, 0, 0});
        if (auto* item = cell->GetComponent<RewardItem>()) {
            // Each cell gets its own copy of the step, independent of m_bookStep.
            item->InitStep(std::make_shared<RewardStep>(list[size_t(i)]));
            if (list[size_t(i)].num == 1) item->NoStreamer();
        }
        // Cell i sets off 0.05·i seconds after the first, from the centre to its place.
        DOLocalMove(cell, CellPos(i, n), 0.2f).SetDelay(0.05f * float(i));
        Utils::PopScale(cell, 0.05f * float(i), 0.85f * m_scale);
        m_rewardItmes.push_back(cell);
    }
    Burst(openBurstPath, {0, st.burstY, 0});
    if (st.showIdleOnOpen)
        if (GameObject* p = m_idelPartical.Get()) p->SetActive(true);
    // Outlasts the staggered moves: with 4 cells the last starts at 0.15 s and arrives at 0.35 s,
    // and the wait is 0.5 s.
    co_await WaitForSeconds(0.05f * float(n) + 0.3f);

    if (Text* t = m_continueText.Get()) {
        t->text = claimPrompt;
        DOScale(t->gameObject(), m_scale, 0.2f);
    }
    m_canTouch = false;
}

Routine BoxReward::ClaimRoutine() {
    const Style st = style();
    if (auto* back = GetComponent<Image>()) DOFade(back, 0, 0.2f);
    if (GameObject* t = m_tilleObj.Get()) DOScale(t, 0.0f, 0.2f);
    if (Text* t = m_continueText.Get()) DOScale(t->gameObject(), 0.0f, 0.2f);
    if (SkeletonAnimation* chest = m_skeleton.Get()) DOScale(chest->gameObject(), 0.0f, 0.2f);
    if (GameObject* p = m_idelPartical.Get()) p->SetActive(false);
    if (GameObject* p = m_idelPartical2.Get()) p->SetActive(false);

    // The loop pauses between cells, so it walks a copy of the list; a cell destroyed meanwhile
    // reads as null and is skipped.
    std::vector<Ref<GameObject>> cells = m_rewardItmes;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (GameObject* cell = cells[i].Get()) {
            Vec3 to = m_startBtnPos;
            // With arrivalEvery 3, cells 0 and 3 of five burst on landing; with 0 only the first
            // does, and the test also avoids a division by zero.
            bool burst = st.arrivalEvery > 0 ? i % size_t(st.arrivalEvery) == 0 : i == 0;
            Ref<GameObject> ref = cells[i];
            // The callback captures no pointer to the pop-up, so it does not depend on the pop-up
            // still being there when the cell lands.
            DOMove(cell, to, 0.8f).SetEase(Ease::InBack, 0.9f).OnComplete([ref, i, to, burst] {
                if (GameObject* c = ref.Get()) Destroy(c);
                // Only the first cell raises the event, so the start button reacts once however
                // many rewards fly.
                if (i == 0) EventManager::Instance().TriggerEvent(EventTag::StartButtonAction);
                if (!burst) return;
                if (GameObject* b = Burst(arrivalBurstPath, {0, 0, 0})) b->transform.SetPosition(to);
            });
        }
        co_await WaitForSeconds(0.05f);
    }
    m_rewardItmes.clear();
    // Lets the last 0.8 s flight finish: for 5 cells in the big chest it starts at 0.2 s and lands
    // at 1.0 s, while this wait ends at about 1.05 s.
    co_await WaitForSeconds(st.endWait);

    // The action may open the next screen; it runs once, and the pop-up goes after it.
    std::function<void(bool)> action = std::move(m_action);
    // A moved-from std::function has no specified content, so it is emptied explicitly before the
    // call.
    m_action = nullptr;
    if (action) action(false);
    Destroy(gameObject());
}
