#pragma once
// The revive offer after a level runs out of moves: more moves for coins at a price that rises with
// each revive bought, a video revive for the first three revives (none once adverts are removed), and
// a give-up that first warns about what the loss forfeits. The level end passes its three outcomes in
// and keeps the counts; this screen offers, charges and reports the choice.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/BaseUI.h"
#include "core/EventManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class VideoButton;

class FuhuoLayer : public BaseUI {
public:
    static constexpr const char* resourcePath = "UI/layer/FuhuoLayer";
    static constexpr const char* shopPath = "UI/layer/ShopLayer";
    static constexpr const char* passPath = "UI/vesmarpass/BuyPassLayer";
    static constexpr std::array<int, 5> kPrices{900, 1900, 2900, 3900, 4900};

    engine::Button* m_playBtn = nullptr;
    engine::Button* m_closeBtn = nullptr;
    engine::Button* m_freeBtn = nullptr;
    std::function<void()> callBack;
    std::function<void()> videoCallBack;
    std::function<void()> closeCallBack;
    int m_fuhuoNum = 0;
    int m_videoNum = 0;
    engine::Image* m_iconImage = nullptr;
    std::vector<std::string> iconSps;
    std::vector<std::string> addStepSps;
    engine::Text* textPrice = nullptr;
    engine::GameObject* m_pane11 = nullptr;
    engine::GameObject* m_panel2 = nullptr;
    engine::GameObject* m_vesmarPanel = nullptr;
    engine::Image* m_iconImage1 = nullptr;
    engine::Image* m_iconImage2 = nullptr;
    engine::Image* m_iconImage3 = nullptr;
    engine::GameObject* m_jiaObj1 = nullptr;
    engine::GameObject* m_jiaObj2 = nullptr;

    // The coin price of the next revive bought after `revivesBought` (clamped to the table).
    static int Price(int revivesBought);

    void Init(std::function<void()> onRevive, std::function<void()> onVideoRevive,
              std::function<void()> onGiveUp);
    void SetFuhuoNum(int revivesBought, int revivesAny);
    void OnPlayOnClick();
    void OnCloseClick();
    void OnFreeClick();
    void ShowVesmarPass();
    void OnBuyVesmarPass(const EventPayload& payload);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    VideoButton* videoButton() const;
    // The row objects around the buttons.
    engine::GameObject* playRow() const;
    engine::GameObject* videoRow() const;

private:
    // Ends the offer: the screen goes, then the chosen outcome runs. Later choices do nothing.
    void Finish(std::function<void()>& action);
    bool chosen_ = false;
    bool videoHooked_ = false;
};
