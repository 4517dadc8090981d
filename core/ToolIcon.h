#pragma once
// A booster icon that cycles through its pictures: endlessly while `rolling` is set (restarted on
// every enable), or once through a given number of steps.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

class ToolIcon : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    std::vector<std::shared_ptr<engine::Sprite>> iconSprs;
    bool rolling = false;

    void OnEnable() override;
    void StartRollImage();
    void StartRollIndex(int index);

    engine::Routine RollImage();
    engine::Routine SetRollIndex(int count);
};
