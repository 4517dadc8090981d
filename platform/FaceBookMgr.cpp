/*
 * Reports app activation and purchases to the social service and runs the login button. Service
 * work goes through AnalyticsServices::Call with the class name as its label. A login travels from
 * Login through the SDK's answer to AuthCallback, which stores the user id under "UserId" and
 * repaints the button. At a later start, Start finds the session still open, repaints the same way
 * and has FirebaseSdk read that id back.
 */
#include "platform/FaceBookMgr.h"

#include "core/AudioManger.h"
#include "core/DebugMgr.h"
#include "engine/Prefs.h"
#include "engine/ui/Sprite.h"
#include "platform/AnalyticsServices.h"
#include "platform/FirebaseSdk.h"

using MyFramework::DebugMgr;

void FaceBookEvent::Init() {
    AnalyticsServices::Call("FaceBookEvent", [] {
        SocialService& social = AnalyticsServices::Social();
        if (social.IsInitialized()) {
            social.ActivateApp();
            return;
        }
        // The callback captures nothing and fetches the service again, so it holds whenever the
        // SDK answers. It tests IsInitialized once more because being called says only that the
        // attempt ended, not that it worked.
        social.Init(
            [] {
                SocialService& s = AnalyticsServices::Social();
                if (s.IsInitialized()) {
                    s.ActivateApp();
                    DebugMgr::Log("FaceBookEvent: the social SDK is initialised");
                } else {
                    DebugMgr::Log("FaceBookEvent: the social SDK failed to initialise");
                }
            },
            [](bool) {});
    });
}

void FaceBookEvent::LogPurchase(float purchaseAmount) {
    AnalyticsServices::Call("FaceBookEvent", [&] {
        SocialService& social = AnalyticsServices::Social();
        if (social.IsInitialized()) social.LogPurchase(purchaseAmount, "USD");
    });
}

void FaceBookEvent::LogAchieveLevelEvent(int) {}
void FaceBookEvent::LogCompleteTutorialEvent(const std::string&) {}

void FaceBookMgr::Start() {
    bool loggedIn = false;
    // The result comes back through a captured local, which stays false, meaning logged out, if
    // the service never gets to answer.
    AnalyticsServices::Call("FaceBookMgr", [&] { loggedIn = AnalyticsServices::Social().IsLoggedIn(); });
    if (!loggedIn) return;
    ShowLoggedIn();
    FirebaseSdk::UpdateUserData();
}

void FaceBookMgr::Login() {
    AudioManger::getInstance().PlaySound("button");
    AnalyticsServices::Call("FaceBookMgr", [&] {
        SocialService& social = AnalyticsServices::Social();
        if (social.IsLoggedIn()) {
            social.LogOut();
            SetImage(loginSp);
            return;
        }
        // The answer may come after this button is gone.
        engine::Ref<FaceBookMgr> self(this);
        social.LogInWithReadPermissions({"public_profile", "email"}, [self] {
            if (FaceBookMgr* mgr = self.Get()) mgr->AuthCallback();
        });
    });
}

void FaceBookMgr::AuthCallback() {
    SocialService& social = AnalyticsServices::Social();
    std::string id;
    bool loggedIn = false;
    AnalyticsServices::Call("FaceBookMgr", [&] {
        loggedIn = social.IsLoggedIn();
        if (loggedIn) id = social.AccessTokenUserId();
    });
    // Any answer that leaves the user logged out ends here, and a previously stored id stays
    // untouched.
    if (!loggedIn) {
        DebugMgr::Log("User cancelled login");
        return;
    }
    DebugMgr::Log("user id: " + id);
    engine::Prefs::SetString("UserId", id);
    ShowLoggedIn();
}

void FaceBookMgr::ShowLoggedIn() {
    SetImage(logoutSp);
    if (engine::Text* text = logTxt.Get())
        if (auto* outline = text->GetComponent<TextOutline>()) outline->effectColor = kLoggedInOutline;
}

// The sprite is swapped before SetNativeSize so that the button takes the new picture's size, not
// the old one's. Without an Image component nothing happens.
void FaceBookMgr::SetImage(const std::shared_ptr<engine::Sprite>& sprite) {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    image->sprite = sprite;
    image->SetNativeSize();
}
