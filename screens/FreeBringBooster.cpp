/*
 * Runs the video offer that starts a level with free pieces, and the stage meter beside it. Start
 * compares the earned stage, videoWinCount, with the last one shown, videoWinCount2, and animates
 * a rise. A click passes the checks in OnVideoEvent before VideoButton asks for the video, whose
 * completion comes back to VideoSuccess. That hands over to the StartLayer above the widget if
 * there is one, and otherwise spends a life and opens the loading screen itself. The help page
 * swaps places with the body that holds the widget.
 */
#include "screens/FreeBringBooster.h"

#include <algorithm>

#include "core/AudioManger.h"
#include "core/BaseUI.h"
#include "core/GameConfig.h"
#include "core/Global.h"
#include "core/LifeManager.h"
#include "core/LoadingLayer.h"
#include "core/PKLoading.h"
#include "core/SaveManager.h"
#include "core/Utils.h"
#include "core/WidgetTemplates.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "platform/UserEventSdk.h"
#include "platform/VideoButton.h"
#include "screens/StartLayer.h"
#include "screens/StartPaths.h"

using namespace engine;

namespace {
// Shrinks the layout on screens narrower than 1:2, in proportion to the width. At 720 x 1600 the
// ratio is 0.45 and the result 0.9; at 1:2 or wider, or with no height, it is 1.
float NarrowFit() {
    const float w = float(Screen::width()), h = float(Screen::height());
    return h > 0 && w / h < 0.5f ? w * 1440 / (h * 720) : 1.0f;
}
std::string StageText(int stage) {
    return std::to_string(stage + 1) + "/3";
}
}  // namespace

GameObject* FreeBringBooster::HoldingScreen() const {
    GameObject* body = gameObject()->parent();
    return body ? body->parent() : nullptr;
}

// Marks up to and including the stage are lit, so stage 1 lights two and reads "2/3". A stage
// without a picture keeps the old icon.
void FreeBringBooster::ShowStage(int stage) {
    shown_ = stage;
    if (rewardIcon && stage >= 0 && stage < int(rewardSprites.size()))
        rewardIcon->SetSprite(rewardSprites[size_t(stage)]);
    if (jingduBg)
        for (int k = 0; k < jingduBg->childCount(); ++k) jingduBg->GetChild(k)->SetActive(k <= stage);
    if (jingduText) jingduText->text = StageText(stage);
}

void FreeBringBooster::Start() {
    const float fit = NarrowFit();
    if (fit != 1) transform().SetLocalScale(Vec3{fit, fit, fit});
    SaveManager& save = SaveManager::Instance();
    SingleData& single = save.GetSingleData();
    // A damaged save may hold any number: the meter has three stages.
    const int s = std::clamp(single.videoWinCount, 0, 2);
    int shown = std::clamp(single.videoWinCount2, 0, 2);
    // The earned stage has dropped below the shown one, as when a run ends: the meter falls back
    // without animation. Saving the lower value lets the next rise be noticed.
    if (s < shown) {
        single.videoWinCount2 = s;
        save.SaveGameData();
        shown = s;
    }
    ShowStage(shown);
    if (videoBtn) {
        // Holds a Ref instead of a bare pointer, because the video may finish after this widget is
        // destroyed.
        videoBtn->AddCompleteAction([ref = Ref<FreeBringBooster>(this)] {
            if (FreeBringBooster* f = ref.Get()) f->VideoSuccess();
        });
        if (auto* b = videoBtn->GetComponent<Button>()) {
            // The button's earlier listeners go, so that a click reaches OnVideoEvent and its
            // checks before any video is requested.
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener(this, &FreeBringBooster::OnVideoEvent);
        }
    }
    if (infoBtn) infoBtn->onClick.AddListener(this, &FreeBringBooster::OnInfoEvent);
    if (shown >= s || !rewardIcon) return;

    // A video start raised the stage since the meter last showed: the new icon flies in.
    single.videoWinCount2 = s;
    // Saved before the flight, so leaving the screen halfway does not replay it next time. The old
    // stage stays on the meter until the copy lands: with 1 earned and 0 shown, it reads "1/3" and
    // then "2/3".
    save.SaveGameData();
    GameObject* icon = rewardIcon->gameObject();
    GameObject* copy = GameObject::CreateUI("flyIcon", icon->parent());
    copy->transform.SetSizeDelta(icon->transform.sizeDelta);
    Vec3 at = icon->transform.localPosition();
    copy->transform.SetLocalPosition({at.x, at.y + 200, at.z});
    auto* img = copy->AddComponent<Image>();
    img->raycastTarget = false;
    if (s < int(rewardSprites.size())) img->SetSprite(rewardSprites[size_t(s)]);
    Utils::PopScale(copy, 0);
    Ref<GameObject> fly(copy);
    DOLocalMove(&copy->transform, at, 0.4f)
        .SetDelay(0.3f)
        .SetEase(Ease::InSine)
        .OnComplete([self = Ref<FreeBringBooster>(this), fly, s] {
            // The copy is a sibling of the icon, not part of this widget, so it is removed even
            // when the widget itself has gone.
            if (GameObject* g = fly.Get()) Destroy(g);
            FreeBringBooster* f = self.Get();
            if (!f) return;
            f->ShowStage(s);
            if (f->rewardIcon)
                if (GameObject* fx =
                        Resources::Instantiate(WidgetTemplates::CoinCollect, Global::UIRoot.Get()))
                    fx->transform.SetPosition(f->rewardIcon->transform().position());
        });
}

void FreeBringBooster::OnVideoEvent() {
    StartLayer* holder = gameObject()->GetComponentInParent<StartLayer>();
    if (leaving_ || (holder && holder->leaving())) return;
    AudioManger::getInstance().PlaySound("button");
    const WalletData& wallet = SaveManager::Instance().GetWalletData();
    // Beyond the last level a player who is not champion has no level to start, so this comes
    // before the life check and the video.
    if (wallet.curLevel > GameConfig::Instance().MaxLevel && !wallet.isChampion) {
        if (GameObject* soon = Resources::Instantiate(StartPaths::ComingSoon, Global::UIRoot.Get())) {
            if (auto* ui = soon->GetComponent<BaseUI>()) ui->preObj = gameObject();
            gameObject()->SetActive(false);
        }
        return;
    }
    // Lives are checked before the video because a finished video leads to spending one; without
    // enough of them the lives shop opens instead.
    if (!LifeManager::Instance().IsNoEnoughLife()) {
        if (videoBtn) videoBtn->OnClickEvent();
        return;
    }
    GameObject* screen = HoldingScreen();
    if (GameObject* shop = Resources::Instantiate(StartPaths::MoreLives, Global::UIRoot.Get())) {
        if (auto* ui = shop->GetComponent<BaseUI>()) ui->preObj = screen;
        if (screen) screen->SetActive(false);
    }
}

void FreeBringBooster::VideoSuccess() {
    // On the start screen the screen starts the level, so that one guard covers both its buttons.
    if (StartLayer* holder = gameObject()->GetComponentInParent<StartLayer>()) {
        holder->VideoSuccess();
        return;
    }
    if (leaving_) return;
    leaving_ = true;
    LifeManager::Instance().UseLife(1);
    const WalletData& wallet = SaveManager::Instance().GetWalletData();
    // A champion is counted by championLv, others by the current level. Multiples of ten open the
    // PK loading screen: 20 does, 21 gets the ordinary one.
    const int number = wallet.isChampion ? wallet.championLv : Global::curLevel;
    // Under the screen that holds the widget: a loading screen under the body would cover only it.
    GameObject* holding = HoldingScreen();
    GameObject* parent = holding && holding->parent() ? holding->parent() : gameObject()->parent();
    if (number % 10 != 0) {
        GameObject* screen = Resources::Instantiate(LoadingLayer::resourcePath, parent);
        if (auto* l = screen ? screen->GetComponent<LoadingLayer>() : nullptr) l->EnterGame();
    } else {
        GameObject* screen = Resources::Instantiate(PKLoading::resourcePath, parent);
        if (auto* pk = screen ? screen->GetComponent<PKLoading>() : nullptr) pk->EnterPKGame();
    }
    const BoosterPtr& dbl = wallet.tool_double_reward;
    Global::doubleReward = dbl && dbl->isUnlimit;
    Global::freeBoosts = true;
    SaveManager::Instance().SaveGameData();
    UserEventSdk::Event("video_bringBoosts", "level", Global::curLevel);
}

void FreeBringBooster::OnInfoEvent() {
    // A second call while the page is open acts as a close: it shows the body again, destroys the
    // page and clears the reference.
    if (GameObject* page = Guidelayer.Get()) {
        if (auto* guide = page->GetComponent<FreeBringGuide>())
            if (GameObject* pre = guide->preObj.Get()) pre->SetActive(true);
        Destroy(page);
        Guidelayer = nullptr;
        return;
    }
    GameObject* screen = HoldingScreen();
    // The page hangs under the screen and not under the body, since the body is hidden below and
    // would take the page with it.
    GameObject* page = screen ? Resources::Instantiate(StartPaths::FreeBringGuide, screen) : nullptr;
    if (!page) return;
    page->transform.SetSiblingIndex(0);
    Guidelayer = page;
    GameObject* body = gameObject()->parent();
    if (auto* guide = page->GetComponent<FreeBringGuide>()) guide->preObj = body;
    if (body) body->SetActive(false);
}

void FreeBringGuide::Start() {
    const float fit = NarrowFit();
    if (GameObject* body = gameObject()->Find("bg"); body && fit != 1)
        body->transform.SetLocalScale(Vec3{fit, fit, fit});
}

void FreeBringGuide::OnPointerClick(PointerEventData&) {
    // Undoes what OnInfoEvent hid; without it the screen would be left with no body once the page
    // is gone.
    if (GameObject* pre = preObj.Get()) pre->SetActive(true);
    Destroy(gameObject());
}
