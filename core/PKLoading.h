#pragma once
// The loading screen of a switch into a battle level: the two sides face each other while its
// animation plays, then the battle scene loads.
#include <functional>

#include "engine/Routine.h"
#include "engine/Skeleton.h"
#include "engine/ui/Canvas.h"

class PKLoading : public engine::Component {
public:
    static constexpr const char* resourcePath = "UI/battle/PKLoading";
    // Set in the template.
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void EnterPKGame();
    void Hide(std::function<void()> action = nullptr);

    void Awake() override;
    void Start() override;

    engine::CanvasGroup* group() const;

private:
    engine::Routine LoadBattle();
};
