#include "board/BringInAssets.h"

#include <map>
#include <string>
#include <utility>

#include "core/UiBuild.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

using ui_build::Node;
using ui_build::Solid;

// The gifts in the order they fly: what each becomes on the board.
const char* const kGiftSprites[] = {"element/Rocket_row", "element/Propeller", "element/Bomb",
                                    "element/ColorBall"};

GameObject* MakeWinGifts(int streak, GameObject* parent) {
    const int gifts = streak + 1;
    GameObject* root = Node("win_lv_" + std::to_string(streak), parent, {0, 0}, {0, 0});
    root->transform.SetAnchorMin({0, 0});
    root->transform.SetAnchorMax({1, 1});

    // A card above the board's middle, popping in: an orange rim round a cream row of gifts.
    const float width = 130.0f * float(gifts) + 60;
    GameObject* card = Solid("card", root, {0, 120}, {width, 250}, {0.93f, 0.62f, 0.2f, 1})->gameObject();
    GameObject* row = Solid("gifts", card, {0, 0}, {width - 14, 236}, {0.99f, 0.95f, 0.86f, 1})->gameObject();
    for (int k = 0; k < gifts; ++k) {
        const float x = (float(k) - float(gifts - 1) * 0.5f) * 130;
        GameObject* gift =
            Solid("gift" + std::to_string(k), row, {x, -22}, {104, 104}, {1, 0.86f, 0.45f, 1})->gameObject();
        engine::Image* icon = Solid("icon", gift, {0, 0}, {84, 84}, Color::white());
        icon->SetSprite(kGiftSprites[k]);
    }
    if (streak >= 2) {
        // The cover shown over the gifts while they are handed out.
        GameObject* cover =
            Solid("cover", row, {0, -22}, {width - 30, 122}, {1, 0.93f, 0.6f, 0.55f})->gameObject();
        auto* shine = cover->AddComponent<engine::ParticleSystem>();
        shine->loop = true;
        shine->maxParticles = 10;
        shine->color = {1, 0.95f, 0.6f, 1};
        cover->SetActive(false);
    }
    auto* title = Node("title", card, {0, 80}, {width, 60})->AddComponent<engine::Text>();
    title->text = "Win streak x" + std::to_string(streak);
    title->fontSize = 40;
    title->alignment = engine::TextAnchor::MiddleCenter;
    title->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    title->color = {0.55f, 0.3f, 0.1f, 1};
    title->raycastTarget = false;

    card->transform.SetLocalScale({0.2f, 0.2f, 1});
    engine::DOScale(card, 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
    return root;
}

GameObject* MakeTrail(GameObject* parent) {
    GameObject* go = Node("Trail_tools", parent, {0, 0}, {70, 70});
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->loop = true;
    p->maxParticles = 8;
    p->color = {1, 0.9f, 0.45f, 1};
    go->transform.SetAsFirstSibling();  // behind the gift's own picture
    return go;
}

}  // namespace

namespace board {

void RegisterBringInAssets() {
    // The colour ball's skeleton gains its bring-in; the rocket and the bomb have skeletons of their
    // own, named so that their stand-ins draw the special.
    auto ball = engine::SkeletonData::Find("colorSpine");
    std::map<std::string, float> ballAnimations = ball ? ball->animations() : std::map<std::string, float>{};
    ballAnimations["BringIn"] = 0.6f;
    engine::SkeletonData::Register("colorSpine", std::move(ballAnimations));
    engine::SkeletonData::Register("BringInRocketRow", {{"boosterBringIn", 0.6f}});
    engine::SkeletonData::Register("BringInBomb", {{"bringIn", 0.6f}});
    for (int streak = 1; streak <= 3; ++streak)
        engine::Resources::RegisterTemplate(
            "UI/dorrengift/win_lv_" + std::to_string(streak),
            [streak](GameObject* parent) { return MakeWinGifts(streak, parent); });
    engine::Resources::RegisterTemplate("UI/dorrengift/Trail_tools", MakeTrail);
}

engine::SkeletonAnimation* BringInSkeleton(GameObject* effect, const char* skeleton) {
    if (!effect || !engine::SkeletonData::Find(skeleton)) return nullptr;
    auto* skel = effect->GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (skel && skel->skeletonName() != skeleton) skel = nullptr;
    // The effects are copied on every special a match builds, which has no use for a skeleton: the
    // bring-in adds its own to its copy.
    if (!skel) {
        GameObject* spine = Node("spine", effect, {0, 0}, {84, 84});
        skel = spine->AddComponent<engine::SkeletonAnimation>();
        skel->SetSkeletonData(skeleton);
    }
    skel->gameObject()->SetActive(true);
    if (GameObject* still = effect->Find("texture")) still->SetActive(false);
    return skel;
}

}  // namespace board
