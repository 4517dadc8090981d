#pragma once
// The social SDK's wrapper: purchase logging, the SDK's start at boot and the login button.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class FaceBookEvent {
public:
    // The boot's start of the social SDK: reports the app's activation, initialising the SDK first
    // when it is not yet.
    static void Init();
    // A purchase in "USD"; nothing while the SDK is not initialised.
    static void LogPurchase(float purchaseAmount);
    static void LogAchieveLevelEvent(int level);
    static void LogCompleteTutorialEvent(const std::string& contentId);
};

// The outline effect of a label: its colour. (The engine draws no outline yet; the colour is kept.)
class TextOutline : public engine::Component {
public:
    engine::Color effectColor{0, 0, 0, 0.5f};
};

// The login button. Its template sets the two images and the label.
class FaceBookMgr : public engine::Component {
public:
    static constexpr engine::Color kLoggedInOutline{0.6f, 0.07f, 0.02f, 1};

    std::shared_ptr<engine::Sprite> loginSp;
    std::shared_ptr<engine::Sprite> logoutSp;
    engine::Ref<engine::Text> logTxt;

    void Start() override;
    // The button's click: logs out when logged in, else asks for a login.
    void Login();

private:
    void AuthCallback();
    void ShowLoggedIn();
    void SetImage(const std::shared_ptr<engine::Sprite>& sprite);
};
