#pragma once
// Start-up of the outside SDKs and the bridge to the phone's side of the app. The desktop build has
// none of them: the start-up logs what it would start and creates the ad manager.
class SDKApiToolClass {
public:
    static SDKApiToolClass& getInstance();
    bool isNotch = false;
    bool isShowAds = false;

    // The ad SDK, the social SDK and the analytics service, once at boot.
    void initAdSDK();
    bool initialised() const { return initialised_; }

private:
    bool initialised_ = false;
};
