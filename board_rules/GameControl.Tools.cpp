// The in-level tools: the bar of four under the board (hammer, glove, cannon, dice), armed with their
// button and fired by a tap on the board, each paid with one from the wallet; the shop for a tool with
// none left; the level start of the bar with its extra-moves offer; and the wall levels' bar lift.
#include <algorithm>
#include <array>
#include <string>

#include "board/Element.h"
#include "board/GameControl.h"
#include "board/ToolPanel.h"
#include "board_rules/LevelEndHooks.h"
#include "core/AudioManger.h"
#include "core/DebugMgr.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTween.h"
#include "engine/ui/Widgets.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// By tool index: the wait from the tap to the effect on the board, and how long the animation stays.
constexpr std::array<float, 4> kFireDelay{0.8f, 0.2f, 0.8f, 0.5f};
constexpr std::array<float, 4> kSpineLife{1.8f, 0.8f, 1.8f, 1.0f};
constexpr std::array<const char*, 4> kToolSounds{"booster_hammer", "booster_glove", "booster_hammer",
                                                 "booster_hammer"};
constexpr std::array<const char*, 4> kToolPictures{"tool/hammer", "tool/glove", "tool/cannon", "tool/dice"};
// The button's picture idle and armed, and the badge's with a count and with a "+".
constexpr const char* kButtonIdle = "tool/button";
constexpr const char* kButtonArmed = "tool/button_armed";
constexpr const char* kBadgeCount = "tool/badge";
constexpr const char* kBadgePlus = "tool/badge_plus";
// The wallet level from which every level start first offers five moves for a video.
constexpr int kAddMovesLevel = 32;
// The goal of spreading grass: a tool lays grass where it strikes.
constexpr int kGrassGoal = 42;

bool ValidTool(int index) {
    return index >= 0 && index < 4;
}

int ToolType(int index) {
    return index + 4;
}

// The booster shop numbers its entries from the start boosters: tool i is its entry i + 3.
constexpr int kShopOffset = 3;

// A tool's unlimited time that is over ends here, so that the tool costs again.
void EndUnlimitIfOver(int type) {
    Booster& b = SaveManager::Instance().GetTool(type);
    if (!b.isUnlimit) return;
    const double elapsed = (engine::Clock::Now() - b.unlimitTime).TotalSeconds();
    if (elapsed >= double(b.continueCount)) b.isUnlimit = false;
}

template <class T>
T* Child(GameObject* go, const char* path) {
    GameObject* c = go ? go->Find(path) : nullptr;
    return c ? c->GetComponent<T>() : nullptr;
}

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// --- the level start of the bar ---

void GameControl::InitTool() {
    EventManager& bus = EventManager::Instance();
    bus.AddEventListener(EventTag::BuyToolAction, this, &GameControl::BuyToolAction);
    bus.AddEventListener(EventTag::ChangeCoin, this, &GameControl::OnChangeCoin);
    ToolSwitch = false;
    m_toolIndex = -1;

    GameObject* canvas = gameObject()->parent();
    if (canvas) {
        if (!m_toolBg) m_toolBg = canvas->Find("ToolBg");
        if (!m_toolPanel) m_toolPanel = canvas->Find("ToolPanel");
    }
    if (m_toolPanel) m_toolPanelIndex = m_toolPanel->siblingIndex();
    SaveManager& save = SaveManager::Instance();
    for (int i = 0; i < 4; ++i) {
        EndUnlimitIfOver(ToolType(i));
        m_toolNums[size_t(i)] = save.GetTool(ToolType(i)).num;
        if (!m_toolBtns[size_t(i)] && m_toolBg)
            m_toolBtns[size_t(i)] = m_toolBg->Find("Tool" + std::to_string(i));
        GameObject* btn = m_toolBtns[size_t(i)].Get();
        if (!btn) continue;
        m_toolIcon[size_t(i)] = Child<engine::Image>(btn, "icon");
        m_toolAdd[size_t(i)] = btn->Find("numbg");
        m_toolText[size_t(i)] = Child<engine::Text>(btn, "numbg/Text");
        const bool locked = !ToolUnlocked(i);
        if (auto* b = btn->GetComponent<engine::Button>()) b->interactable = !locked;
        Show(m_toolIcon[size_t(i)] ? m_toolIcon[size_t(i)]->gameObject() : nullptr, !locked);
        Show(m_toolAdd[size_t(i)].Get(), !locked);
        Show(btn->Find("suo"), locked);
        if (!locked) ShowToolCount(i);
    }
    bus.AddEventListener(EventTag::HidePanel, this,
                         static_cast<void (GameControl::*)(const std::any&)>(&GameControl::HidePanel));
    bus.AddEventListener(EventTag::BoostClick, this, &GameControl::BoostClick);

    if (save.GetWalletData().curLevel >= kAddMovesLevel)
        ShowAddMoveAds();
    else
        ContinueGame();
}

bool GameControl::ToolUnlocked(int index) const {
    return ValidTool(index) && Global::curLevel >= kToolUnlockLevels[size_t(index)];
}

GameObject* GameControl::ToolButton(int index) const {
    return ValidTool(index) ? m_toolBtns[size_t(index)].Get() : nullptr;
}

void GameControl::ShowToolCount(int index) {
    if (!ValidTool(index)) return;
    const int n = m_toolNums[size_t(index)];
    if (GameObject* badge = m_toolAdd[size_t(index)].Get())
        if (auto* img = badge->GetComponent<engine::Image>())
            img->SetSprite(n > 0 ? kBadgeCount : kBadgePlus);
    if (engine::Text* text = m_toolText[size_t(index)].Get()) text->text = n > 0 ? std::to_string(n) : "";
}

// --- arming ---

void GameControl::UseTool(int index) {
    if (!ValidTool(index)) {
        MyFramework::DebugMgr::LogWarning("UseTool: no tool " + std::to_string(index));
        return;
    }
    // Refused, not queued: input off, the level won, or the board still clearing (a tool of its own
    // firing, a cascade, pieces still falling) or placing its start boosters.
    if (!m_touchEnble || m_isWin || m_clearing || ToolFiring() || !IsSettled() || BringInRunning()) return;
    if (!ToolUnlocked(index)) return;
    AudioManger::getInstance().PlayButtonSound();

    // The tutorial's free tool: the board takes the tap the next step points at.
    if (GuideToolClick(index)) return;
    // Only the count is read: a tool with unlimited time but none counted goes to the shop too.
    if (m_toolNums[size_t(index)] < 1) {
        OpenBoosterShop(index);
        return;
    }
    // Any button disarms the armed tool; it does not switch tools.
    if (m_toolIndex != -1) {
        HidePanel();
        return;
    }
    m_toolIndex = index;
    ToolSwitch = true;
    if (m_boardLayer) m_boardLayer->SetActive(true);
    ShowPanel(index);
}

void GameControl::OpenBoosterShop(int index) {
    GameObject* shop = engine::Resources::Instantiate("UI/layer/BoosterLayer", Global::UIRoot.Get());
    if (!shop) {
        MyFramework::DebugMgr::LogError("UseTool: no booster shop at UI/layer/BoosterLayer");
        return;
    }
    if (ToolHooks::boosterInitTool)
        ToolHooks::boosterInitTool(shop, index + kShopOffset);
    else
        MyFramework::DebugMgr::LogWarning("UseTool: the booster shop has no set-up hook");
    if (ToolHooks::boosterShowCoin) ToolHooks::boosterShowCoin(shop);
}

void GameControl::ShowPanel(int index) {
    if (!ValidTool(index) || !m_toolPanel) return;
    GameObject* panelGo = m_toolPanel.Get();
    GameObject* btn = ToolButton(index);
    ToolPanel* panel = panelGo->GetComponent<ToolPanel>();
    // The dice darkens everything: its panel goes above the bars and dialogs.
    if (index == 3 && Global::UIRoot3) panelGo->SetParent(Global::UIRoot3.Get(), false);
    panelGo->SetActive(true);
    if (panel) {
        if (btn) {
            const Vec3 at = btn->transform.position();
            panel->SetLightPos(at.x, at.y, at.z);
        }
        panel->SetTitle(index);
    }
    if (auto* dim = panelGo->GetComponent<engine::Image>()) dim->color = {0, 0, 0, 0.8f};
    if (!btn) return;
    btn->SetParent(panelGo, true);
    if (auto* img = btn->GetComponent<engine::Image>()) {
        img->SetSprite(kButtonArmed);
        img->SetNativeSize();
    }
    // Above the dimmed screen, and first to take a tap.
    auto* layer = btn->GetComponent<engine::Canvas>();
    if (!layer) layer = btn->AddComponent<engine::Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = 10;
    Show(m_toolAdd[size_t(index)].Get(), false);
}

void GameControl::ReturnToolButton(int index) {
    GameObject* btn = ToolButton(index);
    if (!btn || !m_toolBg) return;
    if (btn->parent() != m_toolBg.Get()) btn->SetParent(m_toolBg.Get(), true);
    // Back in its place on the bar, hammer first.
    int at = 0;
    for (int k = 0; k < index; ++k)
        if (GameObject* other = ToolButton(k); other && other->parent() == m_toolBg.Get()) at++;
    btn->SetSiblingIndex(at);
}

void GameControl::HidePanel() {
    if (GameObject* panelGo = m_toolPanel.Get()) {
        if (auto* dim = panelGo->GetComponent<engine::Image>()) dim->color = {0, 0, 0, 0};
        panelGo->SetActive(false);
        GameObject* canvas = gameObject()->parent();
        if (canvas && panelGo->parent() != canvas) {
            panelGo->SetParent(canvas, false);
            if (m_toolPanelIndex >= 0) panelGo->SetSiblingIndex(m_toolPanelIndex);
        }
        if (auto* panel = panelGo->GetComponent<ToolPanel>()) panel->clickEnabled = true;
    }
    if (ValidTool(m_toolIndex)) {
        const int index = m_toolIndex;
        if (GameObject* btn = ToolButton(index)) {
            ReturnToolButton(index);
            if (auto* img = btn->GetComponent<engine::Image>()) {
                img->SetSprite(kButtonIdle);
                img->SetNativeSize();
            }
            if (auto* layer = btn->GetComponent<engine::Canvas>()) layer->overrideSorting = false;
            if (auto* b = btn->GetComponent<engine::Button>()) b->interactable = ToolUnlocked(index);
            Show(m_toolAdd[size_t(index)].Get(), !m_toolFree[size_t(index)]);
        }
    }
    m_toolIndex = -1;
    ToolSwitch = false;
    if (m_boardLayer) m_boardLayer->SetActive(false);
}

void GameControl::HidePanel(const std::any&) {
    // The panel is clicked only while a tool is armed; a firing tool has already put it away.
    if (ToolSwitch) HidePanel();
}

void GameControl::SetToolNoFree(int index) {
    if (!ValidTool(index)) return;
    if (GameObject* btn = ToolButton(index)) Show(btn->Find("freebg"), false);
    Show(m_toolAdd[size_t(index)].Get(), true);
    m_toolFree[size_t(index)] = false;
}

void GameControl::GrantFreeToolUse(int index) {
    if (!ValidTool(index)) return;
    const int type = ToolType(index);
    EndUnlimitIfOver(type);
    // One added for the one the fire spends; a tool in its unlimited time spends none.
    if (SaveManager::Instance().GetTool(type).isUnlimit) return;
    SaveManager::Instance().AddTool(type, 1);
    m_toolNums[size_t(index)] = SaveManager::Instance().GetTool(type).num;
}

// --- firing ---

void GameControl::TakeToolHold() {
    m_toolHolds++;
    m_clearing = true;
}

void GameControl::ReleaseToolHold() {
    if (m_toolHolds <= 0) return;
    // Only the tool's own hold goes: a closing step or the level end still due keeps the board busy.
    if (--m_toolHolds == 0) m_clearing = m_closingsDue > 0 || m_endHolds > 0;
}

void GameControl::BoostClick(const std::any& payload) {
    const int index = m_toolIndex;
    if (!ToolSwitch || !ValidTool(index) || ToolFiring()) return;
    const Vec3 p = PayloadAs<Vec3>(payload, Vec3{-1, -1, 0});
    const int r = int(p.x), c = int(p.y);
    // The dice does not aim; the others need a cell of the board.
    if (index != 3 && !InBoard(r, c)) return;
    if (m_isWin || !IsSettled() || BringInRunning()) return;
    // A tutorial step takes only the tap on its cell.
    if (!GuideToolTap(r, c)) return;
    m_touchEnble = false;
    TakeToolHold();
    bool hasGrass = false;
    for (const Target& t : m_collectTargets) hasGrass = hasGrass || t.type == kGrassGoal;

    const int type = ToolType(index);
    AudioManger::getInstance().PlaySound(kToolSounds[size_t(index)]);
    EndUnlimitIfOver(type);
    SaveManager& save = SaveManager::Instance();
    save.UseTool(type, 1);

    GameObject* spine = engine::Resources::Instantiate("game_prefabs/toolSpine", m_actionRoot.Get());
    if (spine) {
        auto* skel = spine->GetComponent<engine::SkeletonAnimation>();
        const float half = Row_InMap() * 0.5f, colHalf = Col_InMap() * 0.5f;
        switch (index) {
            case 0:
                spine->transform.SetLocalPosition(GetPoint(r, c));
                break;
            case 1:
                spine->transform.SetLocalPosition({-180, (float(c) - colHalf) * 80 + 40 - 215, 0});
                if (skel) skel->state.SetAnimation(0, "Box", false);
                break;
            case 2:
                spine->transform.SetLocalPosition(
                    {(float(r) - half) * 80 + 40 - 270, -colHalf * 80 + 40 + 150, 0});
                if (skel) skel->state.SetAnimation(0, "Fire", false);
                Show(spine->Find("eff1"), true);
                break;
            default:
                spine->transform.SetLocalPosition({-220, -100, 0});
                if (skel) skel->state.SetAnimation(0, "Dice", false);
                Show(spine->Find("eff1"), true);
                Show(spine->Find("eff2"), true);
                break;
        }
        // The tool itself comes down on the board and is gone by its fire.
        if (auto* picture = Child<engine::Image>(spine, "picture")) {
            picture->SetSprite(kToolPictures[size_t(index)]);
            GameObject* pic = picture->gameObject();
            pic->transform.SetLocalScale({1.6f, 1.6f, 1.6f});
            auto seq = engine::Sequence();
            seq.Append(engine::DOScale(pic, 1, kFireDelay[size_t(index)]).SetEase(engine::Ease::InBack));
            seq.Append(engine::DOFade(picture, 0, 0.2f));
        }
        engine::Destroy(spine, kSpineLife[size_t(index)]);
    }
    After(kFireDelay[size_t(index)], BoardPhase::Pass,
          [this, index, r, c, hasGrass] { FireTool(index, r, c, hasGrass); });

    save.SaveGameData();
    // The wallet's count, so that a tool in its unlimited time shows what it still has.
    m_toolNums[size_t(index)] = save.GetTool(type).num;
    ShowToolCount(index);
    HidePanel();
}

void GameControl::FireTool(int index, int r, int c, bool hasGrass) {
    // The tool's hold goes first; the board's own clear takes the board from here.
    ReleaseToolHold();
    switch (index) {
        case 0:
            m_touchEnble = true;
            HammerAction(r, c);
            if (hasGrass) {
                SetGrassBg(r, c);
                DoGrass();
            }
            ClearItem(r, c, true);
            break;
        case 1:
            if (hasGrass) {
                SetGrassRow(c);
                DoGrass();
            }
            MatchRow(0, c, true);
            DoClear(true);
            break;
        case 2:
            if (hasGrass) {
                SetGrassCol(r);
                DoGrass();
            }
            MatchCol(r, 0, false);
            DoClear(true);
            break;
        default:
            ExchangeBox();
            break;
    }
}

// --- purchase and refresh ---

void GameControl::BuyToolAction(const std::any& payload) {
    const int n = PayloadAs<int>(payload, -1);
    const int index = n - kShopOffset;
    MyFramework::DebugMgr::Log("index " + std::to_string(index));
    // A start booster bought on the start screen (0-2), or a number no tool has.
    if (!ValidTool(index)) return;
    SaveManager& save = SaveManager::Instance();
    for (int i = 0; i < 4; ++i) m_toolNums[size_t(i)] = save.GetTool(ToolType(i)).num;
    ShowToolCount(index);
    UseTool(index);
}

void GameControl::OnChangeCoin(const std::any&) {
    SaveManager& save = SaveManager::Instance();
    for (int i = 0; i < 4; ++i) {
        m_toolNums[size_t(i)] = save.GetTool(ToolType(i)).num;
        if (ToolUnlocked(i) && m_toolNums[size_t(i)] > 0) ShowToolCount(i);
    }
}

// --- extra moves for a video at level start ---

void GameControl::ShowAddMoveAds() {
    GameObject* bubble = engine::Resources::Instantiate("game_prefabs/AddStepAds", Global::UIRoot.Get());
    if (!bubble || !LevelEndHooks::addStepSetActions) {
        MyFramework::DebugMgr::LogWarning("ShowAddMoveAds: no extra-moves bubble; the level goes on");
        if (bubble) engine::Destroy(bubble);
        ContinueGame();
        return;
    }
    LevelEndHooks::addStepSetActions(
        bubble,
        [this, self = Ref<GameControl>(this)] {
            if (self) Add3MovesAction();
        },
        [this, self = Ref<GameControl>(this)] {
            if (self) ContinueGame();
        });
}

void GameControl::Add3MovesAction() {
    m_isShow = false;
    m_moveNum += 5;
    AudioManger::getInstance().PlaySound("ui_step");
    TakeToolHold();
    m_touchEnble = false;
    auto landed = [this](Ref<GameObject> badge) {
        SetMove();
        if (GameObject* b = badge.Get()) engine::Destroy(b);
        m_touchEnble = true;
        ReleaseToolHold();
        ContinueGame();
    };
    GameObject* badge = engine::Resources::Instantiate("game_prefabs/Add5Step", Global::UIRoot.Get());
    if (!badge) {
        landed(nullptr);
        return;
    }
    badge->transform.SetLocalScale({0, 0, 0});
    const Vec3 to = m_moveText ? m_moveText->transform().position() : badge->transform.position();
    auto seq = engine::Sequence();
    seq.Append(engine::DOScale(badge, 1.5f, 0.2f));
    seq.Append(engine::DOScale(badge, 1.2f, 0.2f));
    seq.Append(engine::DOJump(badge, to, 1, 1, 0.6f));
    seq.Join(engine::DOScale(badge, 0.6f, 0.6f));
    if (auto* group = badge->GetComponent<engine::CanvasGroup>())
        seq.Append(engine::DOFade(group, 0, 0.12f));
    else
        seq.AppendInterval(0.12f);
    seq.OnComplete([landed, b = Ref<GameObject>(badge)] { landed(b); });
}

void GameControl::ContinueGame() {
    if (!ShowGuide()) InitBringTool();
}

// --- wall levels ---

void GameControl::ShowToolBgUI() {
    StartCoroutine(ShowToolBgRoutine());
}

engine::Routine GameControl::ShowToolBgRoutine() {
    co_await engine::WaitForSeconds(2);
    // Last among the bars, still under the dialogs' roots: the wall made at level start is below them.
    GameObject* canvas = gameObject()->parent();
    if (!canvas) co_return;
    for (GameObject* bar : {canvas->Find("bottom_bg"), m_toolBg.Get()}) {
        if (!bar || bar->parent() != canvas) continue;
        GameObject* roots = canvas->Find("UIRoot");
        if (!roots) {
            bar->transform.SetAsLastSibling();
            continue;
        }
        const int at = roots->siblingIndex();
        bar->SetSiblingIndex(bar->siblingIndex() < at ? at - 1 : at);
    }
}
