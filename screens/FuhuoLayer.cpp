/*
 * Offers a way on after a failed level: pay coins, watch a video, buy the pass, or give up. Init
 * stores the callbacks and SetFuhuoNum sets the price, the pictures and whether the video row
 * shows. Each choice ends in Finish, which runs one callback and destroys the dialog, and chosen_
 * makes the later ones return at once. The coin shop and the pass offer only hide the dialog, so
 * it can come back or still react to a purchase.
 */
#include "screens/FuhuoLayer.h"

#include <algorithm>

#include "core/AudioManger.h"
#include "core/DebugMgr.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "engine/Resources.h"
#include "platform/TrevakSdk.h"
#include "platform/UserEventSdk.h"
#include "platform/VideoButton.h"

using namespace engine;
using MyFramework::DebugMgr;

// Counts outside the table take the nearest end: -1 gets the first price, and anything past the
// table gets the last.
int FuhuoLayer::Price(int revivesBought) {
    return kPrices[std::clamp(revivesBought, 0, int(kPrices.size()) - 1)];
}

void FuhuoLayer::Awake() {
    BaseUI::Awake();
    // A tap beside the panel must not drop the level's only way on.
    isPointer = false;
    EventManager::Instance().AddEventListener(EventTag::BuyVesmarPass, this, &FuhuoLayer::OnBuyVesmarPass);
}

// The template sets the fields after the component is made, so the buttons are wired here.
void FuhuoLayer::Start() {
    if (m_playBtn) m_playBtn->onClick.AddListener(this, &FuhuoLayer::OnPlayOnClick);
    if (m_closeBtn) m_closeBtn->onClick.AddListener(this, &FuhuoLayer::OnCloseClick);
}

void FuhuoLayer::OnDestroy() {
    // The listener is bound to this object, so it has to go before the object does; the arguments
    // match those given in Awake.
    EventManager::Instance().RemoveEventListener(EventTag::BuyVesmarPass, this, &FuhuoLayer::OnBuyVesmarPass);
}

VideoButton* FuhuoLayer::videoButton() const {
    return m_freeBtn ? m_freeBtn->GetComponent<VideoButton>() : nullptr;
}

GameObject* FuhuoLayer::playRow() const {
    return m_playBtn ? m_playBtn->gameObject()->parent() : nullptr;
}

GameObject* FuhuoLayer::videoRow() const {
    return m_freeBtn ? m_freeBtn->gameObject()->parent() : nullptr;
}

void FuhuoLayer::Init(std::function<void()> onRevive, std::function<void()> onVideoRevive,
                      std::function<void()> onGiveUp) {
    callBack = std::move(onRevive);
    videoCallBack = std::move(onVideoRevive);
    closeCallBack = std::move(onGiveUp);
}

// Two separate counts: revivesBought picks the price and the pictures, revivesAny limits the
// videos. It may be called again, as it resets the icons and hooks the video only once.
void FuhuoLayer::SetFuhuoNum(int revivesBought, int revivesAny) {
    if (revivesBought < 0 || revivesBought >= int(kPrices.size()))
        DebugMgr::LogWarning("FuhuoLayer: revives bought " + std::to_string(revivesBought) +
                             " outside 0-4; priced as the nearest");
    m_fuhuoNum = std::clamp(revivesBought, 0, int(kPrices.size()) - 1);
    m_videoNum = std::max(revivesAny, 0);
    if (textPrice) textPrice->text = std::to_string(Price(m_fuhuoNum));

    // The video is offered for the first three revives, counts 0 to 2. From 3 on, or with
    // removeAds set, its row is hidden and the coin row moves to y -268.
    const bool noVideo = m_videoNum > 2 || SaveManager::Instance().GetWalletData().removeAds;
    if (GameObject* row = videoRow()) row->SetActive(!noVideo);
    if (noVideo) {
        if (GameObject* row = playRow()) row->transform.SetLocalPosition(Vec3{0, -268, 0});
    } else if (VideoButton* vb = videoButton(); vb && !videoHooked_) {
        // AddCompleteAction adds to what is already there, so hooking again on a second call would
        // run OnFreeClick twice for one video.
        videoHooked_ = true;
        vb->AddCompleteAction([this] { OnFreeClick(); });
    }

    auto show = [](GameObject* g, bool on) {
        if (g) g->SetActive(on);
    };
    auto picture = [this](Image* img, int index) {
        if (img && index < int(iconSps.size())) img->SetSprite(iconSps[index]);
    };
    GameObject* group = m_iconImage3 ? m_iconImage3->gameObject()->parent() : nullptr;
    // All extra icons go off first, so each case below turns on just what it needs whatever an
    // earlier call left.
    show(m_jiaObj1, false);
    show(m_jiaObj2, false);
    show(m_iconImage1 ? m_iconImage1->gameObject() : nullptr, false);
    show(m_iconImage3 ? m_iconImage3->gameObject() : nullptr, false);
    if (m_fuhuoNum == 0) {
        if (group) group->transform.SetLocalScale(Vec3{1, 1, 1});
        return;
    }
    if (m_fuhuoNum == 1) {
        if (group) group->transform.SetLocalScale(Vec3{0.9f, 0.9f, 0.9f});
        show(m_jiaObj2, true);
        show(m_iconImage3->gameObject(), true);
        picture(m_iconImage3, 0);
        return;
    }
    if (group) group->transform.SetLocalScale(Vec3{0.75f, 0.75f, 0.75f});
    show(m_jiaObj1, true);
    show(m_jiaObj2, true);
    show(m_iconImage1 ? m_iconImage1->gameObject() : nullptr, true);
    show(m_iconImage3 ? m_iconImage3->gameObject() : nullptr, true);
    // The pieces the next coin revive places: rocket + bomb, bomb + colour ball, two colour balls.
    static constexpr int kPairs[3][2] = {{0, 1}, {1, 2}, {2, 2}};
    // With 3 revives bought the row is 3 - 2 = 1, giving pictures 1 and 2. The clamp above keeps
    // the count at 4 or less, hence the row within 0 to 2.
    picture(m_iconImage1, kPairs[m_fuhuoNum - 2][0]);
    picture(m_iconImage3, kPairs[m_fuhuoNum - 2][1]);
}

void FuhuoLayer::Finish(std::function<void()>& action) {
    chosen_ = true;
    // The callback is moved to a local because action refers to a member of this dialog, which is
    // being destroyed; it may be empty.
    auto run = std::move(action);
    Destroy(gameObject());
    if (run) run();
}

void FuhuoLayer::OnPlayOnClick() {
    if (chosen_) return;
    SaveManager& save = SaveManager::Instance();
    const int price = Price(m_fuhuoNum);
    // Short of coins the choice stays open: chosen_ is not set, and the shop gets this dialog as
    // preObj.
    if (save.GetWalletData().coin < price) {
        AudioManger::getInstance().PlaySound("button");
        GameObject* parent = gameObject()->parent();
        GameObject* shop = Resources::Instantiate(shopPath, parent);
        if (!shop) {
            DebugMgr::LogError(std::string("FuhuoLayer: no coin shop at ") + shopPath);
            return;
        }
        if (auto* ui = shop->GetComponent<BaseUI>()) ui->preObj = gameObject();
        gameObject()->SetActive(false);
        return;
    }
    // The payment is saved and announced before Finish, so the revive starts with the coins
    // already gone from the save.
    save.AddCoin(-price);
    save.SaveGameData();
    EventManager::Instance().TriggerEvent(EventTag::ChangeCoin);
    Finish(callBack);
}

void FuhuoLayer::OnCloseClick() {
    if (chosen_) return;
    AudioManger::getInstance().PlaySound("button");
    SaveManager& save = SaveManager::Instance();
    const bool atStake = Global::bookScore > 0 || save.GetSingleData().winCount > 0;
    // With something to lose, the first press only swaps in the second panel. The first panel is
    // then inactive, so the next press gives up. A streak of 2 takes two presses; no streak and no
    // book score takes one.
    if (m_pane11 && m_pane11->activeSelf() && atStake) {
        m_pane11->SetActive(false);
        if (m_panel2) m_panel2->SetActive(true);
        return;
    }
    // Giving up costs the streak and the book score; both are cleared before the save and before
    // the callback.
    save.GetSingleData().winCount = 0;
    Global::bookScore = 0;
    save.SaveGameData();
    TrevakSdk::Instance().SetLevelEndEvent("level_lose");
    Finish(closeCallBack);
}

// Called when the video has been completed, not on the click that asks for it.
void FuhuoLayer::OnFreeClick() {
    if (chosen_) return;
    AudioManger::getInstance().PlaySound("button");
    UserEventSdk::Event("video_fuhuo3Step", "level", Global::curLevel);
    Finish(videoCallBack);
}

void FuhuoLayer::ShowVesmarPass() {
    if (chosen_) return;
    AudioManger::getInstance().PlaySound("button");
    GameObject* pass = Resources::Instantiate(passPath, Global::UIRoot2.Get());
    if (!pass) {
        DebugMgr::LogError(std::string("FuhuoLayer: no gold pass offer at ") + passPath);
        return;
    }
    if (auto* ui = pass->GetComponent<BaseUI>()) ui->preObj = gameObject();
    // Hidden and not destroyed, so its BuyVesmarPass listener stays registered while the offer is
    // open.
    gameObject()->SetActive(false);
}

void FuhuoLayer::OnBuyVesmarPass(const EventPayload&) {
    if (chosen_) return;
    // Buying the pass runs the same callback as a coin revive, but takes no coins.
    Finish(callBack);
}
