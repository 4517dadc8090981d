/*
 * Builds one fixed screen of sample widgets in code, with no game state behind it. The helpers
 * stack up: Ui makes a placed and sized object, and Img and Label put an Image or a Text on one
 * and return that component, so the caller can tint it in the same statement. BuildShowcase hangs
 * everything under a single canvas, and nested parts such as cells, labels and fills go under the
 * object they belong to.
 */
#include "app/Showcase.h"

#include "engine/Log.h"
#include "engine/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace app {

using namespace engine;

namespace {
// Sets only size and position. The anchors keep their defaults, so an object that should stretch,
// like bg, has to set its own afterwards.
GameObject* Ui(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::CreateUI(name, parent);
    g->transform.sizeDelta = size;
    g->transform.SetAnchoredPosition(pos);
    return g;
}

Image* Img(const char* name, GameObject* parent, const char* sprite, Vec2 pos, Vec2 size) {
    auto* img = Ui(name, parent, pos, size)->AddComponent<Image>();
    img->SetSprite(sprite);
    return img;
}

Text* Label(const char* name, GameObject* parent, const std::string& s, Vec2 pos, Vec2 size, int fontSize,
            TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = Ui(name, parent, pos, size)->AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    t->alignment = align;
    // Labels stay out of pointer hit tests, so the text lying on the button does not come between
    // the pointer and the button's image.
    t->raycastTarget = false;
    return t;
}
}  // namespace

// The scene argument is unnamed because nothing here reads it; the canvas comes from CreateUIRoot,
// which is not told a scene either.
void BuildShowcase(Scene&) {
    GameObject* canvas = CreateUIRoot("Canvas");
    auto* bg = Ui("bg", canvas, {0, 0}, {0, 0});
    // With the anchors on opposite corners the size is counted from the parent's rectangle, so {0,
    // 0} means exactly as large as the canvas.
    bg->transform.anchorMin = {0, 0};
    bg->transform.anchorMax = {1, 1};
    auto* bgImg = bg->AddComponent<Image>();
    bgImg->color = {0.95f, 0.93f, 0.88f, 1};

    Label("title", canvas, "Tilehaven", {0, 540}, {680, 90}, 64)->color = {0.33f, 0.25f, 0.4f, 1};
    Label("subtitle", canvas, "pieces, blockers and widgets", {0, 470}, {680, 40}, 28)->color = {0.45f, 0.4f,
                                                                                                 0.5f, 1};

    // The board: the five piece colours and a few blockers.
    auto* board = Img("board", canvas, "board_bg", {0, 170}, {640, 500});
    board->color = {0.78f, 0.72f, 0.86f, 1};
    const char* pieces[] = {"element/piece_red", "element/piece_yellow", "element/piece_blue",
                            "element/piece_green", "element/piece_purple"};
    const char* blockers[] = {"element/Amphora1", "element/Shell2", "element/rock_1",
                              "element/BoxItem_box_red", "element/item_chick"};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) {
            // Row 2 shows the blockers; c < 5 keeps the index inside their array, and its sixth
            // cell falls back to (4 + 15) % 5 = 4, purple. The steps of 3 along a row and 2 down a
            // column are no multiples of 5, so neighbouring pieces differ in colour: row 0 runs 0,
            // 3, 1, 4, 2, 0.
            const char* sprite = r == 2 && c < 5 ? blockers[c] : pieces[(r * 2 + c * 3) % 5];
            // Positions are relative to the board: x runs from -250 to 250 and y from 200 down to
            // -200, centred on it, with a gap of 8 between cells.
            Img("cell", board->gameObject(), sprite, {-250.0f + c * 100, 200.0f - r * 100}, {92, 92});
        }

    // Rewards and a button.
    auto* row = Ui("rewards", canvas, {0, -160}, {640, 110});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 14;
    h->childAlignment = TextAnchor::MiddleCenter;
    // Keeps the icons together instead of spreading them over the row: five of 100 with four gaps
    // of 14 take 556 of the 640. The group places them, so their own {0, 0} does not matter.
    h->childForceExpandWidth = false;
    for (const char* s : {"Reward/tool8", "Reward/tool1", "Reward/tool3", "Reward/box_2_small", "ui/heart"})
        Img("reward", row, s, {0, 0}, {100, 100});

    auto* button = Img("PlayButton", canvas, "ui/btn_green", {0, -290}, {320, 110});
    button->color = {0.55f, 0.85f, 0.55f, 1};
    button->gameObject()->AddComponent<Button>()->onClick.AddListener(
        [] { Log::Info("<color=#7CFC00>Play</color>"); });
    Label("label", button->gameObject(), "Play", {0, 4}, {300, 100}, 46)->color = Color::white();

    // A progress bar and a radial fill.
    auto* barBg = Img("bar", canvas, "ui/bar_bg", {-90, -400}, {400, 40});
    barBg->color = {0.85f, 0.82f, 0.78f, 1};
    auto* fill = Img("fill", barBg->gameObject(), "ui/bar_fill", {0, 0}, {400, 40});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    // The image keeps its full width of 400 and only 0.65 of it is drawn, 260 units.
    fill->fillAmount = 0.65f;
    fill->color = {0.98f, 0.75f, 0.3f, 1};
    // A skeleton stand-in with a sparkle over it.
    SkeletonData::Register("UI/boxreward/boxSpine1", {{"Lev1Idle", 1.2f}, {"Lev1IOpen", 0.5f}});
    auto* chest = Ui("chest", canvas, {260, -290}, {120, 110})->AddComponent<SkeletonAnimation>();
    // The path here and the clip name below must match the registration above.
    chest->SetSkeletonData("UI/boxreward/boxSpine1");
    chest->startingAnimation = "Lev1Idle";
    // A child of the chest, so it moves with it, and 20 units larger each way so that it reaches
    // past the edges.
    auto* sparkle = Ui("sparkle", chest->gameObject(), {0, 0}, {140, 130})->AddComponent<ParticleSystem>();
    sparkle->loop = true;
    sparkle->maxParticles = 6;
    sparkle->color = {1, 0.95f, 0.6f, 1};

    auto* ring = Img("ring", canvas, "piece_blue", {220, -400}, {90, 90});
    ring->type = ImageType::Filled;
    // No fillMethod is set, unlike for the bar, so the ring's look depends on the Image's default.
    ring->fillAmount = 0.7f;

    Label("log", canvas,
          "<color=yellow>Level 12</color> won with <color=#7CFC00>3 stars</color>, <color=red>0 "
          "lives</color> lost",
          {0, -480}, {680, 40}, 26)
        ->color = {0.25f, 0.22f, 0.3f, 1};
    Label("cjk", canvas, "欢迎来到 Tilehaven！", {0, -540}, {680, 50}, 34)->color = {0.3f, 0.3f, 0.45f, 1};

    // Panel drawn with a group alpha and a mask.
    auto* panel = Img("panel", canvas, "ui/panel", {0, -600}, {560, 60});
    panel->color = {0.6f, 0.75f, 0.9f, 1};
    // The fade sits on the group, while the panel's own colour keeps an alpha of 1.
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.6f;
}

}  // namespace app
