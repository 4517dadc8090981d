// The level build of everything that is not a piece: small and big blockers, floors, cages and
// macaroon arrows, jam, curtain windows and roofs, and the frames drawn around cupboard and ice
// groups. The level check (board::LevelProblem) refuses files whose lists would reach off the board;
// these steps still guard every cell they write, so a list built in memory cannot break them.
#include <optional>
#include <string>
#include <type_traits>

#include "board/BoardTiles.h"
#include "board/ElementKinds.h"
#include "board/GameControl.h"
#include "board/MapGround.h"
#include "board/Obstacle.h"
#include "board/ObstacleLayout.h"
#include "core/ABManager.h"
#include "engine/Log.h"

using engine::GameObject;
using engine::Vec3;

namespace {

namespace kind = obstacle_kind;

// Copies of templates for one build step. A template that is missing is logged and its objects are
// skipped; the rest of the level is built.
class Furnisher {
public:
    // The bundle is fetched once for each Furnisher and held for its lifetime, so a build step
    // makes one on the stack and uses it for its whole list. A null bundle is accepted here; each
    // later Prefab call then returns null.
    explicit Furnisher(GameControl& gc)
        : gc_(gc), prefabs_(ABManager::Instance().GetBundle("element_prefabs")) {}

    // A copy of the bundle's `asset` at the centre of (r, c) under `parent`, as its component T.
    template <class T>
    T* Prefab(const char* asset, GameObject* parent, int r, int c) {
        // The bundle logs an asset it does not hold.
        GameObject* go = prefabs_ ? prefabs_->Instantiate(asset, parent) : nullptr;
        // Take accepts a null object, so a missing bundle and a missing asset end alike: the
        // caller gets null and skips that entry.
        return Take<T>(go, asset, r, c);
    }
    // A copy of the small-blocker template.
    LittleObstacle* Little(GameObject* parent, int r, int c) {
        // The template is tested before it is called. The flag lives in this Furnisher, so a list
        // with forty boxes and no template logs one error for the step, not forty.
        if (!gc_.m_obstcle) {
            if (!littleReported_)
                engine::Log::Error(
                    "level build: no small-blocker template, boxes, keys and torpedoes left out");
            littleReported_ = true;
            return nullptr;
        }
        return Take<LittleObstacle>(gc_.m_obstcle(parent), "LittleObstacle", r, c);
    }

private:
    // The common end of Prefab and Little: it returns an object that carries a T and sits at its
    // cell, or null with nothing left behind. It enters nothing in the board layers; that stays
    // with the caller, which knows how many cells the object covers.
    template <class T>
    T* Take(GameObject* go, const char* asset, int r, int c) {
        if (!go) return nullptr;
        T* t = go->GetComponent<T>();
        if (!t) {
            engine::Log::Error(std::string("level build: '") + asset + "' is not the object it stands for");
            // The copy already hangs under its parent, so returning without this would leave an
            // object in the scene that no layer refers to.
            engine::Destroy(go);
            return nullptr;
        }
        // This is the default place. Rulers and curtain windows set their own offset from the same
        // point afterwards, so such a correction has to follow the Prefab call.
        go->transform.SetLocalPosition(gc_.GetPoint(r, c));
        return t;
    }

    GameControl& gc_;
    std::shared_ptr<engine::AssetBundle> prefabs_;
    bool littleReported_ = false;
};

// Sets the angle outright and puts x and y to 0, so a second call replaces the first turn and does
// not add to it.
void Turn(engine::Component* art, float degrees) {
    art->transform().SetLocalEulerAngles({0, 0, degrees});
}

// The frame index of (r, c) among the cells of `groups` that hold `type`.
int FrameIndex(const GameControl& gc, const board::Layer<int>& groups, int r, int c, int type) {
    // InBoard comes first because it guards the index. A cell off the board counts as a different
    // group, so a group at the edge gets a closed border there.
    auto same = [&](int x, int y) { return gc.InBoard(x, y) && groups[x][y] == type; };
    // Each neighbour owns one decimal digit, so the sum names the set of joined sides without
    // ambiguity. Joined at r + 1 and c + 1 gives 1 + 10 = 11, at r - 1 and c - 1 gives 1100, on
    // all four sides 1111, and a lone cell 0. The frame resources are named by these digits, so
    // the weights cannot change alone.
    return (same(r + 1, c) ? 1 : 0) + (same(r, c + 1) ? 10 : 0) + (same(r - 1, c) ? 100 : 0) +
           (same(r, c - 1) ? 1000 : 0);
}

// For a cell with exactly two joined sides at a right angle, tells whether the cell between those
// two arms is in the group too, which makes a filled two by two block. Index 11 at (3, 4) has its
// arms at (4, 4) and (3, 5), so (4, 5) is looked at. Every other index has no single inner corner
// and gives false.
bool DiagonalOfGroup(const GameControl& gc, const board::Layer<int>& groups, int r, int c, int type,
                     int index) {
    int x = r, y = c;
    switch (index) {
        case 11:
            x = r + 1, y = c + 1;
            break;
        case 110:
            x = r - 1, y = c + 1;
            break;
        case 1001:
            x = r + 1, y = c - 1;
            break;
        case 1100:
            x = r - 1, y = c - 1;
            break;
        default:
            return false;
    }
    return gc.InBoard(x, y) && groups[x][y] == type;
}

// The same four values that DiagonalOfGroup has cases for; the two lists must stay in step. 101
// and 1010 also have two joined sides, but opposite ones, so they form a straight piece with no
// inner corner.
bool IsLShaped(int index) {
    return index == 11 || index == 110 || index == 1001 || index == 1100;
}

// Restores the leading zeros that the number loses: 0 becomes "0000", 11 becomes "0011", 1100
// stays as it is. The size test keeps the unsigned subtraction from wrapping for a longer number.
std::string FourDigits(int index) {
    std::string s = std::to_string(index);
    return std::string(s.size() < 4 ? 4 - s.size() : 0, '0') + s;
}

// A frame resource under the pieces root at (r, c), drawn below the pieces; null (logged) when the
// resource is missing.
GameObject* PlaceFrame(GameControl& gc, const std::string& path, int r, int c) {
    GameObject* frame = engine::Resources::Instantiate(path, gc.m_elementRoot.Get());
    if (!frame) return nullptr;
    frame->transform.SetLocalPosition(gc.GetPoint(r, c));
    frame->transform.SetLocalScale({0.572f, 0.572f, 0.572f});
    // Puts the frame before all present children of the pieces root, whatever was built earlier.
    // CreateObstacle moves some ice frames back to the end, so this has to be done before the
    // frame is returned.
    frame->transform.SetAsFirstSibling();
    return frame;
}

// The frame's fifth child is its inner-corner piece.
void HideInnerCorner(GameObject* frame) {
    // Fewer than five children means there is no such piece, and the frame is then left as it is.
    // A null frame is accepted.
    if (frame && frame->childCount() > 4) frame->GetChild(4)->SetActive(false);
}

// The blockers whose init takes only their anchor.
template <class T>
Obstacle* Anchored(Furnisher& make, const char* asset, GameObject* parent, int x, int y) {
    // The result is widened to Obstacle so that CreateBigObstacle can enter any of these blockers
    // over its footprint in the same way. Null passes through and leaves the cells untouched.
    T* b = make.Prefab<T>(asset, parent, x, y);
    if (b) b->Init(x, y);
    return b;
}

}  // namespace

// --- frame groups ---

void GameControl::InitCupGroud() {
    // Group number 0 means no group: the second pass of CreateObstacle builds only where the
    // number is above 0. The macaroon tracks are forgotten here as well, and CreateCage looks them
    // up later, so CreateObstacle has to run before CreateCage.
    m_cupGrouds = board::FilledLayer(0);
    m_cupBroad = {};
    m_iceGrouds = board::FilledLayer(0);
    m_iceBroad = {};
    m_macaroonBgs = {};
}

// The answer depends on the neighbours' group numbers, so it holds only once the layer is filled
// for the whole board. The ice functions below follow the same rule on their own layer.
int GameControl::GetCupIndex(int r, int c, int type) const {
    return FrameIndex(*this, m_cupGrouds, r, c, type);
}

int GameControl::GetIceIndex(int r, int c, int type) const {
    return FrameIndex(*this, m_iceGrouds, r, c, type);
}

bool GameControl::HasDiagonal(int r, int c, int type, int index) const {
    return DiagonalOfGroup(*this, m_cupGrouds, r, c, type, index);
}

bool GameControl::HasIceDiagonal(int r, int c, int type, int index) const {
    return DiagonalOfGroup(*this, m_iceGrouds, r, c, type, index);
}

// --- small blockers ---

void GameControl::CreateObstacle(const std::vector<ObjElement>& list) {
    // The groups have to be emptied before the list is read, since the key and torpedo entries
    // below write into them.
    InitCupGroud();
    Furnisher make(*this);
    GameObject* pieces = m_elementRoot.Get();
    GameObject* blockers = m_obstcaleRoot.Get();
    // The only way this step writes Obstacle_Arr. The list loop checks just the anchor, while the
    // far cells of a ruler or the second cell of a missile may lie off the board; those are
    // dropped here. When two entries claim one cell, the later one stands in the layer.
    auto enter = [this](int r, int c, Obstacle* o) {
        if (o && InBoard(r, c)) Obstacle_Arr[r][c] = o;
    };
    // Rulers and steel rulers: only the head entry (level 1) makes one; its length is `specified`.
    auto ruler = [&]<class R>(R* obs, const ObjElement& o) {
        // Takes the template result directly, so a missing ruler template ends here.
        if (!obs) return;
        auto lie = board::RulerLieOf(o.type);
        if (lie) {
            Turn(obs, lie->turn);
            // Replaces the cell centre that Take set, because the turned art needs an offset of
            // its own. An unknown type keeps the centre and the template's angle.
            obs->transform().SetLocalPosition(GetPoint(o.x, o.y) + Vec3{lie->artX, lie->artY, 0});
        }
        // Without a length it is placed but covers no cell.
        auto length = o.specified.empty() ? std::nullopt : board::SpecifiedNumber(o.specified);
        // Text that gives no number, zero and negative lengths all end here, with the ruler
        // visible on the board but absent from Obstacle_Arr.
        if (!length || *length < 1) return;
        const int n = *length;
        obs->SetRulerLenght(o.type, n, o.x, o.y);
        // The test is made at compile time so that the instantiation for RulerObs does not need a
        // SetOtherHead method.
        if constexpr (std::is_same_v<R, SteelRulerObs>)
            if (o.type == 3 || o.type == 4) obs->SetOtherHead();
        if (!lie) return;
        // Every covered cell points to the same object. A head at (2, 5) with length 3 and a step
        // of dr 1, dc 0 fills (2, 5), (3, 5) and (4, 5).
        for (int i = 0; i < n; ++i) enter(o.x + lie->step.dr * i, o.y + lie->step.dc * i, obs);
    };

    // The first of two passes. Most kinds are built at once, but keys and torpedoes only leave a
    // group number, because the frame of a cell depends on neighbours that may come later in the
    // list.
    for (const ObjElement& o : list) {
        const int x = o.x, y = o.y;
        if (!InBoard(x, y)) continue;
        switch (o.kind) {
            case kind::Box:
                if (o.type == 1) {
                    if (auto* box = make.Little(pieces, x, y)) {
                        box->InitBox(o.level);
                        enter(x, y, box);
                    }
                } else if (o.type >= 2 && o.type <= 6) {
                    if (auto* box = make.Little(pieces, x, y)) {
                        // File types 2 to 6 become colours 1 to 5, so type 3 makes a box of colour
                        // 2. Type 1 is the box without a colour above, and other types make
                        // nothing.
                        box->InitColorBox(o.type - 1, o.level);
                        enter(x, y, box);
                    }
                }
                break;
            case kind::Toaster:
                // Type 2 is a cookie box from its own template under the blockers root; any other
                // type is a toaster made from the small-blocker template.
                if (o.type == 2) {
                    if (auto* cookie = make.Prefab<CookieBox>("CookieBox", blockers, x, y)) {
                        cookie->InitCookieBox(x, y);
                        enter(x, y, cookie);
                    }
                } else if (auto* toaster = make.Little(pieces, x, y)) {
                    toaster->InitToaster();
                    enter(x, y, toaster);
                }
                break;
            case kind::Stone:
                if (auto* stone = make.Little(pieces, x, y)) {
                    stone->InitStone(o.level);
                    enter(x, y, stone);
                }
                break;
            case kind::Ruler:
                if (o.level == 1) ruler(make.Prefab<RulerObs>("Ruler", pieces, x, y), o);
                break;
            case kind::SteelRuler:
                if (o.level == 1) ruler(make.Prefab<SteelRulerObs>("SteelRuler", pieces, x, y), o);
                break;
            case kind::Magic:
                if (auto* magic = make.Prefab<MagicBox>("MagicBox", pieces, x, y)) {
                    magic->InitMagic(x, y);
                    enter(x, y, magic);
                }
                break;
            case kind::CupKey:
                // Only the group is recorded; the key is made in the second pass. A type of 0 or
                // below therefore leaves the cell without a key or frame.
                m_cupGrouds[x][y] = o.type;
                break;
            case kind::IceTorpedo:
                m_iceGrouds[x][y] = o.type;
                break;
            case kind::Missile:
                if (auto* missile = make.Prefab<MissileObs>("MissileObs", pieces, x, y)) {
                    missile->Init(x, y, o.type);
                    // Without a count it is never sent a piece and never fires.
                    auto count = o.specified.empty() ? std::nullopt : board::SpecifiedNumber(o.specified);
                    // A count of 0 is accepted and still sets the direction; a negative one is
                    // treated like a missing one.
                    if (count && *count >= 0) {
                        missile->SetDirection(o.level, *count);
                        // Added to the total, not assigned: several missiles may contribute, and
                        // CreateJamBg adds its curtain windows to the same number.
                        if (o.type == 5) m_jumpTargetNum += *count;
                    }
                    enter(x, y, missile);
                    // Listed once for each missile, although Obstacle_Arr may hold it in two
                    // cells, so a walk over this list meets no missile twice.
                    m_missileList.emplace_back(missile);
                    // The level decides the lie: the second cell and the turn of the art. A level
                    // without a lie leaves the missile unturned, covering its anchor alone.
                    if (auto lie = board::MissileLieOf(o.level)) {
                        enter(x + lie->second.dr, y + lie->second.dc, missile);
                        Turn(missile, lie->turn);
                    }
                }
                break;
            case kind::Carrot:
                if (auto* pot = make.Prefab<CarrotPot>("CarrotPot", pieces, x, y)) {
                    pot->Init(x, y);
                    enter(x, y, pot);
                }
                break;
            case kind::Flower:
                if (auto* bed = make.Prefab<FlowerBed>("FlowerBed", blockers, x, y)) {
                    bed->Init(x, y);
                    enter(x, y, bed);
                }
                break;
            case kind::Coffee:
                if (auto* coffee = make.Prefab<CoffeeMachine>("CoffeeMachine", blockers, x, y)) {
                    coffee->Init(x, y);
                    enter(x, y, coffee);
                }
                break;
            case kind::BubbleGun:
                if (auto* gun = make.Prefab<BubbleGunObs>("BubbleGun", blockers, x, y)) {
                    gun->Init(x, y, o.type, o.level);
                    enter(x, y, gun);
                }
                break;
            case kind::Macaroon:
                // The track and the macaroon on it are separate objects, and either is made even
                // if the other's template is missing. The track stays out of Obstacle_Arr and is
                // kept in m_macaroonBgs, where CreateCage finds it to set its direction.
                if (auto* track = make.Prefab<MacaroonBg>("MacaroonBg", pieces, x, y)) {
                    track->Init(o.type, o.level);
                    m_macaroonBgs[x][y] = track->gameObject();
                }
                if (auto* macaroon = make.Prefab<MacaroonObs>("MacaroonObs", blockers, x, y)) {
                    macaroon->Init(x, y);
                    enter(x, y, macaroon);
                }
                break;
            default:  // popcorn bags come out of machines, never from a file
                break;
        }
    }

    // The frames of the groups, and a key or a torpedo in each of their cells.
    for (int r = 0; r < m_row_InMap; ++r)
        for (int c = 0; c < m_col_InMap; ++c) {
            // All group numbers are known by now, so neighbours can be compared. Cup comes before
            // ice: in a cell that belongs to both, the torpedo is entered last and is the one
            // Obstacle_Arr keeps.
            if (int g = m_cupGrouds[r][c]; g > 0) {
                int index = GetCupIndex(r, c, g);
                // A cell joined to its group at r + 1 and c + 1 has index 11 and asks for
                // "matches/cup/cupboard_0011".
                if (GameObject* frame =
                        PlaceFrame(*this, "matches/cup/cupboard_" + FourDigits(index), r, c)) {
                    m_cupBroad[r][c] = frame;
                    // In a filled two by two block the corner between the arms is covered by the
                    // group itself, so the inner-corner piece is switched off. In a true L it
                    // stays.
                    if (IsLShaped(index) && HasDiagonal(r, c, g, index)) HideInnerCorner(frame);
                }
                // Made whether or not the frame was found, so missing art does not take the
                // blocker away.
                if (auto* key = make.Little(pieces, r, c)) {
                    key->InitCup(r, c, g);
                    enter(r, c, key);
                }
            }
            if (int g = m_iceGrouds[r][c]; g > 0) {
                int index = GetIceIndex(r, c, g);
                if (GameObject* frame =
                        PlaceFrame(*this, "matches/ice/ice_broad_" + FourDigits(index), r, c)) {
                    m_iceBroad[r][c] = frame;
                    if (IsLShaped(index)) {
                        // An L with an open corner keeps its inner-corner piece and is moved
                        // behind the present children of the pieces root in sibling order, undoing
                        // the first place PlaceFrame gave it. Cup frames have no such step.
                        if (HasIceDiagonal(r, c, g, index))
                            HideInnerCorner(frame);
                        else
                            frame->transform.SetAsLastSibling();
                    }
                }
                if (auto* torpedo = make.Little(blockers, r, c)) {
                    torpedo->InitIcetorpedo(r, c, g);
                    enter(r, c, torpedo);
                }
            }
        }
}

// --- multi-cell blockers ---

void GameControl::CreateBigObstacle(const std::vector<ObjElement>& list) {
    Furnisher make(*this);
    GameObject* pieces = m_elementRoot.Get();
    GameObject* blockers = m_obstcaleRoot.Get();
    int ducks = 0;
    for (const ObjElement& o : list) {
        const int x = o.x, y = o.y;
        const board::Footprint fp = board::FootprintOf(o.kind);
        // A footprint of width 0 marks a kind this step does not place. It is dropped before the
        // switch, so no template is copied for it.
        if (!InBoard(x, y) || fp.w == 0) continue;
        // Set only for blockers that belong in Obstacle_Arr. It stays null for a missing template
        // and for the jelly duck, which fills its own cells in Element_Arr.
        Obstacle* placed = nullptr;
        switch (o.kind) {
            case kind::BookCabinet:
                placed = Anchored<BookCabinetObs>(make, "book_cabinet", pieces, x, y);
                break;
            case kind::Refrigerator:
                if (auto* b = make.Prefab<RefrigeratorObs>("refrigerator", pieces, x, y)) {
                    b->Init(x, y, o.specified);
                    placed = b;
                }
                break;
            case kind::GrassTuft:
                placed = Anchored<GrassObs>(make, "caopi", pieces, x, y);
                break;
            case kind::Trunk:
                placed = Anchored<TrunkObs>(make, "trunk", pieces, x, y);
                break;
            case kind::Firework:
                placed = Anchored<FireworkObs>(make, "FireworkObs", blockers, x, y);
                break;
            case kind::ChickHouse:
                // The goal is lowered inside this test, so a house whose template is missing takes
                // nothing off it.
                if (auto* b = make.Prefab<ChickHouseObs>("chick_house", pieces, x, y)) {
                    b->Init(x, y);
                    placed = b;
                    // Each house brings out three chicks of the goal itself.
                    m_remainNutNums -= 3;
                }
                break;
            case kind::Lamp:
                if (auto* b = make.Prefab<LampObs>("LampObs", pieces, x, y)) {
                    // A lamp entry without text gets all four digits as its default.
                    b->SetSpecified(o.specified.empty() ? "1234" : o.specified);
                    b->Init(x, y, o.type);
                    placed = b;
                }
                break;
            case kind::BasketBall:
                placed = Anchored<BasketBallObs>(make, "basketball", blockers, x, y);
                break;
            case kind::PopcornMachine:
                placed = Anchored<PopcornMachine>(make, "PopcornMachine", blockers, x, y);
                break;
            case kind::Cactus:
                placed = Anchored<CactusObs>(make, "CactusObs", blockers, x, y);
                break;
            case kind::JellyDuck:
                // A piece of the piece layer, numbered by the ducks before it.
                if (auto* duck = make.Prefab<JellyDuck>("JellyDuck", blockers, x, y)) {
                    // The number is taken only when the duck was made, so the ducks on the board
                    // are numbered 0, 1, 2 without gaps even if a copy failed.
                    duck->Init(x, y, ducks++);
                    for (int r = x; r < x + fp.w; ++r)
                        for (int c = y - fp.h + 1; c <= y; ++c)
                            if (InBoard(r, c)) Element_Arr[r][c] = duck;
                }
                break;
            case kind::Alien:
                if (auto* b = make.Prefab<AlienObs>("AlienObs", blockers, x, y)) {
                    b->Init(x, y, o.type);
                    placed = b;
                }
                break;
            case kind::FlowerFruit:
                placed = Anchored<FlowerFruitObs>(make, "FlowerFruit", pieces, x, y);
                break;
            default:
                break;
        }
        if (!placed) continue;
        // The anchor has the lowest r and the highest c of the footprint. With w 2 and h 2 at (3,
        // 5) the cells are r 3 to 4 and c 4 to 5, all pointing to one object. Only the anchor was
        // checked before, so each cell is tested here.
        for (int r = x; r < x + fp.w; ++r)
            for (int c = y - fp.h + 1; c <= y; ++c)
                if (InBoard(r, c)) Obstacle_Arr[r][c] = placed;
    }
}

// --- floors ---

void GameControl::CreateFloor(const std::vector<ObjElement>& list) {
    bool spreading = false;
    bool reported = false;
    // Makes and places one floor and enters it in Floor_Arr, leaving the caller to choose its
    // init. Null means that nothing was entered. A missing template is logged once for the list.
    auto floor = [&](int x, int y) -> Floor* {
        if (!m_floor) {
            if (!reported) engine::Log::Error("level build: no floor template, floors left out");
            reported = true;
            return nullptr;
        }
        GameObject* go = m_floor(m_floorRoot.Get());
        Floor* f = go ? go->GetComponent<Floor>() : nullptr;
        if (!f) {
            if (go) engine::Destroy(go);
            return nullptr;
        }
        go->transform.SetLocalPosition(GetPoint(x, y));
        Floor_Arr[x][y] = f;
        return f;
    };
    for (const ObjElement& o : list) {
        const int x = o.x, y = o.y;
        if (!InBoard(x, y)) continue;
        switch (o.kind) {
            case 0:
                if (Floor* f = floor(x, y)) f->InitGrass(o.level);
                break;
            case 1:
                // This kind makes no Floor object. The cell is only flagged, and MatchItem reads
                // GrassBg_Arr to spread grass along a match.
                GrassBg_Arr[x][y] = true;
                GrassSp_Arr[x][y] = true;
                spreading = true;
                break;
            case 2:
                if (Floor* f = floor(x, y)) f->InitFloor(2);
                break;
            default:
                break;
        }
    }
    // Done once after the loop, because the ground is given the whole layer. Without a ground
    // object the flags still stand, so grass spreads in matches even though this step shows none.
    if (spreading && m_grassGround) {
        m_grassGround->gameObject()->SetActive(true);
        m_grassGround->InitGrassData(m_row_InMap, m_col_InMap);
        m_grassGround->JihuoBorad(m_row_InMap, m_col_InMap, GrassBg_Arr);
    }
}

// --- cages and macaroon arrows ---

void GameControl::CreateCage(const std::vector<ObjElement>& list) {
    Furnisher make(*this);
    for (const ObjElement& o : list) {
        const int x = o.x, y = o.y;
        if (!InBoard(x, y)) continue;
        // Kind 0 is a cage, which has a layer of its own beside the piece or blocker in the cell.
        // Kind 1 makes nothing: it turns the track that CreateObstacle laid there, and is ignored
        // where there is none.
        if (o.kind == 0) {
            if (Cage* cage = make.Prefab<Cage>("Cage", m_obstcaleRoot.Get(), x, y)) {
                cage->Init(o.level);
                Cage_Arr[x][y] = cage;
            }
        } else if (o.kind == 1) {
            if (GameObject* track = m_macaroonBgs[x][y].Get())
                if (auto* bg = track->GetComponent<MacaroonBg>()) bg->SetDirection(o.level);
        }
    }
}

// --- jam, curtain windows and roofs ---

void GameControl::CreateJamBg(const std::vector<ObjElement>& list) {
    // Only the window lists start afresh here; the jam, window and roof layers are written just
    // where the list has an entry.
    m_windowSortList.clear();
    m_windowList.clear();
    Furnisher make(*this);
    bool jam = false, roof = false;
    for (const ObjElement& o : list) {
        const int x = o.x, y = o.y;
        if (!InBoard(x, y)) continue;
        switch (o.kind) {
            case 0:
                JamBg_Arr[x][y] = true;
                jam = true;
                break;
            case 1: {
                // Each cell of a window carries its id, but one curtain serves them all. Three
                // entries of level 2, the first with text, mark three cells and hang one curtain
                // at the first. An entry without text only marks its cell.
                Window_Arr[x][y] = o.level;
                if (o.specified.empty() || m_windowSortList.count(o.level)) break;
                // The curtain hangs from the cell's top-left corner.
                if (auto* window = make.Prefab<CurtainWindow>("CurtainRoot", m_obstcaleRoot.Get(), x, y)) {
                    // Replaces the centre set by Take, so it must come after Prefab.
                    window->transform().SetLocalPosition(GetPoint(x, y) + Vec3{-40, 40, 0});
                    window->Init(o.specified);
                    // Stored only on success, so after a failed copy the next entry of this id
                    // that has text tries again.
                    m_windowSortList[o.level] = window;
                    if (window->m_targetType == 4) m_jumpTargetNum += window->m_num;
                }
                break;
            }
            case 2:
                Roof_Arr[x][y] = true;
                roof = true;
                break;
            default:
                break;
        }
    }
    // Waits for the whole list, since the shape of a roof piece depends on neighbours that may be
    // entered later.
    if (roof) InitRoofItems();
    // Windows of ids 10 and up are kept aside and never open.
    for (auto& [id, window] : m_windowSortList)
        if (id >= 1 && id <= 9) m_windowList[id] = window;
    // Like the grass ground: shown once from the finished layer. The jam flags block matches
    // whether or not there is a ground to draw them.
    if (jam && m_jamGround) {
        m_jamGround->gameObject()->SetActive(true);
        m_jamGround->InitGrassData(m_row_InMap, m_col_InMap);
        m_jamGround->JihuoBorad(m_row_InMap, m_col_InMap, JamBg_Arr);
    }
}

void GameControl::InitRoofItems() {
    Furnisher make(*this);
    // Off the board counts as no roof, so pieces at the edge are told that side is open.
    auto isRoof = [this](int r, int c) { return InBoard(r, c) && Roof_Arr[r][c]; };
    for (int c = 0; c < m_col_InMap; ++c)
        for (int r = 0; r < m_row_InMap; ++r) {
            if (!Roof_Arr[r][c]) continue;
            auto* item = make.Prefab<RoofItem>("RoofItem", m_obstcaleRoot.Get(), r, c);
            if (!item) continue;
            // Four flags of the same type, so the compiler will not notice a swap: the order is c
            // + 1, c - 1, r + 1, r - 1. A roof cell whose only roof neighbour is at r + 1 passes
            // false, false, true, false.
            item->Init(isRoof(r, c + 1), isRoof(r, c - 1), isRoof(r + 1, c), isRoof(r - 1, c));
            m_roofObjs[r][c] = item->gameObject();
        }
}
