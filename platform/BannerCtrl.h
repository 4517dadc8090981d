#pragma once
// Makes room for the bottom banner on a screen: while a banner is on screen and the player keeps
// banners on, the listed objects sit bannerHeight above where they started and the banner frame
// shows; otherwise they are back where they started. The lift always counts from the recorded
// positions, so a repeated "ShowBanner" never moves anything twice.
#include <any>
#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class BannerCtrl : public engine::Component {
public:
    bool isBanner = true;
    engine::Ref<engine::GameObject> bannerObj;
    std::vector<engine::Ref<engine::GameObject>> objLists;
    std::map<const engine::GameObject*, engine::Vec3> startPosLists;
    float bannerHeight = 120;

    void Start() override;
    void OnDestroy() override;
    void ShowBanner(const std::any& obj);

private:
    void Lift(bool up);
    bool listening_ = false;
};

// Hears "ShowBanner" and does nothing with it.
class BannerItemCtrl : public engine::Component {
public:
    float bannerHeight = 120;
    bool isAddHeight = false;
    void Start() override;
    void OnDestroy() override;
    void ShowBanner(const std::any& obj);
};
