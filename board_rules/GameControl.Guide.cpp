// The level tutorial: the steps of "guide/level<N>" shown one at a time through the overlay (a dark
// mask with the cells of one move left open and a hand, an arrow at the goal bar, or a free tool to
// try). A swap or tool step holds the board to its cells until the player makes its move; the next
// step shows when the board is still again.
#include "board_rules/GameControl.Guide.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "board/GameControl.h"
#include "core/ConfigRecords.h"
#include "core/Global.h"
#include "core/GuideCtrl.h"
#include "core/LoadingLayer.h"
#include "core/SaveManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The step after a tool level's plan: its start boosters are placed at the step before it.
int ToolPlanEnd(int tool) {
    return tool == 3 ? 2 : 3;
}

// The overlay is a child of the board's action root, so the cells' points are its own local points;
// it reaches far past the screen on every side so that the mask covers the bars too.
constexpr float kGuideCover = 4000;

// One world unit holds 100 canvas units (engine/Screen.h).
constexpr float kGoalArrowDrop = 1.25f;
constexpr float kToolArrowRise = 1.2f;

// The overlay draws in a layer above the level's own, so the loading screen that the level arrives
// behind would show under it: until that screen has gone, the overlay shows as much as the screen
// has faded, and takes no touch.
class GuideBehindLoading : public engine::Component {
public:
    void LateUpdate() override {
        if (!looked_) {
            looked_ = true;
            if (GameObject* screen = engine::Engine::Current().Find("Canvas/LoadingLayer"))
                loading_ = screen->GetComponent<LoadingLayer>();
        }
        auto* group = GetComponent<engine::CanvasGroup>();
        LoadingLayer* layer = loading_.Get();
        engine::CanvasGroup* cover = layer && !layer->gameObject()->IsDestroying() ? layer->group() : nullptr;
        if (!group) return;
        if (!cover || !layer->gameObject()->activeInHierarchy()) {
            group->alpha = 1;
            group->blocksRaycasts = true;
            engine::Destroy(this);
            return;
        }
        group->alpha = 1 - cover->alpha;
        group->blocksRaycasts = false;
    }

private:
    bool looked_ = false;
    engine::Ref<LoadingLayer> loading_;
};

GuideCtrl* Overlay(const engine::Ref<GameObject>& tip) {
    GameObject* go = tip.Get();
    return go && !go->IsDestroying() ? go->GetComponent<GuideCtrl>() : nullptr;
}

}  // namespace

void board_rules::RegisterGuideAssets() {
    engine::Resources::RegisterTemplate("guide/jiantou", [](GameObject* parent) {
        GameObject* arrow = GameObject::CreateUI("jiantou", parent);
        arrow->transform.SetSizeDelta({90, 120});
        auto* img = arrow->AddComponent<engine::Image>();
        img->SetSprite("guide/arrow");
        img->raycastTarget = false;
        // It points down at what lies below it.
        arrow->transform.SetLocalEulerAngles({0, 0, 180});
        return arrow;
    });
}

// --- the plan of a level ---

void GameControl::GetConfig() {
    if (config) return;
    const std::string path = "guide/level" + std::to_string(curLevel);
    // Most levels have no tutorial: an empty plan, asked for once per board.
    config = std::make_shared<GuideConfig>(
        engine::Resources::TextExists(path) ? LoadConfigAsset<GuideConfig>(path) : GuideConfig{});
}

bool GameControl::ShowGuide() {
    if (SaveManager::Instance().GetWalletData().isChampion) return false;
    GetConfig();
    if (stepNum >= int(config->stepList.size())) return false;
    const bool first = stepNum == 0;
    if (int tool = ToolUnlockingAt(curLevel); tool >= 0) {
        if (stepNum == 0)
            ShowGrade_Tool(tool);
        else if (stepNum == ToolPlanEnd(tool) - 1) {
            stepNum = ToolPlanEnd(tool);
            InitBringTool();
        } else if (stepNum == 1)
            ShowGrade_1();
    } else if (curLevel == 10) {
        if (stepNum == 0) ShowGrade_Tower();
    } else if (curLevel == 1 && stepNum == 1) {
        ShowGrade_2();
    } else {
        ShowGrade_1();
    }
    // The first levels place no start boosters after their tutorial: what was chosen for them is
    // dropped now, uncharged, rather than left waiting for the next level.
    if (first && Global::curLevel <= 7) ClearBringBoosts();
    return true;
}

void GameControl::creteGrade() {
    if (Overlay(gradeTip)) return;
    GameObject* go = engine::Resources::Instantiate("guide/GuideMaskPanel", m_actionRoot.Get());
    if (!go || !go->GetComponent<GuideCtrl>()) {
        engine::Log::Error("GameControl: no tutorial overlay guide/GuideMaskPanel");
        return;
    }
    go->transform.SetAnchorMin({0.5f, 0.5f});
    go->transform.SetAnchorMax({0.5f, 0.5f});
    go->transform.SetPivot({0.5f, 0.5f});
    go->transform.SetSizeDelta({kGuideCover, kGuideCover});
    go->transform.SetLocalPosition({0, 0, 0});
    auto* layer = go->AddComponent<engine::Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = board_rules::kGuideSortingOrder;
    // Unseen until its first look for the loading screen, a frame on.
    auto* group = go->GetComponent<engine::CanvasGroup>();
    if (!group) group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    go->AddComponent<GuideBehindLoading>();
    gradeTip = go;
}

// --- the steps ---

void GameControl::ShowGrade_1() {
    creteGrade();
    GuideSwitch = Overlay(gradeTip) != nullptr;
    GuideTip1(stepNum);
    stepNum++;
}

void GameControl::ShowGrade_Tower() {
    ShowGrade_1();
}

void GameControl::ShowGrade_2() {
    creteGrade();
    GuideTip2(stepNum);
    stepNum++;
    if (GameObject* bar = m_targetBg.Get(); bar && Overlay(gradeTip))
        LiftAboveGuide(m_guideGoalBar, bar, m_actionRoot.Get());
}

void GameControl::ShowGrade_Tool(int index) {
    if (!GuideToolButton(index)) {
        // Without its button the tool cannot be taught: the level plays as one without a tutorial.
        engine::Log::Warning("GameControl: no button for tool " + std::to_string(index) +
                             "; its tutorial is skipped");
        stepNum = ToolPlanEnd(index);
        InitBringTool();
        return;
    }
    creteGrade();
    GuideSwitch = Overlay(gradeTip) != nullptr;
    GuideTip3(stepNum, index);
    stepNum++;
}

namespace {
// A cell of a step's points, truncated to integers; nullopt (logged) when it is not on the board.
std::optional<std::pair<int, int>> StepCell(const GameControl& gc, const Point2& p) {
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) < 1e6f && std::abs(p.y) < 1e6f) {
        const int r = int(p.x), c = int(p.y);
        if (gc.InBoard(r, c)) return std::pair{r, c};
    }
    engine::Log::Warning("GameControl: tutorial cell (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                         ") is not on the board");
    return std::nullopt;
}

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

// Opens the overlay on a step that a tap may end (where the step says so): its text, its box and the
// tap that hides the guide. Null when there is no overlay or no such step.
const GuideStep* OpenTappableStep(GameControl& gc, GuideCtrl* ctrl, int step) {
    if (!ctrl || !gc.config || step < 0 || step >= int(gc.config->stepList.size())) return nullptr;
    const GuideStep& s = gc.config->stepList[size_t(step)];
    ctrl->gameObject()->SetActive(true);
    ctrl->SetTxt(s.guideText, [self = engine::Ref<GameControl>(&gc)] {
        if (GameControl* g = self.Get()) g->HideGuide();
    });
    ctrl->Show(s.isShowTap, {s.kuangPos.x, s.kuangPos.y, 0});
    return &s;
}
}  // namespace

void GameControl::GuideTip1(int step) {
    GuideCtrl* ctrl = Overlay(gradeTip);
    const GuideStep* opened = OpenTappableStep(*this, ctrl, step);
    if (!opened) return;
    const GuideStep& s = *opened;
    for (const Point2& p : s.showPoints)
        if (auto cell = StepCell(*this, p)) ctrl->AddCeil(Flat(GetPoint(cell->first, cell->second)));
    // A step allows only its own cells: one that was tapped away leaves none behind.
    Guide_Arr = board::FilledLayer(0);
    std::optional<std::pair<int, int>> hand;
    for (const Point2& p : s.swapPoints)
        if (auto cell = StepCell(*this, p)) {
            Guide_Arr[size_t(cell->first)][size_t(cell->second)] = 1;
            if (!hand) hand = cell;
        }
    if (hand) ctrl->SetHandPos(GetPoint(hand->first, hand->second), s.direction);
}

void GameControl::GuideTip2(int step) {
    GuideCtrl* ctrl = Overlay(gradeTip);
    if (!OpenTappableStep(*this, ctrl, step)) return;
    if (engine::Image* box = m_targetBox[0].Get())
        ctrl->SetJiantou(box->transform().position() - Vec3{0, kGoalArrowDrop, 0});
}

void GameControl::GuideTip3(int step, int index) {
    GuideCtrl* ctrl = Overlay(gradeTip);
    GameObject* btn = GuideToolButton(index);
    if (!ctrl || !btn || !config || step < 0 || step >= int(config->stepList.size())) return;
    const GuideStep& s = config->stepList[size_t(step)];
    ctrl->gameObject()->transform.SetAsLastSibling();
    ctrl->gameObject()->SetActive(true);
    ctrl->SetTxt(s.guideText, nullptr);
    // Only the tool ends this step: a tap that took the overlay away would take the button with it and
    // leave the board held.
    ctrl->Show(false, {s.kuangPos.x, s.kuangPos.y, 0});
    ctrl->SetPanelRaycastTarget(true);
    LiftAboveGuide(m_guideTool, btn, ctrl->gameObject());
    SetToolFree(index);
    ctrl->SetJiantou(btn->transform.position() + Vec3{0, kToolArrowRise * m_screenScale(), 0});
    ctrl->SetJiantouRotation({0, 0, 180});
}

void GameControl::SetToolFree(int index) {
    if (index < 0 || index > 3) return;
    m_toolFree[size_t(index)] = true;
    if (GameObject* btn = GuideToolButton(index)) {
        if (GameObject* free = btn->Find("freebg")) free->SetActive(true);
    }
    // The free look stands where the bar shows its count.
    if (GameObject* badge = m_toolAdd[size_t(index)].Get()) badge->SetActive(false);
}

GameObject* GameControl::AddJianTou(GameObject* parent) {
    if (!parent) return nullptr;
    GameObject* arrow = engine::Resources::Instantiate("guide/jiantou", parent);
    if (arrow) arrow->transform.SetLocalPosition(arrow->transform.localPosition() + Vec3{0, 100, 0});
    return arrow;
}

// --- lifting above the mask ---

void GameControl::LiftAboveGuide(GuideLift& lift, GameObject* obj, GameObject* into) {
    if (!obj || !into) return;
    ReturnGuideLift(lift);
    lift.obj = obj;
    lift.parent = obj->parent();
    lift.sibling = obj->transform.GetSiblingIndex();
    lift.pos = obj->transform.localPosition();
    lift.scale = obj->transform.localScale;
    obj->SetParent(into, true);
    obj->transform.SetAsLastSibling();
    // Under the action root the goal bar would draw below the mask's own layer: it takes one above.
    if (into == m_actionRoot.Get() && !obj->GetComponent<engine::Canvas>()) {
        auto* layer = obj->AddComponent<engine::Canvas>();
        layer->overrideSorting = true;
        layer->sortingOrder = board_rules::kGuideSortingOrder + 1;
        lift.layer = layer;
    }
}

void GameControl::ReturnGuideLift(GuideLift& lift) {
    GameObject* obj = std::exchange(lift.obj, nullptr).Get();
    engine::Component* layer = std::exchange(lift.layer, nullptr).Get();
    GameObject* parent = lift.parent.Get();
    if (!obj || obj->IsDestroying()) return;
    if (layer) engine::Destroy(layer);
    if (parent && obj->parent() != parent) {
        obj->SetParent(parent, false);
        obj->transform.SetSiblingIndex(lift.sibling);
        obj->transform.SetLocalPosition(lift.pos);
        obj->transform.SetLocalScale(lift.scale);
    }
}

// --- the end of a step ---

void GameControl::HideGuide() {
    GameObject* go = gradeTip.Get();
    if (!go) return;
    // Whatever was lifted into the overlay goes back before the overlay can go.
    ReturnGuideLift(m_guideTool);
    if (GuideCtrl* ctrl = go->GetComponent<GuideCtrl>()) {
        ctrl->ClearMask();
        if (GameObject* arrow = ctrl->m_jiantouObj.Get()) arrow->SetActive(false);
        if (GameObject* hand = ctrl->m_handObj.Get()) hand->SetActive(false);
    }
    if (!go->IsDestroying()) go->SetActive(false);
    GuideSwitch = false;
    if (m_guideGoalBar.obj) ReturnGuideLift(m_guideGoalBar);
    if (config && stepNum == int(config->stepList.size()) && Global::curLevel > 7 &&
        ToolUnlockingAt(Global::curLevel) < 0) {
        stepNum++;
        InitBringTool();
    }
}

void GameControl::HideGuide(int r, int c) {
    GuideSwitch = false;
    if (r >= 0 && r < board::kMaxWidth && c >= 0 && c < board::kMaxHeight)
        Guide_Arr[size_t(r)][size_t(c)] = 0;
    HideGuide();
}

bool GameControl::IsGruideTouch(int r, int c) {
    if (!GuideSwitch) return true;
    return r >= 0 && r < board::kMaxWidth && c >= 0 && c < board::kMaxHeight &&
           Guide_Arr[size_t(r)][size_t(c)] != 0;
}

// --- a tool's tutorial, as the tool bar reaches it ---

bool GameControl::GuideToolClick(int index) {
    if (index < 0 || index > 3 || !m_toolFree[size_t(index)] || !GuideSwitch) return false;
    // The tutorial's tool is in hand: its button does nothing more until it is used.
    if (ToolSwitch) return true;
    GuideArmTool(index);
    ReturnGuideLift(m_guideTool);
    HideGuide();
    ShowGuide();
    if (index == 3) {
        // The dice is fired by the panel's shuffle button, whose tap names cell (0, 0).
        GuideSwitch = true;
        Guide_Arr[0][0] = 1;
        if (GameObject* old = m_guideArrow.Get()) engine::Destroy(old);
        m_guideArrow = AddJianTou(m_toolPanel.Get());
    }
    return true;
}

bool GameControl::GuideToolTap(int r, int c) {
    if (!GuideSwitch) return true;
    if (r < 0 || r >= board::kMaxWidth || c < 0 || c >= board::kMaxHeight || !Guide_Arr[size_t(r)][size_t(c)])
        return false;
    GuideSwitch = false;
    Guide_Arr[size_t(r)][size_t(c)] = 0;
    HideGuide();
    if (GameObject* arrow = m_guideArrow.Get()) engine::Destroy(arrow);
    m_guideArrow = nullptr;
    // Only the tutorial's own tool is given back: a bought tool fired on a step's cell is paid for.
    if (m_toolIndex >= 0 && m_toolIndex <= 3 && m_toolFree[size_t(m_toolIndex)])
        GuideFreeToolUsed(m_toolIndex);
    return true;
}
