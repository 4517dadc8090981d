// The desktop's ad network as a player meets it: a rewarded video with its countdown over a paused
// game, the bottom banner strip, failing units from the preferences, and the game's own random
// stream left alone.
#include <cstdlib>

#include "core/Global.h"
#include "core/SaveManager.h"
#include "core/WidgetWorld.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Timers.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"
#include "platform/AdmobSDKMono.h"
#include "platform/DesktopAdNetwork.h"
#include "platform/PlatformSettings.h"
#include "platform/SDKApiToolClass.h"
#include "platform/VideoButton.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Runs the real ad manager and start-up over the desktop network, with a three-second video and a
// fixed seed. A test that needs other preferences writes them before Boot, so that the first loads
// already follow them.
class DesktopAds : public test::WidgetWorld {
protected:
    DesktopAds() {
        engine::Prefs::SetInt(PlatformSettings::kAdVideoSeconds, 3);
        engine::Prefs::SetInt(PlatformSettings::kAdSeed, 5);
        // The fixture keeps its own share of the network, because the tests ask it for the open
        // panel.
        net = std::make_shared<DesktopAdNetwork>();
        AdmobSDKMono::Instance()->network = net;
    }
    // Starts the adverts and steps three frames, enough for the first loads to be answered when no
    // load delay is configured.
    void Boot() {
        SDKApiToolClass::getInstance().initAdSDK();
        StepFrames(3);
    }
    // Null while no full-screen advert is open, which the tests use to tell that one has been
    // closed.
    GameObject* Panel() { return net->fullScreenPanel(); }
    // Writes the frame as drawn when TILEHAVEN_AD_SHOTS names a folder (the screenshots of the
    // adverts); otherwise draws it only.
    void Shot(const char* name) {
        auto r = engine::Renderer::CreateSoftware(720, 1280);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(r);
        r->DrawFrame();
        if (const char* dir = std::getenv("TILEHAVEN_AD_SHOTS")) {
            EXPECT_TRUE(r->SavePng(std::string(dir) + "/" + name));
        }
    }
    std::shared_ptr<DesktopAdNetwork> net;
};

// Two clocks are at work: the advert's countdown runs on while the game's time stands at scale 0.
// The timer and the reward hang on game time, so both have to wait until the advert is closed.
TEST_F(DesktopAds, ARewardedVideoPausesTheGameUntilItIsClosed) {
    Boot();
    ASSERT_TRUE(AdmobSDKMono::Instance()->HasRewardAd()) << "the default settings fill at once";

    // A game button where the advert's panel will be, and a game timer.
    GameObject* gameBtn = GameObject::CreateUI("gameBtn", root1);
    // Covers the point {0, 200}, so the tap made there during the advert would count if the panel
    // let it through.
    gameBtn->transform.SetSizeDelta({700, 200});
    gameBtn->transform.SetAnchoredPosition({0, 200});
    gameBtn->AddComponent<engine::Image>()->raycastTarget = true;
    int gameTaps = 0, gameTicks = 0;
    gameBtn->AddComponent<engine::Button>()->onClick.AddListener([&] { ++gameTaps; });
    engine::DelayedCall(1.0f, [&] { ++gameTicks; });

    GameObject* btn = GameObject::CreateUI("videoBtn", root1);
    btn->transform.SetSizeDelta({240, 100});
    btn->transform.SetAnchoredPosition({0, -300});
    btn->AddComponent<engine::Image>()->raycastTarget = true;
    btn->AddComponent<engine::Button>();
    auto* vb = btn->AddComponent<VideoButton>();
    int rewards = 0;
    vb->completeAction = [&] { ++rewards; };
    StepFrames(1);

    TapAt({0, -300});
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Half of the three seconds. The 1.5 s left are shown rounded up, as 2.
    StepSeconds(1.5f);
    TapAt({0, 200});
    EXPECT_EQ(gameTaps, 0) << "the advert takes every touch";
    EXPECT_EQ(gameTicks, 0) << "game time stands still";
    EXPECT_EQ(Panel()->Find("countdown")->GetComponent<engine::Text>()->text, "Reward in 2 s");
    Shot("rewarded-video.png");
    // Now 3.5 s have passed, beyond the video's three, so the reward is earned although the advert
    // is still open.
    StepSeconds(2);
    EXPECT_EQ(Panel()->Find("countdown")->GetComponent<engine::Text>()->text, "Reward earned");
    EXPECT_EQ(rewards, 0) << "the reward waits for the game clock";

    ASSERT_TRUE(engine::UITest::Tap("AdvertLayer/AdvertPanel/close"));
    StepFrames(1);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Game time runs again after the close, and a tenth of a second of it is enough for the
    // waiting reward to be paid.
    StepSeconds(0.1f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(vb->loadingPanel(), nullptr);
    StepSeconds(1);
    EXPECT_EQ(gameTicks, 1);

    // The other holder loaded meanwhile; closed early this time.
    ASSERT_TRUE(AdmobSDKMono::Instance()->HasRewardAd());
    TapAt({0, -300});
    ASSERT_NE(Panel(), nullptr);
    // One second of three, so this close comes before the reward and the count must stay at 1.
    StepSeconds(1);
    ASSERT_TRUE(engine::UITest::Tap("AdvertLayer/AdvertPanel/close"));
    StepSeconds(0.5f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(vb->loadingPanel(), nullptr) << "closed without reward: the loading panel goes too";
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(DesktopAds, TheBannerStripFollowsShowAndHide) {
    // Written before Boot, because the strip is expected to be in sight straight after it, with no
    // call to ShowBanner in between.
    SaveManager::Instance().GetWalletData().curLevel = 11;
    Boot();
    // One pointer serves for the whole test: hiding switches the strip off and showing switches
    // the same object on again, without destroying it.
    GameObject* strip = engine::Engine::Current().Find("AdvertLayer/BannerAdvert");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeInHierarchy());
    Shot("banner.png");
    AdmobSDKMono::Instance()->HideBanner();
    EXPECT_FALSE(strip->activeInHierarchy());
    AdmobSDKMono::Instance()->ShowBanner();
    EXPECT_TRUE(strip->activeInHierarchy());
}

TEST_F(DesktopAds, AFailingUnitFromThePreferencesAndTheGamesRandomNumbers) {
    // The key for a single unit is the general key, a colon and the unit's id. Its rate of 1 must
    // win over the general 0.5 set below, otherwise the first unit would fail only about half the
    // time.
    engine::Prefs::SetFloat(
        std::string(PlatformSettings::kAdFailRate) + ":" + SDKApiConfig::AndroidRewardedAdIDs[0], 1);
    engine::Prefs::SetFloat(PlatformSettings::kAdFailRate, 0.5f);
    engine::Random::Seed(99);
    // A second stream from the same seed, left untouched until the end. Had the adverts drawn even
    // one number from the game's stream during Boot or the second after it, the two next values
    // would differ.
    engine::RandomStream same(99);
    Boot();
    StepSeconds(1);
    EXPECT_EQ(Global::is_adv_cache_finish[0], -1) << "the high unit always fails";
    EXPECT_EQ(RewardAdInstance::highLoseCount, 1);
    EXPECT_EQ(engine::Random::Value(), same.Value()) << "the adverts draw from their own stream";
}

TEST_F(DesktopAds, LoadsTakeTheConfiguredTime) {
    // With a delay of 2 s the video is still missing after the frames of Boot and 1.5 s, and is
    // there one second later.
    engine::Prefs::SetFloat(PlatformSettings::kAdLoadDelay, 2);
    Boot();
    StepSeconds(1.5f);
    EXPECT_FALSE(AdmobSDKMono::Instance()->HasRewardAd());
    StepSeconds(1);
    EXPECT_TRUE(AdmobSDKMono::Instance()->HasRewardAd());
}

}  // namespace
