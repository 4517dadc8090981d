/*
 * Runs the win from the last credit to the way home. Start settles the coins, lays out the rows
 * and starts InitData, which books the potions or the champion round, rolls the numbers up and
 * then opens input through CanJump. From there either OnContinueEvent or VideoSuccess takes the
 * single isTouch turn; the video path first runs DoubleAction, and both end in EnterMain.
 * Global::coinNum and Global::potionNum hold the amounts shown, and the double raises them along
 * with the wallet.
 */
#include "screens/WinLayer.h"

#include "core/AudioManger.h"
#include "core/BaseUI.h"
#include "core/DebugMgr.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/GameConfig.h"
#include "core/Global.h"
#include "core/LoadingLayer.h"
#include "core/SaveManager.h"
#include "core/Utils.h"
#include "engine/Resources.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "engine/ui/UiTween.h"
#include "platform/RemoteConfigData.h"
#include "platform/UserEventSdk.h"
#include "platform/VideoButton.h"
#include "screens/ScreenHooks.h"

using namespace engine;
using MyFramework::DebugMgr;

namespace {
// A row is the parent of its text or button; a null component gives a null row, which callers test
// for.
GameObject* RowOf(Component* c) {
    return c ? c->gameObject()->parent() : nullptr;
}
void MoveUp(GameObject* g, float by) {
    if (!g) return;
    Vec2 p = g->transform.anchoredPosition();
    g->transform.SetAnchoredPosition({p.x, p.y + by});
}
}  // namespace

GameObject* WinLayer::coinRow() const {
    return RowOf(coinText);
}
GameObject* WinLayer::potionRow() const {
    return RowOf(potionText);
}
GameObject* WinLayer::videoRow() const {
    return RowOf(videoBtn);
}

void WinLayer::Start() {
    SaveManager& save = SaveManager::Instance();
    WalletData& wallet = save.GetWalletData();
    const bool champion = wallet.isChampion;

    // The part of the win the level end has not credited yet.
    const int credited = creditedCoins ? creditedCoins() : Global::coinNum;
    // With a win of 50 and 30 credited, 20 are added here. When the hook is unset both numbers are
    // equal, so neither the wallet nor the coin display is touched.
    if (credited != Global::coinNum) {
        save.AddCoin(Global::coinNum - credited);
        EventManager::Instance().TriggerEvent(EventTag::ChangeCoin);
    }

    scale_ = BaseUI::ScreenFitScale();
    if (titleObj) titleObj->transform.SetLocalScale(Vec3{scale_, scale_, scale_});
    if (doreenPanel) doreenPanel->transform.SetLocalScale(Vec3{scale_, scale_, scale_});

    if (auto* img = GetComponent<Image>()) {
        // Alpha must be 0 before the fade starts, or the background would show at full strength at
        // once.
        img->color.a = 0;
        DOFade(img, 1, 0.2f);
    }
    GameObject* tap = gameObject()->Find("tap");
    if (titleObj) Utils::PopScale(titleObj, 0.2f, scale_);
    if (GameObject* row = coinRow()) Utils::PopScale(row, 0.4f);
    if (tap) Utils::PopScale(tap, 1.8f);
    // A champion round gives no potions on opening, so that row is hidden and the coin row moves
    // to x 0 at its old height.
    if (champion) {
        if (GameObject* row = potionRow()) row->SetActive(false);
        if (GameObject* row = coinRow())
            row->transform.SetAnchoredPosition({0, row->transform.anchoredPosition().y});
    } else if (GameObject* row = potionRow()) {
        Utils::PopScale(row, 0.4f);
    }
    // The shifts add to the present positions, so they come after the champion layout: a coin row
    // centred at (0, y) ends at (0, y + 50).
    if (Global::curLevel >= GameConfig::Instance().OpenWinLevel && save.GetSingleData().winStreakOpen) {
        MoveUp(tap, 180);
        MoveUp(videoRow(), 30);
        MoveUp(coinRow(), 50);
        MoveUp(potionRow(), 50);
    }

    StartCoroutine(InitData());
    // The cleared fail count goes into the same save as the coins credited above.
    save.GetGameProgress().levelFailCount = 0;
    save.SaveGameData();
    if (continueBtn) continueBtn->onClick.AddListener(this, &WinLayer::OnContinueEvent);

    // The limit itself is still without the offer: with win_double_lv at 5, a wallet level of 5
    // hides the video row and 6 shows it. The wallet's level counts here, not Global::curLevel.
    if (RemoteConfigData::Instance().win_double_lv >= wallet.curLevel) {
        if (GameObject* row = videoRow()) row->SetActive(false);
    } else if (videoBtn) {
        videoBtn->AddCompleteAction([this] { VideoSuccess(); });
        if (GameObject* row = videoRow()) Utils::PopScale(row, 1.2f);
    }
}

Routine WinLayer::InitData() {
    SaveManager& save = SaveManager::Instance();
    WalletData& wallet = save.GetWalletData();
    if (wallet.isChampion) {
        // championGet is moved into the total and then zeroed before the save, so the same round
        // cannot be added twice.
        wallet.championCount += wallet.championGet;
        if (ScreenHooks::updateChampion) ScreenHooks::updateChampion(wallet.championCount);
        wallet.championGet = 0;
        Global::potionNum = 0;
        save.SaveGameData();
    } else if (Global::curLevel <= GameConfig::Instance().MaxLevel) {
        DebugMgr::Log("UpdateLevel " + std::to_string(Global::curLevel));
        if (ScreenHooks::updateLevel) ScreenHooks::updateLevel(Global::curLevel);
        // potionNum is what the screen shows and the wallet gets the same 10. Past MaxLevel the
        // last branch sets it to 0, and no level is reported.
        Global::potionNum = 10;
        wallet.potion += 10;
        EventManager::Instance().TriggerEvent(EventTag::ChangePotion);
    } else {
        Global::potionNum = 0;
    }
    if (potionText) potionText->text.clear();
    if (coinText) coinText->text.clear();
    co_await WaitForSeconds(1.0f);
    if (potionText) StartCoroutine(Utils::RollNumber(potionText, "x{0}", 1, Global::potionNum));
    if (coinText) StartCoroutine(Utils::RollNumber(coinText, "x{0}", 1, Global::coinNum));
    // With the first wait, input opens about 2.2 s after this routine starts.
    co_await WaitForSeconds(1.2f);
    CanJump();
}

void WinLayer::CanJump() {
    isTouch = true;
}

void WinLayer::EnterMain() {
    GameObject* screen = Resources::Instantiate(LoadingLayer::resourcePath, gameObject()->parent());
    if (auto* loading = screen ? screen->GetComponent<LoadingLayer>() : nullptr) loading->EnterMain();
}

void WinLayer::OnContinueEvent() {
    if (!isTouch) return;
    // Cleared before anything else happens, so a second tap cannot create a second loading screen.
    isTouch = false;
    // No video can start once the screen is leaving.
    if (videoBtn)
        if (auto* b = videoBtn->GetComponent<Button>()) b->interactable = false;
    AudioManger::getInstance().PlaySound("button");
    EnterMain();
}

void WinLayer::VideoSuccess() {
    // The same flag guards continue, so whichever comes first wins and the double is paid at most
    // once.
    if (!isTouch) return;
    isTouch = false;
    if (videoBtn)
        if (auto* b = videoBtn->GetComponent<Button>()) b->interactable = false;
    UserEventSdk::Event("video_winDoubleCoin", "level", Global::curLevel);
    StartCoroutine(DoubleAction());
}

Routine WinLayer::DoubleAction() {
    SaveManager& save = SaveManager::Instance();
    if (GameObject* row = videoRow()) Utils::HideScale(row, 0);
    if (GameObject* tap = gameObject()->Find("tap")) Utils::HideScale(tap, 0);
    if (doreenPanel) DOAnchorPosY(&doreenPanel->transform, -300, 0.5f);
    // The wallet must be paid before coinNum is doubled below: a win of 50 adds another 50 here,
    // and only then does coinNum become 100. Saving before the animation keeps the reward if the
    // game quits during the count.
    save.AddCoin(Global::coinNum);
    save.GetWalletData().potion += 10;
    save.SaveGameData();
    EventManager::Instance().TriggerEvent(EventTag::ChangeCoin);
    EventManager::Instance().TriggerEvent(EventTag::ChangePotion);
    // The old amounts are the starting points of the rolls, which begin only after the globals
    // have changed: 50 to 100 coins, 10 to 20 potions.
    const int oldCoins = Global::coinNum;
    const int oldPotions = Global::potionNum;
    Global::coinNum *= 2;
    // What the double put in the wallet, so that home flies in what was given.
    Global::potionNum += 10;
    AudioManger::getInstance().PlaySound("coin_counter");
    co_await WaitForSeconds(0.2f);
    if (coinText) StartCoroutine(Utils::RollNumber(coinText, "x{0}", oldCoins, Global::coinNum));
    if (potionText) StartCoroutine(Utils::RollNumber(potionText, "x{0}", oldPotions, Global::potionNum));
    co_await WaitForSeconds(1.2f);
    EnterMain();
}
