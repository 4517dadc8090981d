/*
 * Shows a cell for each reward and pays the list out once, either as it is or after a watched
 * video has doubled it. SetReward stores the list and builds the cells; a tap on the claim button
 * or a finished video then sets isTouch, which shuts out the other path. Both paths end in
 * ClaimStep, which removes the pop-up, fades the cells and grants. OnDestroy covers a pop-up that
 * closes before that point.
 */
#include "core/DoubleClaim.h"

#include "core/BoxReward.h"
#include "core/CoreHooks.h"
#include "core/DebugMgr.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "core/Utils.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTween.h"

using namespace engine;
using MyFramework::DebugMgr;

// Uses the box reward layout moved down by 120; a count outside 1 to 8 or an index outside the
// count gives the origin.
Vec3 DoubleClaim::GetPos(int i, int n) {
    if (n < 1 || n > 8 || i < 0 || i >= n) return {0, 0, 0};
    Vec3 p = BoxReward::GetPos(i, n);
    return {p.x, p.y - 120, 0};
}

void DoubleClaim::Awake() {
    GameObject* go = gameObject();
    // References that are already set are kept; the lookup by child name fills only the empty
    // ones.
    if (!m_title) m_title = go->Find("title");
    if (!m_doubleBtn) m_doubleBtn = go->Find("videoRoot/doubleBtn");
    if (!m_claimBtn)
        if (GameObject* claim = go->Find("claimBtn")) m_claimBtn = claim->GetComponent<Button>();
}

void DoubleClaim::Start() {
    if (GameObject* t = m_title.Get()) Utils::PopScale(t, 0.2f, 1);
    if (GameObject* video = m_doubleBtn.Get()) {
        if (GameObject* parent = video->parent()) Utils::PopScale(parent, 0.2f, 1);
        // The hook is null when no platform code has set it. The callback holds a Ref because a
        // video can end after the pop-up is gone.
        if (CoreHooks::videoButton)
            CoreHooks::videoButton(video, playEntry, [ref = Ref<DoubleClaim>(this)] {
                if (DoubleClaim* d = ref.Get()) d->VideoSuccess();
            });
    }
    if (Button* claim = m_claimBtn.Get()) {
        Utils::PopScale(claim->gameObject(), 0.2f, 1);
        claim->onClick.AddListener(this, &DoubleClaim::OnClaimEvent);
    }
}

void DoubleClaim::SetReward(std::function<void(bool)> action, std::shared_ptr<std::vector<RewardStep>> list) {
    m_action = std::move(action);
    // A null list becomes an empty one, so the size below can be read and the claim has a list to
    // grant.
    m_list = list ? std::move(list) : std::make_shared<std::vector<RewardStep>>();
    GameObject* root = Global::UIRoot2.Get();
    if (!root) {
        // The list is already stored, so a claim still grants it without cells.
        DebugMgr::LogError("DoubleClaim: no UIRoot2 in this scene for the reward cells");
        return;
    }
    int n = int(m_list->size());
    for (int i = 0; i < n; ++i) {
        GameObject* cell = Resources::Instantiate(RewardItem::resourcePath, root);
        if (!cell) return;
        Vec3 p = GetPos(i, n);
        cell->transform.SetLocalPosition({p.x, p.y + 10, p.z});
        auto* item = cell->GetComponent<RewardItem>();
        // The pointer handed over addresses one record but shares ownership of the whole vector,
        // so the records outlive this pop-up while a cell needs them. The vector must not be
        // resized after this, or the cells would point at freed elements.
        if (item) {
            // The cell shows the caller's record itself, and doubles it there.
            item->InitStep(std::shared_ptr<RewardStep>(m_list, &(*m_list)[size_t(i)]));
            m_rewardItmes.push_back(item);
        }
        if (GameObject* light = Resources::Instantiate(lightPath, cell)) {
            light->transform.SetAsFirstSibling();  // behind the icon
            Vec3 l = light->transform.localPosition();
            light->transform.SetLocalPosition({l.x, l.y - 40, l.z});
        }
        Utils::PopScale(cell, 0, n == 1 ? 1.2f : 1.05f);
    }
}

void DoubleClaim::VideoSuccess() {
    if (isTouch) return;
    isTouch = true;
    bool carried = false;
    for (const Ref<RewardItem>& ref : m_rewardItmes) {
        RewardItem* item = ref.Get();
        if (!item) continue;
        if (carried) {
            item->SetDouble(nullptr);
            continue;
        }
        // The first cell's doubling ends with the claim: by then every record is doubled.
        item->SetDouble([claim = Ref<DoubleClaim>(this)] {
            if (DoubleClaim* d = claim.Get()) d->ClaimStep();
        });
        carried = true;
    }
    // With no live cell there is no callback to wait for, and the claim would never run.
    if (!carried) ClaimStep();
}

void DoubleClaim::OnClaimEvent() {
    if (isTouch) return;
    isTouch = true;
    ClaimStep();
}

void DoubleClaim::ClaimStep() {
    // OnDestroy follows from this and finds isTouch set; granted_ keeps the payment single
    // whichever of the two reaches Grant first.
    Destroy(gameObject());
    FadeCells();
    Grant();
}

void DoubleClaim::FadeCells() {
    for (const Ref<RewardItem>& ref : m_rewardItmes) {
        RewardItem* item = ref.Get();
        if (!item) continue;
        GameObject* cell = item->gameObject();
        auto* group = cell->GetComponent<CanvasGroup>();
        if (!group) group = cell->AddComponent<CanvasGroup>();
        DOFade(group, 0, 0.5f).SetDelay(0.3f);
        Ref<GameObject> cellRef(cell);
        // Moves 100 up from where the cell is, over the same time as the fade, so the cell is
        // invisible when it is destroyed.
        DOLocalMove(cell, {0, 100, 0}, 0.5f).SetRelative().SetDelay(0.3f).OnComplete([cellRef] {
            if (GameObject* c = cellRef.Get()) Destroy(c);
        });
    }
}

void DoubleClaim::Grant() {
    if (granted_) return;
    granted_ = true;
    SaveManager::Instance().SaveRewardData(m_list.get());
}

void DoubleClaim::OnDestroy() {
    // Closed while the cells were doubling: the watched video still pays.
    if (isTouch) {
        // The normal end of a claim: the cells are already fading and the reward is paid.
        if (granted_) return;
        // What is doubled by now is granted, and nothing doubles after the grant.
        for (const Ref<RewardItem>& ref : m_rewardItmes)
            if (RewardItem* item = ref.Get()) item->StopAllCoroutines();
        FadeCells();
        Grant();
        return;
    }
    // Closed unclaimed: its cells live under another root and would stay on screen.
    for (const Ref<RewardItem>& ref : m_rewardItmes)
        if (RewardItem* item = ref.Get()) Destroy(item->gameObject());
}
