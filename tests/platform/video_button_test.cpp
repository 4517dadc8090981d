// The rewarded-video button from the click to the reward, and what the ad manager and the button do
// when the video ends another way or the screen is gone first; the banner lift of a screen; the bridge.
#include "AdWorld.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "engine/Prefs.h"
#include "engine/ui/Widgets.h"
#include "platform/BannerCtrl.h"
#include "platform/PlatformSettings.h"
#include "platform/VideoButton.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class VideoButtonFlow : public test::AdWorld {
protected:
    // A screen under the first pop-up root with one video button.
    VideoButton* MakeScreen() {
        // Kept in the fixture so that a test can destroy the screen, and the button with it, in
        // the middle of a show.
        screen = GameObject::CreateUI("screen", root1);
        GameObject* btn = GameObject::CreateUI("videoBtn", screen);
        btn->transform.SetSizeDelta({240, 100});
        btn->transform.SetAnchoredPosition({0, -300});
        btn->AddComponent<engine::Image>()->raycastTarget = true;
        btn->AddComponent<engine::Button>();
        VideoButton* vb = btn->AddComponent<VideoButton>();
        vb->play_entry = "test_entry";
        vb->completeAction = [this] { ++rewards; };
        vb->failAction = [this] { ++fails; };
        StepFrames(1);
        return vb;
    }
    GameObject* screen = nullptr;
    int rewards = 0, fails = 0;
};

// An ending is judged by four things: the rewards, the failures, whether the loading panel is
// gone, and whether a dropped reward was noted. When the screen is gone neither action may run,
// since what they would work on no longer exists.
TEST_F(VideoButtonFlow, EachEndingOfTheVideo) {
    enum class End { Watched, ClosedEarly, ShowFails, ScreenGoneFirst, ScreenGoneWithinTheDelay, NoVideo };
    struct Case {
        const char* name;
        End end;
        int rewards, fails;
        bool dropped;
    };
    const Case cases[] = {
        {"watched to the end: the reward 0.05 s later", End::Watched, 1, 0, false},
        {"closed early: no reward, the panel goes", End::ClosedEarly, 0, 1, false},
        {"the show fails: no reward, the panel goes", End::ShowFails, 0, 1, false},
        {"the screen closed before the end: dropped", End::ScreenGoneFirst, 0, 0, true},
        {"the screen closed within the 0.05 s: dropped", End::ScreenGoneWithinTheDelay, 0, 0, true},
        {"no video ready: the tip and a -1 report", End::NoVideo, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Global::UIRoot = root1;
        Global::UIRoot2 = root2;
        rewards = fails = 0;
        Boot();
        // Without this answer the load stays open and no video is ready, which is all the NoVideo
        // case needs.
        if (c.end != End::NoVideo) net->Answer(AdFormat::Rewarded, true);
        VideoButton* vb = MakeScreen();
        // Tells at the end of the case whether the screen still exists. The plain pointers are
        // stale once a case has destroyed it.
        engine::Ref<VideoButton> ref(vb);
        // The counts below must cover this case alone.
        log().Clear();
        TapAt({0, -300});

        // With nothing to show, the click is still reported, with -1, and a tip appears, but no
        // loading panel opens. The case ends here because everything below needs a running show.
        if (c.end == End::NoVideo) {
            EXPECT_TRUE(net->shows.empty());
            EXPECT_EQ(vb->loadingPanel(), nullptr);
            EXPECT_EQ(Count("click_reward_adv -1 test_entry"), 1);
            EXPECT_NE(root2->Find("GuidePanel"), nullptr) << "the tip";
            engine::Destroy(screen);
            StepFrames(1);
            continue;
        }
        ASSERT_EQ(net->shows.size(), 1u);
        EXPECT_EQ(Count("click_reward_adv 1 test_entry"), 1);
        GameObject* panel = vb->loadingPanel();
        ASSERT_NE(panel, nullptr);
        // The panel hangs under the second root and not under the screen, so it does not vanish
        // with the screen and has to be removed separately.
        EXPECT_EQ(panel->parent(), root2);
        engine::Ref<GameObject> panelRef(panel);
        AdShowEvents events = net->shows[0].events;

        switch (c.end) {
            case End::Watched:
                events.rewardEarned();
                // The reward is paid 0.05 s later, so right after the callback the count is still
                // 0.
                EXPECT_EQ(rewards, 0) << "not inside the reward callback";
                events.closed();
                break;
            case End::ClosedEarly:
                events.closed();
                break;
            case End::ShowFails:
                events.showFailed("refused");
                break;
            case End::ScreenGoneFirst:
                engine::Destroy(screen);
                // Lets the destruction take effect before the reward arrives.
                StepFrames(1);
                events.rewardEarned();
                events.closed();
                break;
            case End::ScreenGoneWithinTheDelay:
                // Here the button is still alive when the reward arrives and goes before the delay
                // has run out, so the delayed step has to notice that its button is gone.
                events.rewardEarned();
                StepFrames(1);
                engine::Destroy(screen);
                events.closed();
                break;
            default:
                break;
        }
        // Well past the 0.05 s, so a reward that is due has been paid and one that should be
        // dropped has had its chance to slip through.
        StepSeconds(0.2f);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(fails, c.fails);
        EXPECT_FALSE(panelRef.Alive()) << "the loading panel never outlives the show";
        EXPECT_EQ(Count("dropped") > 0, c.dropped);
        if (ref.Alive()) {
            engine::Destroy(screen);
            StepFrames(1);
        }
    }
}

TEST_F(VideoButtonFlow, AButtonWithoutAnActionOnlyLosesItsPanel) {
    Boot();
    net->Answer(AdFormat::Rewarded, true);
    VideoButton* vb = MakeScreen();
    vb->completeAction = nullptr;
    // Called directly instead of through a tap, as only what follows the click matters here.
    vb->OnClickEvent();
    ASSERT_EQ(net->shows.size(), 1u);
    net->shows[0].events.rewardEarned();
    StepSeconds(0.1f);
    EXPECT_EQ(vb->loadingPanel(), nullptr);
    // No tip or other leftover either: the second root is empty again.
    EXPECT_EQ(root2->childCount(), 0);
}

TEST_F(VideoButtonFlow, TheBannerLiftCountsFromTheStartPositions) {
    Boot();
    GameObject* screenRoot = GameObject::CreateUI("screen", root1);
    GameObject* frame = GameObject::CreateUI("bannerBg", screenRoot);
    frame->SetActive(false);
    GameObject* bottom = GameObject::CreateUI("bottom", screenRoot);
    // A position other than zero, with an x of its own, shows that the lift moves only y and
    // counts from where the object started.
    bottom->transform.SetLocalPosition({10, -500, 0});
    auto* ctrl = screenRoot->AddComponent<BannerCtrl>();
    ctrl->bannerObj = frame;
    ctrl->objLists = {bottom};
    // The first frame passes while Global::isBanner has not been set by the test, so nothing may
    // move yet.
    StepFrames(1);
    EXPECT_EQ(bottom->transform.localPosition(), Vec3(10, -500, 0)) << "no banner has loaded yet";
    EXPECT_FALSE(frame->activeSelf());

    Global::isBanner = true;
    // Sent twice on purpose. The target is worked out from the start position, -500 + 120 = -380;
    // adding to the current one would end at -260.
    for (int i = 0; i < 2; ++i) EventManager::Instance().TriggerEvent(EventTag::ShowBanner);
    EXPECT_EQ(bottom->transform.localPosition(), Vec3(10, -380, 0)) << "lifted once, by 120";
    EXPECT_TRUE(frame->activeSelf());

    // The same event with the wallet's flag off takes the opposite way: the object returns to its
    // start, the frame goes dark and the banner is hidden.
    wallet().isShowBanner = false;
    EventManager::Instance().TriggerEvent(EventTag::ShowBanner);
    EXPECT_EQ(bottom->transform.localPosition(), Vec3(10, -500, 0));
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_GE(Count("HideBanner"), 1);
}

TEST_F(VideoButtonFlow, TheBridgeGoesToThePhonesSide) {
    SDKApiToolClass& sdk = SDKApiToolClass::getInstance();
    // Before Boot the call is dropped and not stored: after the second one the list holds a single
    // 5.
    sdk.Vibrate(5);
    EXPECT_TRUE(bridge->vibrations.empty()) << "nothing before the start-up";
    Boot();
    sdk.Vibrate(5);
    EXPECT_EQ(bridge->vibrations, std::vector<int64_t>{5});

    // The address comes from the preferences and must reach the bridge unchanged.
    engine::Prefs::SetString(PlatformSettings::kPrivacyUrl, "https://example.org/tilehaven-privacy");
    sdk.PrivacyPolicy();
    EXPECT_EQ(bridge->urls, std::vector<std::string>{"https://example.org/tilehaven-privacy"});
    sdk.OpenStorePage();
    EXPECT_EQ(bridge->storePages, std::vector<std::string>{"market://details?id=com.tilehaven.game"});

    // The region is changed on the bridge between calls, so the answer must be worked out from the
    // current one each time. The comparison minds the case, as gb does not count as GB, and an
    // empty region gives false.
    for (auto [region, oumen] : {std::pair{"GB", true}, {"US", false}, {"gb", false}, {"", false}}) {
        bridge->region = region;
        EXPECT_EQ(sdk.IsOumen(), oumen) << region;
    }
}

}  // namespace
