/*
 * Builds the level end's logo, firework and moves badges in code and registers each builder under
 * a resource path, so a screen gets them by instantiating that path. Each builder hangs a small
 * tree of nodes under the given parent, starts its tweens at once and returns the root, which the
 * caller then owns. The logo and firework run by themselves after that. A badge stays live:
 * AddStepCtrl holds its pictures, and BadgeNumber rewrites the text when the image shows another
 * of them.
 */
#include "board_rules/LevelEndAssets.h"

#include <string>
#include <utility>
#include <vector>

#include "core/AddStepCtrl.h"
#include "core/UiBuild.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTween.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

using ui_build::Node;
using ui_build::Solid;

// The text takes no raycasts, so it can't block a tap on what lies under it, and it overflows
// sideways rather than wrapping when wider than its box.
engine::Text* Label(GameObject* parent, std::string text, int size, Color colour, Vec2 box, Vec2 pos = {}) {
    auto* t = Node("text", parent, pos, box)->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t->color = colour;
    t->raycastTarget = false;
    return t;
}

// The count caps the particles alive at once; with loop off the system plays a single one-second
// cycle.
engine::ParticleSystem* Sparkles(GameObject* go, int count, Color colour, bool loop) {
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->loop = loop;
    p->duration = 1;
    p->maxParticles = count;
    p->color = colour;
    return p;
}

// A ribbon banner with three stars over it, popping in over the board's middle, sparkles round it.
GameObject* MakeLogo(GameObject* parent) {
    GameObject* root = Node("logoSpine", parent, {0, 0}, {640, 360});
    GameObject* ribbon = Solid("ribbon", root, {0, -20}, {600, 150}, {0.86f, 0.25f, 0.3f, 1})->gameObject();
    Solid("face", ribbon, {0, 0}, {576, 126}, {0.98f, 0.42f, 0.38f, 1});
    Label(ribbon, "Level Complete!", 56, Color::white(), {576, 126});
    GameObject* stars = Node("stars", root, {0, 110}, {420, 130});
    for (int k = 0; k < 3; ++k) {
        // Centres the row on the middle star: k = 0, 1, 2 gives x = -140, 0, 140. The middle one
        // is also larger and 14 higher.
        const float x = float(k - 1) * 140;
        const float size = k == 1 ? 130.0f : 104.0f;
        Solid("star" + std::to_string(k), stars, {x, k == 1 ? 14.0f : 0.0f}, {size, size}, Color::white())
            ->SetSprite("fx/sparkle");
    }
    GameObject* spark = Node("sparkle", root, {0, 0}, {640, 360});
    Sparkles(spark, 18, {1, 0.92f, 0.5f, 1}, true);
    // The small scale must be set before the tween, which starts from the current scale; OutBack
    // overshoots 1 a little before settling.
    root->transform.SetLocalScale({0.3f, 0.3f, 1});
    engine::DOScale(root, 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
    return root;
}

// One burst: a bright core and a ring of sparks in a colour of its own, gone before the level end
// destroys it.
GameObject* MakeFireWork(GameObject* parent) {
    static const Color kColours[] = {{1, 0.45f, 0.4f, 1},
                                     {1, 0.85f, 0.3f, 1},
                                     {0.45f, 0.75f, 1, 1},
                                     {0.55f, 1, 0.5f, 1},
                                     {0.9f, 0.55f, 1, 1}};
    // Shared by all bursts for the whole run, so consecutive bursts differ in colour and the sixth
    // repeats the first.
    static int next = 0;
    const Color colour = kColours[next++ % 5];
    GameObject* root = Node("FireWork", parent, {0, 0}, {260, 260});
    Sparkles(Node("sparks", root, {0, 0}, {260, 260}), 24, colour, false)->stopAction =
        engine::ParticleSystem::StopAction::Disable;
    engine::Image* core = Solid("core", root, {0, 0}, {90, 90}, colour);
    core->SetSprite("fx/sparkle");
    core->gameObject()->transform.SetLocalScale({0.2f, 0.2f, 1});
    engine::DOScale(core->gameObject(), 1.4f, 0.5f).SetEase(engine::Ease::OutQuad);
    // Outlasts the growth: the core reaches 1.4 at 0.5 s and goes on fading until 0.9 s.
    engine::DOFade(core, 0, 0.9f);
    return root;
}

// The badge's picture for `moves` extra moves: a drawn tile of its own colour.
std::shared_ptr<engine::Sprite> MovesPicture(int moves) {
    return engine::Sprite::Load("addStep/moves_" + std::to_string(moves));
}

// A drawn tile has no number on it: the badge's text follows the picture its control chose.
class BadgeNumber : public engine::Component {
public:
    // Pairs with the control's addStepSps by index: moves[i] is the number for picture i, so both
    // must be filled in the same order.
    std::vector<int> moves;
    engine::Text* number = nullptr;
    // Runs after the frame's Update calls, so a picture changed there gets its number in the same
    // frame.
    void LateUpdate() override {
        auto* image = GetComponent<engine::Image>();
        auto* ctrl = GetComponent<AddStepCtrl>();
        if (!image || !ctrl || !number) return;
        for (size_t i = 0; i < ctrl->addStepSps.size() && i < moves.size(); ++i)
            if (image->sprite == ctrl->addStepSps[i] && shown_ != moves[i]) {
                shown_ = moves[i];
                number->text = "+" + std::to_string(shown_);
            }
    }

private:
    // Matches no real move count, so the first picture found always writes the text.
    int shown_ = -1;
};

// The list must not be empty, since its first entry gives both the starting picture and the
// starting text, "+5" for Add5Step.
GameObject* MakeBadge(const char* name, std::initializer_list<int> moves, GameObject* parent) {
    GameObject* root = Node(name, parent, {0, 0}, {220, 120});
    auto* image = root->AddComponent<engine::Image>();
    image->raycastTarget = false;
    auto* ctrl = root->AddComponent<AddStepCtrl>();
    for (int m : moves) ctrl->addStepSps.push_back(MovesPicture(m));
    image->sprite = ctrl->addStepSps.front();
    auto* number = root->AddComponent<BadgeNumber>();
    number->moves.assign(moves.begin(), moves.end());
    number->number =
        Label(root, "+" + std::to_string(*moves.begin()), 60, Color::white(), {200, 70}, {0, 12});
    number->number->fontStyle = engine::FontStyle::Bold;
    Label(root, "moves", 28, Color::white(), {200, 34}, {0, -36});
    Sparkles(Node("shine", root, {0, 0}, {220, 120}), 8, {1, 0.95f, 0.6f, 1}, true);
    return root;
}

}  // namespace

namespace board_rules {

void RegisterLevelEndAssets() {
    engine::Resources::RegisterTemplate("game_prefabs/logoSpine", MakeLogo);
    engine::Resources::RegisterTemplate("game_prefabs/FireWork", MakeFireWork);
    // The lambda fixes the name and move list, leaving the parent-only call a template needs.
    engine::Resources::RegisterTemplate("game_prefabs/Add5Step", [](GameObject* parent) {
        return MakeBadge("Add5Step", {5, 10, 15, 20, 25, 30}, parent);
    });
    engine::Resources::RegisterTemplate(
        "game_prefabs/Add3Step", [](GameObject* parent) { return MakeBadge("Add3Step", {3}, parent); });
}

}  // namespace board_rules
