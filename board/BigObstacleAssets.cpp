// The multi-cell blockers' templates and bursts. Each template's object sits at the centre of its
// anchor cell (the top-left one) and draws over the whole block: a 2 x 2 block's art is centred
// (+40, -40) from it, a 3 x 2 block's (+80, -40), a 3 x 3 block's (+80, -80). What a hit takes away
// (books, cans, lamps, balls, petals, leaves) is a picture of its own, so what is left can be counted.
#include <cmath>
#include <string>
#include <vector>

#include "board/AssetBuild.h"
#include "board/Obstacle.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/ui/Graphic.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 k2x2{40, -40}, k3x2{80, -40}, k3x3{80, -80};
constexpr Vec2 kArt2x2{156, 156}, kArt3x2{236, 156}, kArt3x3{236, 236};

using board::build::Picture;
using board::build::Skeleton;
using board::build::Ui;

// The blocker's own object: one cell at the anchor, its art placed by the caller.
template <class T>
T* Root(const char* name, GameObject* parent) {
    GameObject* go = Ui(name, parent, {80, 80});
    T* obs = go->AddComponent<T>();
    obs->m_bigObj = true;
    return obs;
}

std::string Numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

std::vector<std::string> ColourSprites(const char* prefix) {
    std::vector<std::string> out;
    for (int colour = 1; colour <= 5; ++colour) out.push_back(Numbered(prefix, colour));
    return out;
}

void RegisterSkeletons() {
    using engine::SkeletonData;
    SkeletonData::Register("chick_house", {{"lev1_2", 0.6f},
                                           {"lev2_2", 0.6f},
                                           {"lev04", 0.8f},
                                           {"Idle01", 1.0f},
                                           {"lev4_2", 0.8f},
                                           {"Idle05", 1.0f}});
    SkeletonData::Register("PopcornMachine", {{"level00_upgrade", 0.5f},
                                              {"level01_upgrade", 0.5f},
                                              {"level02_upgrade", 0.5f},
                                              {"level03_idle2", 1.0f},
                                              {"level03_idle3", 1.0f},
                                              {"level03_idle4", 1.0f}});
    SkeletonData::Register("AlienObs", {{"O", 1.0f}, {"S", 1.0f}});
    SkeletonData::Register("FireworkObs", {{"idle", 1.0f}});
    SkeletonData::Register("basketball_ball", {{"jump", 0.5f}});
}

GameObject* MakeBookCabinet(GameObject* parent) {
    auto* obs = Root<BookCabinetObs>("book_cabinet", parent);
    engine::Image* shelf = Picture(obs->gameObject(), "root", "element/book_cabinet", kArt2x2, k2x2);
    obs->m_root = shelf->gameObject();
    // Three shelves of 4, 4 and 3 books, taken top shelf first.
    for (int i = 0; i < 11; ++i) {
        const int row = i / 4, col = i % 4;
        const Vec2 at{-45.0f + 30.0f * float(col), 45.0f - 45.0f * float(row)};
        obs->bookObj.push_back(
            Picture(shelf->gameObject(), Numbered("book", i), "element/book", {26, 38}, at)->gameObject());
    }
    return obs->gameObject();
}

GameObject* MakeRefrigerator(GameObject* parent) {
    auto* obs = Root<RefrigeratorObs>("refrigerator", parent);
    engine::Image* body = Picture(obs->gameObject(), "root", "element/refrigerator", kArt2x2, k2x2);
    obs->m_root = body->gameObject();
    obs->m_cansSprite1 = ColourSprites("element/fridge_can_a");
    obs->m_cansSprite2 = ColourSprites("element/fridge_can_b");
    const Vec2 at[4] = {{-30, 30}, {30, 30}, {-30, -35}, {30, -35}};
    for (int i = 0; i < 4; ++i) {
        const std::string& sprite = (i < 2 ? obs->m_cansSprite1 : obs->m_cansSprite2)[size_t(i)];
        obs->m_cansObjects.push_back(
            Picture(body->gameObject(), Numbered("can", i), sprite, {44, 56}, at[i])->gameObject());
    }
    return obs->gameObject();
}

template <class T>
GameObject* MakeTile(const char* asset, const char* sprite, GameObject* parent) {
    auto* obs = Root<T>(asset, parent);
    obs->m_texture = Picture(obs->gameObject(), "texture", sprite, kArt2x2, k2x2);
    return obs->gameObject();
}

GameObject* MakeFirework(GameObject* parent) {
    auto* obs = Root<FireworkObs>("FireworkObs", parent);
    GameObject* root = Ui("root", obs->gameObject(), kArt2x2, k2x2);
    obs->m_root = root;
    obs->m_bgSpine = Skeleton(root, "bg", "FireworkObs", kArt2x2, {0, 0}, "idle");
    // Two rows of four: each colour's pair side by side, red and yellow above, blue and green below.
    for (int i = 0; i < 8; ++i) {
        const int colour = i / 2 + 1;
        const Vec2 at{-54.0f + 36.0f * float(i % 4), i < 4 ? 28.0f : -32.0f};
        obs->m_cansObjects.push_back(Picture(obs->m_bgSpine->gameObject(), Numbered("can", i),
                                             Numbered("element/firework_can", colour), {30, 46}, at)
                                         ->gameObject());
    }
    return obs->gameObject();
}

GameObject* MakeChickHouse(GameObject* parent) {
    auto* obs = Root<ChickHouseObs>("chick_house", parent);
    obs->m_houseAni = Skeleton(obs->gameObject(), "house", "chick_house", kArt2x2, k2x2);
    return obs->gameObject();
}

GameObject* MakeLamp(GameObject* parent) {
    auto* obs = Root<LampObs>("LampObs", parent);
    engine::Image* bg = Picture(obs->gameObject(), "bg", "element/lamp_bg", kArt3x3, k3x3);
    obs->m_bg = bg->gameObject();
    obs->m_lampSps1 = ColourSprites("element/lamp_a");
    obs->m_lampSps2 = ColourSprites("element/lamp_b");
    // Two rows of three round the board's middle cell; the hits put them out from the last.
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{-75.0f + 75.0f * float(i % 3), i < 3 ? 75.0f : -75.0f};
        obs->m_lampList.push_back(Picture(bg->gameObject(), Numbered("lamp", i),
                                          (i % 2 == 0 ? obs->m_lampSps1 : obs->m_lampSps2)[0], {56, 56}, at));
    }
    return obs->gameObject();
}

GameObject* MakeBasketBall(GameObject* parent) {
    auto* obs = Root<BasketBallObs>("basketball", parent);
    engine::Image* stand = Picture(obs->gameObject(), "stand", "element/basketball_stand", kArt2x2, k2x2);
    // Each ball sits where the ball-jump burst of its hit starts (GetOffSet, seen from the block's
    // centre): ball i leaves on the hit to level 5 - i.
    const Vec2 at[6] = {{-40, 40}, {40, 0}, {0, 40}, {40, 40}, {-40, 0}, {0, 0}};
    for (int i = 0; i < 6; ++i)
        obs->m_ballObjs.push_back(
            Skeleton(stand->gameObject(), Numbered("ball", i), "basketball_ball", {38, 38}, at[i]));
    // The closed window over the balls, until the first hit opens the stand.
    obs->m_windowObj =
        Picture(stand->gameObject(), "window", "element/basketball_window", {150, 150})->gameObject();
    return obs->gameObject();
}

GameObject* MakePopcornMachine(GameObject* parent) {
    auto* obs = Root<PopcornMachine>("PopcornMachine", parent);
    obs->m_houseAni = Skeleton(obs->gameObject(), "house", "PopcornMachine", kArt2x2, k2x2);
    GameObject* lizi = Ui("lizi", obs->m_houseAni->gameObject(), {120, 80}, {0, 50});
    auto* p = lizi->AddComponent<engine::ParticleSystem>();
    p->loop = true;
    p->maxParticles = 6;
    p->color = {1, 0.95f, 0.7f, 1};
    lizi->SetActive(false);
    obs->m_liziObj = lizi;
    return obs->gameObject();
}

GameObject* MakeCactus(GameObject* parent) {
    auto* obs = Root<CactusObs>("CactusObs", parent);
    engine::Image* bg = Picture(obs->gameObject(), "bg", "element/cactus_bg", kArt2x2, k2x2);
    obs->bg = bg->gameObject();
    // One segment per height, stacked from the pot up; a hit shrinks the top one and leaves a flower.
    for (int i = 0; i < 4; ++i) {
        const Vec2 at{0, -48.0f + 30.0f * float(i)};
        obs->headObjs.push_back(
            Picture(bg->gameObject(), Numbered("head", i), Numbered("element/cactus_head", i), {64, 34}, at)
                ->gameObject());
    }
    for (int i = 0; i < 4; ++i) {
        const Vec2 at{0, -48.0f + 30.0f * float(i)};
        GameObject* flower = Picture(bg->gameObject(), Numbered("flower", i),
                                     Numbered("element/cactus_flower", i), {30, 30}, at)
                                 ->gameObject();
        flower->SetActive(false);
        obs->flowerObjs.push_back(flower);
    }
    return obs->gameObject();
}

GameObject* MakeAlien(GameObject* parent) {
    auto* obs = Root<AlienObs>("AlienObs", parent);
    obs->m_skeleton = Skeleton(obs->gameObject(), "alien", "AlienObs", kArt3x2, k3x2);
    obs->specialSprites = {"element/Rocket_row", "element/Rocket_column", "element/Bomb",
                           "element/ColorBall"};
    for (int i = 0; i < 3; ++i) {
        engine::Image* icon = Picture(obs->m_skeleton->gameObject(), Numbered("booster", i),
                                      obs->specialSprites[0], {46, 46}, {-70.0f + 70.0f * float(i), -40});
        icon->gameObject()->SetActive(false);
        obs->boosters.push_back(icon);
    }
    return obs->gameObject();
}

GameObject* MakeFlowerFruit(GameObject* parent) {
    auto* obs = Root<FlowerFruitObs>("FlowerFruit", parent);
    obs->bg = Picture(obs->gameObject(), "bg", "element/fruittree_bg", kArt3x3, k3x3);
    obs->bgSprite2 = "element/fruittree_bg2";
    GameObject* crown = obs->bg->gameObject();
    const Vec2 flowerAt{0, 35};
    // Ten petals round the stamen, falling one a hit.
    for (int i = 0; i < 10; ++i) {
        const float a = float(i) * 6.2831853f / 10;
        const Vec2 at{flowerAt.x + 62 * std::sin(a), flowerAt.y + 62 * std::cos(a)};
        obs->petalObjs.push_back(
            Picture(crown, Numbered("petal", i), "element/fruittree_petal", {30, 30}, at)->gameObject());
    }
    obs->stamenObj = Picture(crown, "stamen", "element/fruittree_stamen", {44, 44}, flowerAt)->gameObject();
    // The leaves and the fruit come out once the flower is gone; the fruit ripens a step a hit.
    GameObject* leaves = Ui("leaves", crown, kArt3x3);
    const Vec2 leafAt[4] = {{-70, 10}, {70, 10}, {-45, 75}, {45, 75}};
    for (int i = 0; i < 4; ++i)
        obs->leafObjs.push_back(
            Picture(leaves, Numbered("leaf", i), "element/fruittree_leaf", {48, 32}, leafAt[i])
                ->gameObject());
    obs->fruitSprites = {"element/fruittree_fruit3", "element/fruittree_fruit3", "element/fruittree_fruit2",
                         "element/fruittree_fruit1"};
    obs->fruitImage = Picture(leaves, "fruit", "element/fruittree_fruit1", {56, 56}, flowerAt);
    leaves->SetActive(false);
    return obs->gameObject();
}

// A burst of sparkles over its area in the colour it stands for.
GameObject* Burst(const std::string& name, GameObject* parent, Vec2 size, Color tint) {
    GameObject* go = Ui(name, parent, size);
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->duration = 1;
    p->maxParticles = 8;
    p->color = tint;
    return go;
}

const Color kTints[5] = {{1, 0.45f, 0.45f, 1},
                         {1, 0.9f, 0.4f, 1},
                         {0.45f, 0.65f, 1, 1},
                         {0.5f, 0.9f, 0.5f, 1},
                         {0.8f, 0.55f, 1, 1}};

}  // namespace

namespace board {

void RegisterBigObstacleAssets(engine::AssetBundle& b) {
    RegisterSkeletons();
    b.AddTemplate("book_cabinet", MakeBookCabinet);
    b.AddTemplate("refrigerator", MakeRefrigerator);
    b.AddTemplate("caopi", [](GameObject* p) { return MakeTile<GrassObs>("caopi", "element/grass1", p); });
    b.AddTemplate("trunk", [](GameObject* p) { return MakeTile<TrunkObs>("trunk", "element/trunk_1", p); });
    b.AddTemplate("FireworkObs", MakeFirework);
    b.AddTemplate("chick_house", MakeChickHouse);
    b.AddTemplate("LampObs", MakeLamp);
    b.AddTemplate("basketball", MakeBasketBall);
    b.AddTemplate("PopcornMachine", MakePopcornMachine);
    b.AddTemplate("CactusObs", MakeCactus);
    b.AddTemplate("AlienObs", MakeAlien);
    b.AddTemplate("FlowerFruit", MakeFlowerFruit);
}

void RegisterBigObstacleEffects(engine::AssetBundle& b) {
    for (int colour = 1; colour <= 5; ++colour) {
        const Color tint = kTints[colour - 1];
        // A can leaving the fridge: its picture in a burst of its colour.
        const std::string can = Numbered("Medcine", colour);
        b.AddTemplate(can, [can, tint, colour](GameObject* parent) {
            GameObject* go = Burst(can, parent, {110, 110}, tint);
            Picture(go, "can", Numbered("element/fridge_can_a", colour), {40, 52});
            return go;
        });
        const std::string light = Numbered("LightPiece_", colour);
        b.AddTemplate(light, [light, tint](GameObject* parent) {
            return Burst(light, parent, {90, 90}, tint);
        });
        if (colour > 4) continue;  // the firework box holds four colours
        const std::string firework = Numbered("Firework_", colour);
        b.AddTemplate(firework, [firework, tint](GameObject* parent) {
            return Burst(firework, parent, {100, 140}, tint);
        });
    }
}

}  // namespace board
