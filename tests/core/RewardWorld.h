#pragma once
// A widget world with the reward templates and the third pop-up root, and helpers that make reward
// cells from records the test keeps.
#include <memory>
#include <string>
#include <vector>

#include "WidgetWorld.h"
#include "core/ConfigRecords.h"
#include "core/RewardItem.h"
#include "core/RewardTemplates.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"

namespace test {

class RewardWorld : public WidgetWorld {
protected:
    RewardWorld() {
        RegisterRewardTemplates();
        root3 = Stretch("UIRoot3");
        Global::UIRoot3 = root3;
    }
    RewardItem* Cell(std::shared_ptr<RewardStep> step) {
        auto* item =
            engine::Resources::Instantiate(RewardItem::resourcePath, root2)->GetComponent<RewardItem>();
        item->InitStep(std::move(step));
        return item;
    }
    RewardItem* Cell(RewardType type, int num) { return Cell(std::make_shared<RewardStep>(type, num)); }
    static std::string SpriteOf(const engine::Image* img) {
        return img && img->sprite ? img->sprite->name() : std::string();
    }

    engine::GameObject* root3 = nullptr;
};

}  // namespace test
