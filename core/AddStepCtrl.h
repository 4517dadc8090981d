#pragma once
// The extra-moves badge of the revive offer: shows one of its pictures (1 to 5: 10 to 30 moves).
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Sprite.h"

class AddStepCtrl : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> addStepSps;
    // An index without a picture is logged and the badge keeps its picture.
    void SetStep(int index);
};
