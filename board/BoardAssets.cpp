/*
 * Gives the board its pieces, tiles, wall and effects as templates, each a function that builds a
 * fresh object tree under a given parent. RegisterBoardAssets is the way in: it registers the
 * skeleton clips first, then hands FillPrefabs and FillEffects over as the fillers of two asset
 * bundles and adds a few templates straight to the resources. Pieces go through PieceShape and
 * PieceRoot, with AnimatedPiece on top for those drawn by a skeleton, while nearly all effects go
 * through MakeBurst. The plain piece and the plain bursts share one device, a pool kind, which
 * lets their objects be taken again instead of rebuilt.
 */
#include "board/BoardAssets.h"

#include <string>
#include <utility>
#include <vector>

#include "board/BoardTiles.h"
#include "board/Element.h"
#include "board/ElementKinds.h"
#include "board/MapGround.h"
#include "board/Obstacle.h"
#include "board_rules/TargetItem.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// The name is taken by value: a literal becomes the object's name with no second copy.
GameObject* Ui(std::string name, GameObject* parent, Vec2 size) {
    GameObject* go = GameObject::CreateUI(std::move(name), parent);
    // Only the size is set here. A caller that wants the object away from its default place, as
    // MakeRoofItem does for its quarters, moves it afterwards.
    go->transform.SetSizeDelta(size);
    return go;
}

// Raycasts are off unless asked for, so that a picture laid over a piece or tile does not take the
// tap meant for the object under it.
engine::Image* Picture(GameObject* parent, const char* name, Vec2 size, bool raycast = false) {
    auto* img = Ui(name, parent, size)->AddComponent<engine::Image>();
    img->raycastTarget = raycast;
    return img;
}

// The objects every piece shares: the root (a tap area over the cell), the body the hint nudges, the
// picture. The plain piece's are kept when it goes and taken for the next one.
GameObject* PieceShape(const std::string& name, GameObject* parent, int kind) {
    // A kept object comes back with its body and texture children already in place, so name and
    // size matter only when a new one is built. A kind is therefore tied to this one shape.
    if (GameObject* kept = GameObject::TakePooled(kind, parent)) return kept;
    GameObject* root = Ui(name, parent, {80, 80});
    // The inner call runs first: body goes under root, then texture under body. PieceRoot finds
    // both by GetChild(0), so neither may get an earlier sibling.
    Ui("texture", Ui("body", root, {80, 80}), {74, 74});
    // A negative kind means the object is not kept. The animated pieces and the duck use the
    // default of -1, since they add to or resize the shape and could not be handed out again as a
    // plain piece.
    if (kind >= 0) root->KeepInPool(kind);
    return root;
}

// Turns the bare shape into a working piece of type T: it adds the components, then wires the
// body, the picture and the sprite lists into T. T must have the members set below. Callers may go
// on to change the result, as AnimatedPiece and the duck do.
template <class T>
T* PieceRoot(const std::string& name, GameObject* parent, int kind = -1) {
    GameObject* root = PieceShape(name, parent, kind);
    GameObject* body = root->GetChild(0);
    // From here on a taken piece and a new one are treated alike: the components are added in both
    // cases, so the pool is relied on for the objects and their nesting, not for components.
    root->AddComponent<engine::CanvasGroup>();
    auto* hit = root->AddComponent<engine::Image>();
    // The root's image is there to be hit, not seen, so it is fully transparent. The visible
    // picture below has its raycast off, which leaves the root as the one that answers a tap.
    hit->color = Color::clear();
    engine::Image* tex = body->GetChild(0)->AddComponent<engine::Image>();
    tex->raycastTarget = false;
    T* e = root->AddComponent<T>();
    e->m_bodyObj = body;
    e->m_texture = tex;
    // The order carries meaning: red, yellow, blue, green, purple is also the order of element1 to
    // element5 in TintFor, so a change here would part a piece's colour from its burst.
    e->m_elementSps = {"element/piece_red", "element/piece_yellow", "element/piece_blue",
                       "element/piece_green", "element/piece_purple"};
    e->m_specialSps = {"element/Rocket_row", "element/Rocket_column", "element/Bomb", "element/ColorBall",
                       "element/Propeller"};
    return e;
}

// A piece whose look is a skeleton: the picture stays empty and the skeleton draws.
template <class T>
GameObject* AnimatedPiece(const std::string& asset, GameObject* parent, const std::string& skeleton,
                          const std::string& startAnimation = "") {
    // No kind is passed, so an animated piece is built anew each time and its extra skeleton child
    // never ends up in the plain piece's pool.
    T* e = PieceRoot<T>(asset, parent);
    e->m_texture->gameObject()->SetActive(false);
    // The skeleton hangs under the body, beside the hidden picture, so whatever moves the body
    // moves the skeleton too.
    GameObject* skelGo = Ui("skeleton", e->m_bodyObj.Get(), {76, 76});
    auto* skel = skelGo->template AddComponent<engine::SkeletonAnimation>();
    skel->SetSkeletonData(skeleton);
    skel->startingAnimation = startAnimation;
    e->m_skeleton = skel;
    return e->gameObject();
}

// The names here are the keys the builders pass to SetSkeletonData, and the clip names must match
// the start clips they ask for: RingBox, FlowerPot, PropsBag and PizzaBox are all started on
// "idle". Case counts, as the chick's clip is "Idle". The big blockers have a function of the same
// name in their own file, private to it, for their own skeletons.
void RegisterSkeletons() {
    using engine::SkeletonData;
    SkeletonData::Register("chick", {{"Idle", 1.2f}, {"Idle02", 1.0f}, {"Idle03", 0.5f}, {"Fly02", 0.8f}});
    SkeletonData::Register("Monster", {{"idle", 1.0f}, {"jump", 0.8f}, {"finalJump1", 0.8f}});
    SkeletonData::Register("FlowerPot", {{"idle", 1.0f}, {"Grow", 0.6f}});
    SkeletonData::Register("Lantern", {{"idle_blue", 1.0f}, {"idle_yellow", 1.0f}});
    SkeletonData::Register("OvenElement", {{"open", 0.4f}, {"close", 0.4f}});
    SkeletonData::Register(
        "PizzaBox", {{"idle", 1.0f}, {"pizza1", 0.5f}, {"pizza2", 0.5f}, {"pizza3", 0.5f}, {"pizza4", 0.5f}});
    SkeletonData::Register("PropsBag", {{"idle", 1.0f}, {"open1", 0.5f}, {"open2", 0.5f}});
    SkeletonData::Register("RingBox", {{"idle", 1.0f}, {"lev1_2", 0.5f}, {"lev2_2", 0.5f}});
    SkeletonData::Register("colorSpine", {{"Compose", 0.46f}, {"two", 2.5f}});
    SkeletonData::Register("Cage", {{"static", 0.5f}, {"static2", 0.5f}, {"idle", 0.5f}, {"idle2", 0.5f}});
}

GameObject* MakeGroundTile(GameObject* parent) {
    GameObject* go = Ui("Ground", parent, {80, 80});
    auto* g = go->AddComponent<Ground>();
    // The quadrants for all ten shapes, 0 to 9, are worked out once per tile as it is built, each
    // stored under its own shape number.
    for (int s = 0; s < 10; ++s) g->groundSps[size_t(s)] = board::GroundQuadrants(s);
    return go;
}

GameObject* MakeFloor(GameObject* parent) {
    GameObject* go = Ui("Floor", parent, {80, 80});
    auto* f = go->AddComponent<Floor>();
    // The picture is 78 wide in a cell of 80, which leaves a gap of 1 on each side and so a line
    // of 2 between two neighbouring floors.
    f->m_texture = Picture(go, "texture", {78, 78});
    return go;
}

GameObject* MakeCage(GameObject* parent) {
    // At 84 the cage reaches 2 past each edge of the 80 cell, so it closes round the piece rather
    // than ending flush with it.
    GameObject* go = Ui("Cage", parent, {84, 84});
    auto* cage = go->AddComponent<Cage>();
    auto* skel = go->AddComponent<engine::SkeletonAnimation>();
    skel->SetSkeletonData("Cage");
    skel->raycastTarget = true;  // a tap on a cage rattles it
    cage->m_skeleton = skel;
    return go;
}

GameObject* MakeRoofItem(GameObject* parent) {
    GameObject* go = Ui("RoofItem", parent, {80, 80});
    auto* roof = go->AddComponent<RoofItem>();
    // The cell's four quarters: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right. Together they
    // cover the cell and hide the piece under the roof.
    const Vec2 pos[4] = {{-20, -20}, {20, -20}, {-20, 20}, {20, 20}};
    for (int i = 0; i < 4; ++i) {
        // The temporary string lives until the whole call is done, and Ui makes its own copy of
        // the name, so passing c_str() here leaves nothing dangling.
        engine::Image* img = Picture(go, ("image" + std::to_string(i)).c_str(), {40, 40});
        img->SetSprite("element/roof_mid_0");
        // Each quarter is 40 square, so a centre at (-20, -20) covers -40 to 0 both ways. The four
        // meet at the cell's centre without overlap.
        img->transform().SetAnchoredPosition(pos[i]);
        roof->m_roofImages[size_t(i)] = img;
    }
    roof->leftSprites = {"element/roof_left_0", "element/roof_left_1"};
    roof->righSprites = {"element/roof_right_0", "element/roof_right_1"};
    roof->midSprites = {"element/roof_mid_0"};
    // Three shadows are built in the same place and all start hidden. At 8 high and centred on
    // -44, each spans -48 to -40, starting exactly at the cell's lower edge.
    for (int i = 1; i <= 3; ++i) {
        engine::Image* shadow = Picture(go, ("shadow" + std::to_string(i)).c_str(), {80, 8});
        shadow->color = {0, 0, 0, 0.25f};
        shadow->transform().SetAnchoredPosition({0, -44});  // cast on the cell below
        shadow->gameObject()->SetActive(false);
        (i == 1   ? roof->m_shadowObj1
         : i == 2 ? roof->m_shadowObj2
                  : roof->m_shadowObj3) = shadow->gameObject();
    }
    return go;
}

GameObject* MakeBoardTile(GameObject* parent) {
    GameObject* go = Ui("Board", parent, {80, 80});
    auto* img = go->AddComponent<engine::Image>();
    img->color = {1, 1, 1, 0.15f};
    go->AddComponent<Board>();
    return go;
}

// A burst: sparkles over its area for a second, tinted by what it shows. Those of a pool kind are kept
// when they go and taken for the next of the kind.
GameObject* MakeBurst(const std::string& name, GameObject* parent, Vec2 size, Color tint, bool loop = false,
                      int kind = -1) {
    // A taken burst keeps the name and size it was first built with, since both are applied only
    // to a new object. Each kind must therefore be used with a single name and size. Bursts that
    // get children of their own pass no kind, or each reuse would add the children again.
    GameObject* go = GameObject::TakePooled(kind, parent);
    if (!go) {
        go = Ui(name, parent, size);
        if (kind >= 0) go->KeepInPool(kind);
    }
    // The particle system is added and set up on both paths, so the tint and looping come from
    // this call even when the object was taken from the pool.
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->duration = 1;
    p->loop = loop;
    p->maxParticles = 8;
    p->color = tint;
    return go;
}

// Picks a tint by looking for a word inside the asset name. The first match in the table wins, and
// case counts: "GrassEff_Purple" turns purple because Purple stands before Grass, while
// "GrassEff_redFlower" misses "Red" and gets the green of Grass. "boomcolSpine" matches nothing
// and takes the pale yellow at the end.
Color TintFor(const std::string& asset) {
    const std::pair<const char*, Color> words[] = {
        {"Red", {1, 0.45f, 0.45f, 1}},       {"element1", {1, 0.45f, 0.45f, 1}},
        {"Yellow", {1, 0.9f, 0.4f, 1}},      {"element2", {1, 0.9f, 0.4f, 1}},
        {"Blue", {0.45f, 0.65f, 1, 1}},      {"element3", {0.45f, 0.65f, 1, 1}},
        {"Green", {0.5f, 0.9f, 0.5f, 1}},    {"element4", {0.5f, 0.9f, 0.5f, 1}},
        {"Purple", {0.8f, 0.55f, 1, 1}},     {"element5", {0.8f, 0.55f, 1, 1}},
        {"Grass", {0.55f, 0.85f, 0.45f, 1}}, {"Boom", {1, 0.7f, 0.3f, 1}},
    };
    for (auto& [word, colour] : words)
        if (asset.find(word) != std::string::npos) return colour;
    return {1, 0.97f, 0.75f, 1};
}

// Every burst the board's spawners copy, by asset name.
const std::vector<std::string>& EffectNames() {
    // Built on the first call and unchanged after it, so references to it stay good. FillEffects
    // pairs each position with a pool kind. Effects that have only a template of their own, such
    // as colorSpine or flyobj, are not in this list.
    static const std::vector<std::string> names = {
        "BaseElementEff",
        "element1",
        "element2",
        "element3",
        "element4",
        "element5",
        "RocketLine_13",
        "BoomEff",
        "DoubleBosster02",
        "PlaneEff_6",
        "Panel2Element",
        "ComposeEff_6",
        "ComposeEff2",
        "YellowFloor",
        "tile",
        "BoxItem_1",
        "BoxItem_Red",
        "BoxItem_Yellow",
        "BoxItem_Blue",
        "BoxItem_Green",
        "BoxItem_Purple",
        "BoxItem_done",
        "BoxItem_done_Red",
        "BoxItem_done_Yellow",
        "BoxItem_done_Blue",
        "BoxItem_done_Green",
        "BoxItem_done_Purple",
        "Amphora",
        "GrassEff",
        "GrassEff_3",
        "GrassEff_Done",
        "GrassEff_6",
        "GrassEff_redFlower",
        "GrassEff_Purple",
        "GrassEff0",
        "BookShelf_1",
        "BoxItemShelf_2",
        "BookShelf_3",
        "Stone",
        "Safe_1",
        "Safe_2",
        "Safe_3",
        "CatPaw",
        "Medcine1",
        "Medcine2",
        "Medcine3",
        "Medcine4",
        "Medcine5",
        "MedcineBox",
        "HammerEff",
        "SmokeDice",
        "FlowerPot_3",
        "FlowerPot2",
        "HouseHenDoor",
        "HenHouseClip",
        "EggClip",
        "RingBox",
        "RingBoxOpen",
        "bear",
        "bear1",
        "bear2",
        "KeyFrame",
        "Jadite",
        "lantern",
        "UnderBombPiece",
        "underBombSpark",
        "LightBoxPiece",
        "MentalRuler_3",
        "MentalRuler",
        "CandyVan",
        "oven",
        "CarrotPiece",
        "Chain",
        "Pouch01",
        "Pouch02",
        "Basket01",
        "Basket02",
        "basketball",
        "popcornMachine",
        "popcornBag",
        "Pizza01",
        "Pizza02",
        "Cactus1",
        "jelly",
        "AlienEffect",
        "Petal1Piece",
        "LeafPiece",
        "ApplePiece",
        "bubble",
        "wallLizi",
        "BoosterEff01",
        "BoosterEff02",
        "trail",
        "DoubleBooster01",
        "boomcolSpine",
        "BigBoom",
        "Booster2Element",
        "Trail_3",
        "FlowerTrail",
        "CarrotTrail",
        "fwBoxPiece",
    };
    return names;
}

void FillEffects(engine::AssetBundle& b) {
    // One pool kind per plain burst, for the program's life: a kind's shape never changes.
    static const std::vector<int> kinds = [] {
        // One kind is made for each name, in the same order, so kinds[i] belongs to
        // EffectNames()[i]. Being static, the list is reused if the bundle is filled again, and no
        // further kinds are made.
        std::vector<int> k;
        for (size_t i = 0; i < EffectNames().size(); ++i) k.push_back(GameObject::NewPoolKind());
        return k;
    }();
    // The tint is read from the name once, not on every copy.
    for (size_t i = 0; i < EffectNames().size(); ++i) {
        const std::string& name = EffectNames()[i];
        // The name, tint and kind are captured by value, so the template does not depend on the
        // loop's variables. The fixed size of 110 and the lack of looping give each kind the one
        // shape that pooling needs.
        b.AddTemplate(name, [name, tint = TintFor(name), kind = kinds[i]](GameObject* parent) {
            return MakeBurst(name, parent, {110, 110}, tint, false, kind);
        });
    }
    // Some names now get a second template: Medcine1 to Medcine5 in this call and RocketLine_13
    // just after it. Both had a plain burst from the loop above, so the order of these steps
    // matters.
    board::RegisterBigObstacleEffects(b);
    // A rocket's streak lies along its row; the column rocket's spawner stands it up.
    b.AddTemplate("RocketLine_13", [](GameObject* parent) {
        // The streak is 720 long, nine cells of 80. It passes no pool kind, because the beam is
        // added as a child on each build.
        GameObject* go = MakeBurst("RocketLine_13", parent, {720, 36}, {1, 0.95f, 0.6f, 1});
        auto* beam = Picture(go, "beam", {720, 20});
        beam->color = {1, 0.95f, 0.7f, 0.55f};
        return go;
    });
    // A ruler's burst has a second part shown only when the ruler goes.
    b.AddTemplate("ruler", [](GameObject* parent) {
        GameObject* go = MakeBurst("ruler", parent, {110, 110}, {0.95f, 0.85f, 0.6f, 1});
        MakeBurst("chip", go, {90, 90}, {0.95f, 0.85f, 0.6f, 1});
        // The break part is built along with the rest but switched off, so whoever spawns the
        // ruler's burst has to turn it on when it is wanted. The chip part shows from the start.
        MakeBurst("break", go, {130, 130}, {1, 0.75f, 0.5f, 1})->SetActive(false);
        return go;
    });
    // The colour ball's skeleton: its build and the two-ball charge.
    b.AddTemplate("colorSpine", [](GameObject* parent) {
        GameObject* go = MakeBurst("colorSpine", parent, {110, 110}, {1, 0.97f, 0.75f, 1});
        auto* skel = Ui("skeleton", go, {110, 110})->AddComponent<engine::SkeletonAnimation>();
        // No starting clip is chosen here. The skeleton has two, "Compose" and "two", and the one
        // to play is left to the code that spawns it.
        skel->SetSkeletonData("colorSpine");
        return go;
    });
    // The shade over the whole screen while two balls charge; it starts clear and is faded in.
    b.AddTemplate("EffPanel", [](GameObject* parent) {
        GameObject* go = Ui("EffPanel", parent, {0, 0});
        // With the anchors on the parent's opposite corners and a size delta of zero, the panel
        // takes the parent's full size, whatever that is. It covers the screen only if its parent
        // does.
        go->transform.SetAnchorMin({0, 0});
        go->transform.SetAnchorMax({1, 1});
        auto* img = go->AddComponent<engine::Image>();
        img->color = {0, 0, 0, 0};
        // Taps must pass through the shade, which would otherwise catch them over its whole area,
        // even while fully clear.
        img->raycastTarget = false;
        return go;
    });
    b.AddTemplate("FirePoint", [](GameObject* parent) {
        // The one burst that loops: it does not end after its second, so it lasts until its owner
        // removes it.
        return MakeBurst("FirePoint", parent, {24, 24}, {1, 0.6f, 0.2f, 1}, true);
    });
    // A new special's build: its picture in a burst while the piece's own picture is hidden. The
    // column rocket's spawner stands the row rocket up.
    const std::pair<const char*, const char*> builds[] = {{"hengshuHeti", "element/Rocket_row"},
                                                          {"BoomHeti", "element/Bomb"}};
    // The captures copy the two pointers out of the pair, and these point to string literals, so
    // they outlive the local table. By TintFor, "BoomHeti" gets the orange of Boom, while
    // "hengshuHeti" holds no listed word and gets the default.
    for (const auto& build : builds)
        b.AddTemplate(build.first, [asset = build.first, sprite = build.second,
                                    tint = TintFor(build.first)](GameObject* parent) {
            GameObject* go = MakeBurst(asset, parent, {110, 110}, tint);
            Picture(go, "texture", {78, 78})->SetSprite(sprite);
            return go;
        });
    // The propeller: in its build and in its flight to the cell it hits.
    b.AddTemplate("flyobj", [](GameObject* parent) {
        GameObject* go = Ui("flyobj", parent, {80, 80});
        Picture(go, "texture", {78, 78})->SetSprite("element/Propeller");
        return go;
    });
}

void FillPrefabs(engine::AssetBundle& b) {
    // A static, so the template below can use it without capturing it and every plain piece shares
    // one pool. It is the only piece template given a kind.
    static const int pieceKind = GameObject::NewPoolKind();
    b.AddTemplate("Element", [](GameObject* parent) {
        return PieceRoot<Element>("Element", parent, pieceKind)->gameObject();
    });
    b.AddTemplate("chick", [](GameObject* p) { return AnimatedPiece<ChickElement>("chick", p, "chick"); });
    b.AddTemplate("Monster",
                  [](GameObject* p) { return AnimatedPiece<MonsterElment>("Monster", p, "Monster"); });
    b.AddTemplate("RingBox",
                  [](GameObject* p) { return AnimatedPiece<RingBox>("RingBox", p, "RingBox", "idle"); });
    b.AddTemplate("FlowerPot", [](GameObject* p) {
        return AnimatedPiece<FlowerPot>("FlowerPot", p, "FlowerPot", "idle");
    });
    b.AddTemplate("OvenElement",
                  [](GameObject* p) { return AnimatedPiece<OvenElement>("OvenElement", p, "OvenElement"); });
    b.AddTemplate("PropsBag",
                  [](GameObject* p) { return AnimatedPiece<PropsBag>("PropsBag", p, "PropsBag", "idle"); });
    b.AddTemplate("Lantern",
                  [](GameObject* p) { return AnimatedPiece<LanternElement>("Lantern", p, "Lantern"); });
    b.AddTemplate("PizzaBox",
                  [](GameObject* p) { return AnimatedPiece<PizzaBox>("PizzaBox", p, "PizzaBox", "idle"); });
    b.AddTemplate("JellyDuck", [](GameObject* p) {
        JellyDuck* duck = PieceRoot<JellyDuck>("JellyDuck", p);
        // The duck stands on its top-left cell and covers the 2 x 2 block right and down from it: the
        // pivot on that cell's centre puts the tap area and the picture over the whole block.
        duck->gameObject()->transform.SetSizeDelta({160, 160});
        // With a size of 160, a pivot at 0.25 across and 0.75 up leaves 40 to the left and above,
        // and 120 to the right and below. That is half the anchor cell on the near sides, and its
        // other half plus one more cell on the far sides.
        duck->gameObject()->transform.SetPivot({0.25f, 0.75f});
        duck->m_texture->transform().SetSizeDelta({150, 150});
        for (int i = 0; i < 6; ++i) duck->sprites[size_t(i)] = "element/JellyDuck" + std::to_string(i);
        return duck->gameObject();
    });
    b.AddTemplate("Ground", MakeGroundTile);
    b.AddTemplate("Floor", MakeFloor);
    b.AddTemplate("Cage", MakeCage);
    b.AddTemplate("RoofItem", MakeRoofItem);
    b.AddTemplate("Board", MakeBoardTile);
    board::RegisterObstacleAssets(b);
    board::RegisterBigObstacleAssets(b);
}

GameObject* MakeWall(GameObject* parent) {
    // As long as the rocket's streak, 720 or nine cells, and 4 higher than a cell. The label's
    // text is not set here, only its look, and its raycast is off so that it does not catch taps
    // over the wall.
    GameObject* go = Ui("wallRoot", parent, {720, 84});
    auto* img = go->AddComponent<engine::Image>();
    img->SetSprite("element/wall_brick");
    auto* text = Ui("lock", go, {200, 60})->AddComponent<engine::Text>();
    text->fontSize = 40;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = Color::white();
    text->raycastTarget = false;
    return go;
}

GameObject* MakeWallTop(GameObject* parent) {
    GameObject* go = Ui("wallTop", parent, {200, 40});
    go->AddComponent<engine::Image>()->SetSprite("element/wall_top");
    go->transform.SetAnchoredPosition({0, -100});
    return go;
}

}  // namespace

namespace board {

// Has to run before a board is built. The skeletons go first so that their clips are known by the
// time a template names them. RingBox is registered twice on purpose of lookup, once in the
// element bundle and once under game_prefabs, and both use the same builder.
void RegisterBoardAssets() {
    RegisterSkeletons();
    engine::AssetBundles::Define("element_prefabs", FillPrefabs);
    engine::AssetBundles::Define("effect", FillEffects);
    engine::Resources::RegisterTemplate("game_prefabs/RingBox", [](GameObject* p) {
        return AnimatedPiece<RingBox>("RingBox", p, "RingBox", "idle");
    });
    engine::Resources::RegisterTemplate("game_prefabs/wallRoot", MakeWall);
    engine::Resources::RegisterTemplate("game_prefabs/wallTop", MakeWallTop);
    RegisterFrameAssets();
    goals::RegisterGoalAssets();
}

// Hands out the list itself, not a copy. It lives as long as the program, so callers may keep the
// reference.
const std::vector<std::string>& BoardEffectNames() {
    return EffectNames();
}

}  // namespace board
