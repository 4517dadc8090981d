#pragma once
// The home pop-up queue: offers and event pop-ups wait here and come out one per "ui_pop_event",
// chosen by the moment the event names. The queue survives scene loads.
#include <string>
#include <vector>

#include "core/BaseSingelton.h"
#include "core/ConfigRecords.h"
#include "core/EventManager.h"

class UIPopManager : public SingletonMonoBase<UIPopManager> {
public:
    enum class PopLayerName : int {
        VesmarPassStart = 0,
        VesmarPassFinish = 1,
        VesmarPassUI = 2,
        RemoveAdPack = 3,
        CirclePack = 4,
        BookStart = 5,
        StartLayer = 6,
        CarnieReward = 7,
        GrandaPack = 8,
        TeamPack = 9,
        SkyRace = 10,
        Rate = 11,
        ChangeName = 12,
    };
    using Condistion = PopUIData::Condistion;

    static const char* Name(PopLayerName key);
    static const char* Name(Condistion c);
    // The scene whose roots the pop-ups belong under.
    static constexpr const char* homeScene = "MainScene";

    // Nothing: the boot calls it to make the queue object.
    void Init() {}
    void AddPopList(PopLayerName key);
    void AddPopListFirst(PopLayerName key);
    void UIPopEvent(const EventPayload& payload);

    void ShowStartLayer();
    void ShowSkyRace();

    const std::vector<PopLayerName>& queue() const { return popLists; }
    Condistion condition() const { return m_condition; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Open(PopLayerName key);
    std::vector<PopLayerName> popLists;
    Condistion m_condition = Condistion::login;
    bool subscribed_ = false;
};
