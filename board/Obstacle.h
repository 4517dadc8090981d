#pragma once
// The board's blockers. Every blocker on the blocker layer (GameControl::Obstacle_Arr) is one object
// of a class derived from Obstacle; a blocker over several cells is one object referenced from each
// cell it covers. The object carries the blocker's identity (kind, type, level) and shows its state;
// the board's hit code lowers m_level, credits goals and then calls SetLevel to show the new state.
//
// Two kind numberings share m_kind: the single-cell family (m_bigObj false, kinds 0-14) and the
// multi-cell family (m_bigObj true, kinds 0-12). The anchor (m_row, m_col) of a multi-cell blocker
// is its top-left cell: a block w wide and h high covers r .. r + w - 1 by c - h + 1 .. c.
//
// Looks are drawn stand-ins chosen by sprite and skeleton name (engine/render/Placeholder.*). The
// names the blocker templates use:
//   boxes "element/BoxItem_box_{lv-1}", "element/BoxItem_box_{colour word}{lv-1}"; toaster
//   "element/Toaster", "element/Toaster_close"; stone "element/stone_carving_dog{lv}"; cupboard key
//   "element/pan"; ice torpedo "element/icetorpedo_{lv}"; ruler "element/ruler_head", "_body",
//   "_item", "_end" and the steel ruler's "element/steelruler_head", "_head2", "_body", "_item",
//   "_end"; bubble gun "element/bubblegun_head", "element/bubblegun_body{1-4}",
//   "element/bubblegun_corner{1-4}"; macaroon "element/macaroon{0-1}"; its track
//   "element/macaroon_head{1-4}", "_body{1-4}", "_corner{1-4}", "_arrow{1-4}"; curtain
//   "element/curtain_lock{0-5}", "element/curtain_leaf", "element/curtain_bar",
//   "element/curtain_chain"; grass tuft "element/grass{1-5}"; trunk "element/trunk_{1-5}";
//   book cabinet "element/book_cabinet", "element/book"; fridge "element/refrigerator",
//   "element/fridge_can_a{1-5}", "element/fridge_can_b{1-5}"; firework "element/firework_can{1-4}";
//   lamp "element/lamp_bg", "element/lamp_a{1-5}", "element/lamp_b{1-5}"; basketball
//   "element/basketball_stand", "element/basketball_window", "element/basketball_ball"; cactus
//   "element/cactus_bg", "element/cactus_head{0-3}", "element/cactus_flower{0-3}"; fruit tree
//   "element/fruittree_bg", "_bg2", "_petal", "_leaf", "_stamen", "element/fruittree_fruit{1-3}".
//   Skeletons are named after their template: "CookieBox", "MagicBox", "CarrotPot", "FlowerBed",
//   "MissileObs", "CoffeeMachine", "PopcornBag1", "PopcornBag2", "chick_house", "PopcornMachine",
//   "AlienObs", "FireworkObs", "basketball_ball".
#include <array>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/ui/Graphic.h"

class Obstacle : public engine::Component {
public:
    int m_kind = 0;
    int m_type = 0;   // colour 1-5, variant, direction or group, by kind
    int m_level = 0;  // hits left or current state, by class
    int m_row = 0, m_col = 0;
    bool m_bigObj = false;
    bool m_matching = false;  // marked by a neighbouring match during the current pass
    bool m_closing = false;   // finished or shut: hits pass it by

    // Whether a neighbouring match of colour `type` (0 for an effect) may hit it.
    virtual bool MatchObs(int type);
    // Shows the state after m_level changed.
    virtual void SetLevel();

protected:
    void SetAnchor(int r, int c) {
        m_row = r;
        m_col = c;
    }
};

// --- the single-cell family (m_bigObj false) ---

// Kinds 0 to 14 by name.
namespace obstacle_kind {
enum Small {
    Box = 0,
    Toaster = 1,  // type 2: the cookie box
    Stone = 2,
    Ruler = 3,
    Magic = 4,
    CupKey = 5,
    IceTorpedo = 6,
    Missile = 7,
    SteelRuler = 8,
    Carrot = 9,
    Flower = 10,
    Popcorn = 11,
    Coffee = 12,
    BubbleGun = 13,
    Macaroon = 14,
};
enum Big {
    BookCabinet = 0,
    Refrigerator = 1,
    GrassTuft = 2,
    Trunk = 3,
    Firework = 4,
    ChickHouse = 5,
    Lamp = 6,
    BasketBall = 7,
    PopcornMachine = 8,
    Cactus = 9,
    JellyDuck = 10,  // a piece of the piece layer, not an Obstacle
    Alien = 11,
    FlowerFruit = 12,
};
}  // namespace obstacle_kind

// Boxes, the toaster, the stone, cupboard keys and ice torpedoes: one picture each.
class LittleObstacle : public Obstacle {
public:
    engine::Ref<engine::Image> m_texture;
    bool m_isAction = false;  // a hit shake is running

    void InitBox(int lv);
    void InitColorBox(int type, int lv);
    void DoBox();
    void InitToaster();
    void CloseToaster();
    void InitStone(int lv);
    void InitCup(int r, int c, int type);
    void InitIcetorpedo(int r, int c, int type);
    void DoIcetorpedo();
    void InitMagicHat(int r, int c);
    bool MatchObs(int type) override;
};

class CookieBox : public Obstacle {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton1, m_skeleton2;
    void InitCookieBox(int r, int c);
    void SetLevel() override;
};

// A ruler over n cells from its head cell in direction m_type (1: toward smaller r; 2: toward
// larger r; 3: toward larger c; 4: toward smaller c); m_level is its length.
class RulerObs : public Obstacle {
public:
    engine::Ref<engine::GameObject> m_headObj, m_bodyObj, m_endObj, m_ruleItem;
    bool m_doingRuler = false;  // a retraction is running: hits pass it by

    void Start() override;
    void SetRulerLenght(int type, int lv, int r, int c);
    void DoRuler();
};

class SteelRulerObs : public Obstacle {
public:
    engine::Ref<engine::GameObject> m_headObj, m_bodyObj, m_endObj, m_ruleItem;
    bool m_doingRuler = false;
    std::string otherHeadSprite;

    void Start() override;
    void SetRulerLenght(int type, int lv, int r, int c);
    void DoRuler();
    void SetOtherHead();
};

class MagicBox : public Obstacle {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    engine::Ref<engine::GameObject> m_liziObj;  // particle effect with two child effects
    engine::Ref<engine::Text> m_levelText;      // hits left before it throws
    bool m_isAction = false;

    void InitMagic(int r, int c);
    void SetLevel() override;
    void CloseMagicHat();
};

class CarrotPot : public Obstacle {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    engine::Ref<engine::GameObject> m_liziObj1, m_liziObj2;
    engine::Ref<engine::Text> m_levelText;  // hits left before it throws

    void Init(int r, int c);
    void SetLevel() override;
    void Close();
};

class FlowerBed : public Obstacle {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    engine::Ref<engine::Text> m_levelText;  // hits left before it throws

    void Init(int r, int c);
    void SetLevel() override;
    void Close();
};

// A missile over two cells that fires once enough pieces of its colour have flown into it.
class MissileObs : public Obstacle {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    engine::Ref<engine::Text> m_numText;
    int m_num = 0;     // pieces still to arrive
    int m_curNum = 0;  // pieces still to be sent
    int m_direction = 0;
    engine::Ref<engine::GameObject> m_smokeRoot;
    bool isSmoking = false;

    void Init(int r, int c, int type);
    void SetDirection(int dir, int n);
    void SetTarget();
    void DoMissile();
};

class CoffeeMachine : public Obstacle {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    bool m_isAction = false;

    void Init(int r, int c);
    void SetLevel() override;
};

// One piece of a bubble-gun path: m_type 1 head, 2 body, 3 corner; m_level the head's heading
// (1 toward c - 1, 2 toward c + 1, 3 toward r + 1, 4 toward r - 1) or the piece's shape 1-4.
class BubbleGunObs : public Obstacle {
public:
    engine::Ref<engine::Image> m_image;
    std::array<std::string, 4> bodySprites{}, cornorSprites{};

    void Init(int r, int c, int type, int level);
    void InitHead(bool ani);
    void InitBody();
    void InitCornor();
    void ResetHead();
};

class MacaroonObs : public Obstacle {
public:
    std::vector<std::string> m_sprites;  // one per level
    engine::Ref<engine::Image> m_image;

    void Init(int r, int c);
    void SetLevel() override;
};

// Thrown by a popcorn machine: type 1 covers (r, c) and (r, c - 1), type 2 (r, c) and (r + 1, c).
class PopcornBag : public Obstacle {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    void Init(int r, int c, int type);
    void SetLevel() override;
};

class PopcornItem : public Obstacle {
public:
    void Init(int r, int c, int type);
    void SetLevel() override {}
};

// Offered for completeness; no level places one (cupboard keys are LittleObstacle objects).
class CupBoard : public Obstacle {
public:
    engine::Ref<engine::GameObject> m_cupObj;
    int m_group = 0;
    void InitCup(int r, int c, int type);
};

// --- track pieces and curtains: not blockers ---

class MacaroonBg : public engine::Component {
public:
    engine::Ref<engine::Image> m_image;
    std::array<std::string, 4> headSprites{}, bodySprites{}, cornorSprites{};
    std::array<engine::Ref<engine::GameObject>, 4> jiantous{};  // the four arrows
    int m_type = 0;                                             // 1 head, 2 body, 3 corner
    int m_index = 0;                                            // shape 1-4
    int m_direction = 0;

    void Init(int type, int index);
    void SetDirection(int dir);
    void ResetHead();
};

// The curtain over a rectangle of cells that opens after a number of pieces of one colour (or one
// goal) were collected into it.
class CurtainWindow : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_lockObj, m_headObj, m_endObj, m_tielian0, m_tielian1, m_leafPanel,
        m_leafItem;
    engine::Ref<engine::Text> m_numText;
    int m_targetType = 0;
    int m_num = 0;
    int m_curNum = 0;
    std::array<std::string, 6> m_lockSps{};
    bool m_closed = false;
    bool m_lockAction = false;
    // The description's numbers could not be read: the window is hidden, shut and takes nothing.
    bool m_broken = false;

    // "WORD:count:width:height"; anything but four fields keeps the template's look.
    void Init(const std::string& specified);
    void SetTarget();
    // The goal whose pieces it collects.
    int GoalId() const { return m_targetType + 1; }
};

// --- the multi-cell family (m_bigObj true) ---

class BookCabinetObs : public Obstacle {
public:
    std::vector<engine::Ref<engine::GameObject>> bookObj;  // 11 books
    engine::Ref<engine::GameObject> m_root;
    void Init(int r, int c);
    void SetLevel() override;
};

class RefrigeratorObs : public Obstacle {
public:
    engine::Ref<engine::GameObject> m_root;
    std::vector<int> m_typeList;  // can colours in can order, -1 once a can is gone
    std::vector<engine::Ref<engine::GameObject>> m_cansObjects;
    int m_clearType = 0;
    std::vector<std::string> m_cansSprite1, m_cansSprite2;

    void Init(int r, int c, const std::string& specified);
    void SetTypeList(const std::string& specified);
    bool MatchObs(int type) override;
    void SetLevel() override;
};

class GrassObs : public Obstacle {
public:
    engine::Ref<engine::Image> m_texture;
    void Init(int r, int c);
    void SetLevel() override;
};

class TrunkObs : public Obstacle {
public:
    engine::Ref<engine::Image> m_texture;
    void Init(int r, int c);
    void SetLevel() override;
};

class FireworkObs : public Obstacle {
public:
    engine::Ref<engine::GameObject> m_root;
    std::vector<int> m_typeList;                                 // colours of the cans left
    std::vector<engine::Ref<engine::GameObject>> m_cansObjects;  // 8, two per colour
    int m_clearType = 0;
    engine::Ref<engine::SkeletonAnimation> m_bgSpine;
    std::array<bool, 8> m_removeArr{};

    void Init(int r, int c);
    bool MatchObs(int type) override;
    void SetLevel() override;
};

// A variant of the firework box that no level places.
class DynamiteObs : public Obstacle {
public:
    engine::Ref<engine::GameObject> m_root;
    std::vector<int> m_typeList;
    std::vector<engine::Ref<engine::GameObject>> m_cansObjects;
    int m_clearType = 0;

    void Init(int r, int c);
    bool MatchObs(int type) override;
    void SetLevel() override;
};

class ChickHouseObs : public Obstacle {
public:
    engine::Ref<engine::SkeletonAnimation> m_houseAni;
    void Init(int r, int c);
    void SetLevel() override;
};

class LampObs : public Obstacle {
public:
    std::vector<engine::Ref<engine::Image>> m_lampList;  // 6 lamps
    std::vector<std::string> m_lampSps1, m_lampSps2;     // one sprite per colour
    engine::Ref<engine::GameObject> m_bg;
    std::vector<int> m_typeList;  // the colour cycle
    int m_index = 0;

    void Start() override;
    void OnDestroy() override;
    void SetSpecified(const std::string& specified);
    void Init(int r, int c, int type);
    void FindIndex();
    void InitColor();
    bool MatchObs(int type) override;
    void SetLevel() override;
    void LampAction();
    void ChangeColor(const EventPayload& payload);
};

class BasketBallObs : public Obstacle {
public:
    engine::Ref<engine::GameObject> m_windowObj;
    std::vector<engine::Ref<engine::SkeletonAnimation>> m_ballObjs;  // 6 balls

    void Start() override;
    void Init(int r, int c);
    void SetLevel() override;
    engine::Vec2 GetOffSet() const;
};

class PopcornMachine : public Obstacle {
public:
    engine::Ref<engine::SkeletonAnimation> m_houseAni;
    engine::Ref<engine::GameObject> m_liziObj;
    void Init(int r, int c);
    void SetLevel() override;
};

class CactusObs : public Obstacle {
public:
    engine::Ref<engine::GameObject> bg;
    std::vector<engine::Ref<engine::GameObject>> headObjs, flowerObjs;  // one per height 0-3
    int curLevel = 4;
    bool isExtend = false;  // hit during the current move

    void Start() override;
    void OnDestroy() override;
    void Init(int r, int c);
    void SetLevel() override;
    void ExtendCactusAction(const EventPayload& payload);
};

class AlienObs : public Obstacle {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    std::vector<engine::Ref<engine::Image>> boosters;  // 3 icons
    std::vector<std::string> specialSprites;           // 4, one per special shown
    bool isReset = false;                              // hit during the current move

    void Start() override;
    void OnDestroy() override;
    void Init(int r, int c, int type);
    void SetLevel() override;
    void AlienRollbackAction(const EventPayload& payload);
};

class FlowerFruitObs : public Obstacle {
public:
    std::vector<engine::Ref<engine::GameObject>> petalObjs, leafObjs;
    std::string bgSprite2;
    engine::Ref<engine::Image> bg, fruitImage;
    std::vector<std::string> fruitSprites;
    engine::Ref<engine::GameObject> stamenObj;

    void Init(int r, int c);
    void SetLevel() override;
};

namespace board {
// Registers the blocker templates of "element_prefabs" and the blockers' effects; called by
// RegisterBoardAssets.
void RegisterObstacleAssets(engine::AssetBundle& prefabs);
void RegisterBigObstacleAssets(engine::AssetBundle& prefabs);
// The multi-cell blockers' bursts of "effect": "Firework_{1-4}", "LightPiece_{1-5}", "Medcine{1-5}".
void RegisterBigObstacleEffects(engine::AssetBundle& effects);
}  // namespace board
