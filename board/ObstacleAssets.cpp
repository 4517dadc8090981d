// The single-cell blocker templates of "element_prefabs", the missile's smoke and launch bursts, and
// the skeletons they play. Every template is laid out in the board's cell space (80 units a cell)
// around its anchor cell's centre, where the level build puts it; a blocker over several cells reaches
// from there the way it lies in its default direction.
#include <string>
#include <utility>

#include "board/AssetBuild.h"
#include "board/Obstacle.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/ui/Graphic.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

using board::build::Picture;
using board::build::Skeleton;
using board::build::Ui;

// Makes a centred bold text child and hands back the component, so the caller still has to set its
// colour and content. Overflow lets a number wider than the rectangle stay on one line, and with
// raycastTarget off the label never takes a touch meant for what lies under it.
engine::Text* Label(GameObject* parent, const char* name, Vec2 size, int fontSize, Vec2 at) {
    auto* text = Ui(name, parent, size, at)->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->fontStyle = engine::FontStyle::Bold;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text->raycastTarget = false;
    return text;
}

// The hits a thrower takes before it throws, in its lower right corner.
engine::Text* LevelBadge(GameObject* parent) {
    // The 30-unit badge centred at (26, -26) runs from 11 to 41 across, so it reaches 1 unit past
    // the cell's edge at 40. The "3" set below is only the template's starting text; nothing here
    // ties it to m_level.
    engine::Text* t = Label(parent, "level", {30, 30}, 24, {26, -26});
    t->color = Color(0.15f, 0.15f, 0.2f, 1);
    t->text = "3";
    return t;
}

// Returns the component rather than its object, so that callers can hang further effects on it or
// keep only the object. No caller here passes `loop`, so these effects all repeat for as long as
// they are active.
engine::ParticleSystem* Effect(GameObject* parent, const char* name, Vec2 size, Color tint,
                               bool loop = true) {
    auto* p = Ui(name, parent, size)->AddComponent<engine::ParticleSystem>();
    p->loop = loop;
    p->duration = 1;
    p->maxParticles = 8;
    p->color = tint;
    return p;
}

// Makes the root object and puts the blocker's own component on it. The component's reference
// fields are still empty at that point; each maker fills them as it builds the children. The
// default size is one board cell; rulers and the curtain pass their own.
template <class T>
T* Root(const char* name, GameObject* parent, Vec2 size = {80, 80}) {
    return Ui(name, parent, size)->AddComponent<T>();
}

// One template serves every blocker that LittleObstacle covers. The first box picture is just a
// starting look, which the Init method for the actual blocker has to replace through m_texture.
GameObject* MakeLittleObstacle(GameObject* parent) {
    auto* o = Root<LittleObstacle>("LittleObstacle", parent);
    o->m_texture = Picture(o->gameObject(), "texture", "element/BoxItem_box_0", {78, 78});
    return o->gameObject();
}

// Both skeletons play the same "CookieBox" data, at different sizes. The second is a strip 22 high
// centred at y 30, so it spans 19 to 41 along the cell's top edge.
GameObject* MakeCookieBox(GameObject* parent) {
    auto* o = Root<CookieBox>("CookieBox", parent);
    o->m_skeleton1 = Skeleton(o->gameObject(), "skeleton1", "CookieBox", {78, 78}, {0, 0}, "idle");
    o->m_skeleton2 = Skeleton(o->gameObject(), "skeleton2", "CookieBox", {56, 22}, {0, 30}, "idle");
    return o->gameObject();
}

// A ruler's root is its tail end, 2 units inside its head cell; the level build puts it there and turns
// it to its direction. Its art is drawn in units of `unit` a cell, scaled to the board's 80.
template <class R>
GameObject* MakeRuler(const char* name, GameObject* parent, const std::string& sprites, float unit,
                      float height) {
    // With a zero-sized root, turning the ruler swings it about exactly this point, whatever its
    // length.
    auto* o = Root<R>(name, parent, {0, 0});
    GameObject* art = Ui("art", o->gameObject(), {0, 0});
    // The plain ruler is drawn at 130 units a cell, giving a scale of about 0.615 and a piece 80
    // by 80 on the board. The steel one uses 100, giving 0.8, so its height of 85 becomes 68.
    art->transform.SetLocalScale({80 / unit, 80 / unit, 1});
    // A pivot on the left edge makes a change of width move the right edge only, so the body can
    // stretch while staying joined to the head.
    auto leftPivot = [](engine::Component* c) { c->transform().SetPivot({0, 0.5f}); };
    engine::Image* head = Picture(art, "head", sprites + "_head", {unit, height});
    leftPivot(head);
    o->m_headObj = head->gameObject();
    engine::Image* body = Picture(art, "body", sprites + "_body", {unit, height}, {unit, 0});
    leftPivot(body);
    o->m_bodyObj = body->gameObject();
    // Segments and the end hang on the body's right edge, so they follow it as it stretches.
    engine::Image* item = Picture(body->gameObject(), "item", sprites + "_item", {unit, height});
    // Both anchors sit on one point, so stretching the body moves the segment without resizing it.
    // The right-hand pivot places it inside the body's last unit, unlike the end piece below.
    item->transform().SetAnchorMin({1, 0.5f});
    item->transform().SetAnchorMax({1, 0.5f});
    item->transform().SetPivot({1, 0.5f});
    item->transform().SetAnchoredPosition({0, 0});
    o->m_ruleItem = item->gameObject();
    engine::Image* end = Picture(body->gameObject(), "end", sprites + "_end", {unit, height});
    end->transform().SetAnchorMin({1, 0.5f});
    end->transform().SetAnchorMax({1, 0.5f});
    // The left pivot puts the end just past the body. In the plain ruler's art units the head
    // covers 0 to 130, the body 130 to 260, and the end starts at 260.
    leftPivot(end);
    end->transform().SetAnchoredPosition({0, 0});
    o->m_endObj = end->gameObject();
    return o->gameObject();
}

GameObject* MakeRulerObs(GameObject* parent) {
    return MakeRuler<RulerObs>("Ruler", parent, "element/ruler", 130, 130);
}

GameObject* MakeSteelRuler(GameObject* parent) {
    GameObject* go = MakeRuler<SteelRulerObs>("SteelRuler", parent, "element/steelruler", 100, 85);
    // Only SteelRulerObs has this field, so it is set here and not in the maker that both rulers
    // share.
    go->GetComponent<SteelRulerObs>()->otherHeadSprite = "element/steelruler_head2";
    return go;
}

GameObject* MakeMagicBox(GameObject* parent) {
    auto* o = Root<MagicBox>("MagicBox", parent);
    GameObject* go = o->gameObject();
    o->m_skeleton = Skeleton(go, "skeleton", "MagicBox", {110, 110}, {0, 0}, "idle");
    // Shrinks the 110-unit skeleton to 74.8, which fits the cell. The scale is on the skeleton
    // alone, so the badge and the particles keep their own sizes.
    o->m_skeleton->transform().SetLocalScale({0.68f, 0.68f, 1});
    engine::ParticleSystem* lizi = Effect(go, "lizi", {80, 80}, {0.85f, 0.7f, 1, 1});
    // These two hang under the first effect, so switching that one object on or off governs all
    // three. CarrotPot's two effects are siblings instead and have to be switched separately.
    Effect(lizi->gameObject(), "lizi1", {60, 60}, {1, 0.9f, 0.5f, 1});
    Effect(lizi->gameObject(), "lizi2", {90, 90}, {1, 0.6f, 0.9f, 1});
    lizi->gameObject()->SetActive(false);
    o->m_liziObj = lizi->gameObject();
    o->m_levelText = LevelBadge(go);
    return go;
}

GameObject* MakeCarrotPot(GameObject* parent) {
    auto* o = Root<CarrotPot>("CarrotPot", parent);
    GameObject* go = o->gameObject();
    // CarrotPot's data has no "idle" animation, so its resting look is "level01". A starting name
    // must match one registered in RegisterObstacleSkeletons.
    o->m_skeleton = Skeleton(go, "skeleton", "CarrotPot", {78, 78}, {0, 0}, "level01");
    o->m_liziObj1 = Effect(go, "lizi1", {70, 70}, {1, 0.7f, 0.3f, 1})->gameObject();
    o->m_liziObj2 = Effect(go, "lizi2", {90, 90}, {0.6f, 0.9f, 0.4f, 1})->gameObject();
    o->m_liziObj1->SetActive(false);
    o->m_liziObj2->SetActive(false);
    o->m_levelText = LevelBadge(go);
    return go;
}

GameObject* MakeFlowerBed(GameObject* parent) {
    auto* o = Root<FlowerBed>("FlowerBed", parent);
    o->m_skeleton = Skeleton(o->gameObject(), "skeleton", "FlowerBed", {78, 78}, {0, 0}, "level01_idle");
    o->m_levelText = LevelBadge(o->gameObject());
    return o->gameObject();
}

// Pointing up over its anchor cell and the one above; the level build turns it to its direction
// about the anchor cell's centre.
GameObject* MakeMissile(GameObject* parent) {
    auto* o = Root<MissileObs>("MissileObs", parent);
    GameObject* go = o->gameObject();
    // The smoke's origin is near the bottom of the anchor cell, at the tail of the upright
    // missile. As a child of the root it turns with the missile.
    o->m_smokeRoot = Ui("smokeRoot", go, {40, 40}, {0, -30});
    // Centred 40 up and 154 high, the skeleton spans -37 to 117, leaving 3 units free at both ends
    // of the two cells, which span -40 to 120.
    o->m_skeleton = Skeleton(go, "skeleton", "MissileObs", {74, 154}, {0, 40}, "");
    o->m_numText = Label(go, "num", {60, 40}, 30, {0, 48});
    o->m_numText->color = Color(0.1f, 0.1f, 0.15f, 1);
    o->m_numText->text = "0";
    return go;
}

GameObject* MakeCoffeeMachine(GameObject* parent) {
    auto* o = Root<CoffeeMachine>("CoffeeMachine", parent);
    o->m_skeleton = Skeleton(o->gameObject(), "skeleton", "CoffeeMachine", {78, 78}, {0, 0}, "Uncook");
    return o->gameObject();
}

// The picture sits in a frame scaled to the cell: its sprites' native size is 100 units.
GameObject* MakeBubbleGun(GameObject* parent) {
    auto* o = Root<BubbleGunObs>("BubbleGun", parent);
    GameObject* art = Ui("art", o->gameObject(), {100, 100});
    art->transform.SetLocalScale({0.8f, 0.8f, 1});
    o->m_image = Picture(art, "image", "element/bubblegun_head", {100, 100});
    // Sprite names count from 1 but the arrays from 0, so shape 3 is found at index 2.
    for (int i = 0; i < 4; ++i) {
        o->bodySprites[size_t(i)] = "element/bubblegun_body" + std::to_string(i + 1);
        o->cornorSprites[size_t(i)] = "element/bubblegun_corner" + std::to_string(i + 1);
    }
    return o->gameObject();
}

GameObject* MakeMacaroon(GameObject* parent) {
    auto* o = Root<MacaroonObs>("MacaroonObs", parent);
    // The list is indexed by level from 0, so the order matters. The picture starts on the second
    // entry.
    o->m_sprites = {"element/macaroon0", "element/macaroon1"};
    o->m_image = Picture(o->gameObject(), "image", "element/macaroon1", {72, 72});
    return o->gameObject();
}

GameObject* MakeMacaroonBg(GameObject* parent) {
    auto* o = Root<MacaroonBg>("MacaroonBg", parent);
    GameObject* art = Ui("art", o->gameObject(), {100, 100});
    art->transform.SetLocalScale({0.8f, 0.8f, 1});
    o->m_image = Picture(art, "image", "element/macaroon_body1", {100, 100});
    for (int i = 0; i < 4; ++i) {
        std::string n = std::to_string(i + 1);
        o->headSprites[size_t(i)] = "element/macaroon_head" + n;
        o->bodySprites[size_t(i)] = "element/macaroon_body" + n;
        o->cornorSprites[size_t(i)] = "element/macaroon_corner" + n;
        // The joined name is a temporary that lives only until this statement ends, so its pointer
        // is good for the call and no longer.
        engine::Image* arrow = Picture(art, ("arrow" + n).c_str(), "element/macaroon_arrow" + n, {40, 40});
        // All four arrows start hidden, so a piece shows none until one is switched on.
        arrow->gameObject()->SetActive(false);
        o->jiantous[size_t(i)] = arrow->gameObject();
    }
    return o->gameObject();
}

// Type 1 stands over its anchor cell and the one below, type 2 lies over it and the one to the right.
GameObject* MakePopcornBag(const char* name, GameObject* parent, Vec2 size, Vec2 at) {
    // `name` is used for both the root object and the skeleton data, so it must be a name
    // registered with SkeletonData, not just a label.
    auto* o = Root<PopcornBag>(name, parent);
    o->m_skeleton = Skeleton(o->gameObject(), "skeleton", name, size, at, "idle");
    return o->gameObject();
}

// PopcornItem has no field for its picture and its SetLevel does nothing, so the picture is not
// kept and the look stays the same at every level.
GameObject* MakePopcornItem(GameObject* parent) {
    auto* o = Root<PopcornItem>("PopcornItem", parent);
    Picture(o->gameObject(), "texture", "element/popcorn", {66, 66});
    return o->gameObject();
}

// The curtain hangs from its top left corner (the level build puts it at its first cell's corner) and
// is laid out for one cell until its description sizes it.
GameObject* MakeCurtain(GameObject* parent) {
    auto* o = Root<CurtainWindow>("CurtainRoot", parent, {84, 82});
    GameObject* go = o->gameObject();
    // With the pivot in the top left corner, a larger size extends the curtain to the right and
    // downward, and the corner stays put.
    go->transform.SetPivot({0, 1});
    // Ties a part to the middle of its parent's top edge, so it keeps its distance from the top
    // when the parent grows taller. It returns the object so that calls can be wrapped around a
    // creation.
    auto top = [](GameObject* g, Vec2 pivot = {0.5f, 1}) {
        g->transform.SetAnchorMin({0.5f, 1});
        g->transform.SetAnchorMax({0.5f, 1});
        g->transform.SetPivot(pivot);
        return g;
    };
    GameObject* panel = top(Ui("leafPanel", go, {92, 80}));
    o->m_leafPanel = panel;
    // One leaf is a third of the panel's height: three times 26.67 makes 80.
    engine::Image* leaf = Picture(panel, "leaf", "element/curtain_leaf", {85, 26.666666f});
    top(leaf->gameObject());
    o->m_leafItem = leaf->gameObject();

    // The centred pivot lets the 12-unit bar straddle the top edge, 6 above and 6 below.
    o->m_headObj = top(Picture(go, "head", "element/curtain_bar", {87, 12})->gameObject(), {0.5f, 0.5f});
    engine::Image* bottom = Picture(go, "end", "element/curtain_bar", {85, 12});
    // This bar is tied to the bottom edge, so it moves down as the curtain gets taller.
    bottom->transform().SetAnchorMin({0.5f, 0});
    bottom->transform().SetAnchorMax({0.5f, 0});
    o->m_endObj = bottom->gameObject();

    for (int i = 0; i < 2; ++i) {
        GameObject* chain =
            top(Ui(i == 0 ? "tielian0" : "tielian1", go, {10, 40}, {i == 0 ? -22.0f : 22.0f, -4}));
        // The links are 18 high and set 18 apart, so the two meet end to end.
        for (int k = 0; k < 2; ++k)
            top(Picture(chain, "link", "element/curtain_chain", {10, 18}, {0, -18.0f * float(k)})
                    ->gameObject());
        (i == 0 ? o->m_tielian0 : o->m_tielian1) = chain;
    }

    // These names count from 0 like the array, unlike the arrow and corner sprites. The loop has
    // to run before the lock is made, because the lock takes its first picture from the array.
    for (int i = 0; i < 6; ++i) o->m_lockSps[size_t(i)] = "element/curtain_lock" + std::to_string(i);
    engine::Image* lock = Picture(go, "lock", o->m_lockSps[0], {44, 50});
    top(lock->gameObject(), {0.5f, 0.5f});
    // 41 is half the template's height of 82, which centres the lock on a one-cell curtain. Being
    // measured from the top, it does not stay centred by itself on a taller one.
    lock->transform().SetAnchoredPosition({0, -41});
    o->m_lockObj = lock->gameObject();
    // As a child of the lock, the number moves and hides with it.
    o->m_numText = Label(lock->gameObject(), "num", {60, 30}, 22, {0, -8});
    o->m_numText->color = Color(0.1f, 0.1f, 0.15f, 1);
    return go;
}

// The emitter sits on the root itself and there is no script. Unlike Effect, this leaves the loop
// flag at the component's default.
GameObject* MakePuff(const char* name, GameObject* parent, Vec2 size, Color tint) {
    GameObject* go = Ui(name, parent, size);
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->duration = 1;
    p->maxParticles = 8;
    p->color = tint;
    return go;
}

void RegisterObstacleSkeletons() {
    using engine::SkeletonData;
    SkeletonData::Register("CookieBox", {{"idle", 1.0f}, {"open", 0.5f}});
    SkeletonData::Register("MagicBox", {{"idle", 1.0f}, {"closing", 0.6f}});
    SkeletonData::Register("CarrotPot",
                           {{"level01", 1.0f}, {"level02", 0.5f}, {"level03", 0.6f}, {"level04", 0.6f}});
    SkeletonData::Register("FlowerBed", {{"level01_idle", 1.0f},
                                         {"level02", 0.4f},
                                         {"level03", 0.4f},
                                         {"level03_idle", 0.26f},
                                         {"level04", 0.6f}});
    // Each of the five colours has two animations, one under its bare name and one with "_static";
    // a new colour would need both.
    SkeletonData::Register("MissileObs", {{"Red_static", 1.0f},
                                          {"Yellow_static", 1.0f},
                                          {"Blue_static", 1.0f},
                                          {"Green_static", 1.0f},
                                          {"Pink_static", 1.0f},
                                          {"Red", 1.5f},
                                          {"Yellow", 1.5f},
                                          {"Blue", 1.5f},
                                          {"Green", 1.5f},
                                          {"Pink", 1.5f}});
    SkeletonData::Register("CoffeeMachine", {{"Uncook", 1.0f}, {"Cooking", 0.5f}, {"Done", 0.2f}});
    // The break animation carries the bag's number, "break1" or "break2", while "idle" is named
    // alike in both.
    SkeletonData::Register("PopcornBag1", {{"idle", 1.0f}, {"break1", 0.4f}});
    SkeletonData::Register("PopcornBag2", {{"idle", 1.0f}, {"break2", 0.4f}});
}

}  // namespace

namespace board {

// Skeleton data goes in first, since the makers refer to it by name. AddTemplate is given the
// maker functions, so no blocker is built by this code itself.
void RegisterObstacleAssets(engine::AssetBundle& prefabs) {
    RegisterObstacleSkeletons();
    prefabs.AddTemplate("LittleObstacle", MakeLittleObstacle);
    prefabs.AddTemplate("CookieBox", MakeCookieBox);
    prefabs.AddTemplate("Ruler", MakeRulerObs);
    prefabs.AddTemplate("SteelRuler", MakeSteelRuler);
    prefabs.AddTemplate("MagicBox", MakeMagicBox);
    prefabs.AddTemplate("MissileObs", MakeMissile);
    prefabs.AddTemplate("CarrotPot", MakeCarrotPot);
    prefabs.AddTemplate("FlowerBed", MakeFlowerBed);
    // The lambda supplies the size and offset that the shared maker needs. This bag spans -117 to
    // 37 in height, covering the anchor cell and the one below; the second spans -37 to 117 in
    // width, reaching right.
    prefabs.AddTemplate("PopcornBag1", [](GameObject* p) {
        return MakePopcornBag("PopcornBag1", p, {74, 154}, {0, -40});
    });
    prefabs.AddTemplate("PopcornBag2", [](GameObject* p) {
        return MakePopcornBag("PopcornBag2", p, {154, 74}, {40, 0});
    });
    prefabs.AddTemplate("PopcornItem", MakePopcornItem);
    prefabs.AddTemplate("CoffeeMachine", MakeCoffeeMachine);
    prefabs.AddTemplate("BubbleGun", MakeBubbleGun);
    prefabs.AddTemplate("MacaroonObs", MakeMacaroon);
    prefabs.AddTemplate("MacaroonBg", MakeMacaroonBg);
    prefabs.AddTemplate("CurtainRoot", MakeCurtain);
    // The two bursts are registered with Resources under a full path, not in the bundle passed in,
    // so they have to be looked up there.
    engine::Resources::RegisterTemplate("game_prefabs/MissleSmoke", [](GameObject* p) {
        return MakePuff("MissleSmoke", p, {60, 60}, {0.85f, 0.85f, 0.85f, 1});
    });
    engine::Resources::RegisterTemplate("game_prefabs/CanonEff", [](GameObject* p) {
        return MakePuff("CanonEff", p, {120, 120}, {1, 0.7f, 0.3f, 1});
    });
}

}  // namespace board
