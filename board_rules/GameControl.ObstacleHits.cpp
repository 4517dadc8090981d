// What one hit does to a blocker of the blocker layer: the pass that applies the pending hits of a
// clear pass, the single-cell and multi-cell blockers' hits with their goals, bursts and sounds, and
// the cupboard and ice groups that open when their last key or one torpedo goes.
//
// A pending hit is ObsStatus_Arr = 3 and carries no source: which colours or effects may hit a
// blocker was decided when the mark was set. Every handler that finds a blocker sets the mark of the
// hit cell back to 1; the multi-cell blockers that take one hit per pass set back their whole block.
#include <string>

#include "board/GameControl.h"
#include "board/Obstacle.h"
#include "board/ObstacleLayout.h"
#include "core/AudioManger.h"
#include "engine/Tween.h"

using engine::GameObject;
using engine::Vec3;

namespace {

namespace kind = obstacle_kind;

constexpr float kCoffeeCredit = 0.6f;  // the cup is poured before its goal counts
constexpr float kIceStep = 0.02f;      // from one flooded torpedo to the next
constexpr float kIceShrink = 0.06f;

// The blocker in a cell, null when there is none or it is on its way out.
Obstacle* ObstacleIn(const GameControl& gc, int r, int c) {
    if (!gc.InBoard(r, c)) return nullptr;
    Obstacle* o = gc.Obstacle_Arr[r][c].Get();
    return o && !o->IsDestroying() && !o->gameObject()->IsDestroying() ? o : nullptr;
}

void Sound(const char* name) {
    AudioManger::getInstance().PlaySoundAndHit(name);
}

// Scales `go` to 0 over `seconds`, then destroys it; at once without a time.
void ShrinkAway(GameObject* go, float seconds) {
    if (!go) return;
    if (seconds <= 0) {
        engine::Destroy(go);
        return;
    }
    engine::Ref<GameObject> gone = go;
    engine::DOScale(go, 0.0f, seconds).OnComplete([gone] {
        if (gone) engine::Destroy(gone.Get());
    });
}

// The blocker leaves the board: every cell that holds it is emptied at once, and its object shrinks
// away over `shrink` seconds (at once without).
void Remove(GameControl& gc, Obstacle* o, float shrink = 0) {
    for (int r = 0; r < gc.Row_InMap(); ++r)
        for (int c = 0; c < gc.Col_InMap(); ++c)
            if (gc.Obstacle_Arr[r][c].Get() == o) gc.Obstacle_Arr[r][c] = nullptr;
    ShrinkAway(o->gameObject(), shrink);
}

// Sets back the pending marks of the block a multi-cell blocker covers, so that a blast over several
// of its cells counts once.
void ResetBlock(GameControl& gc, const Obstacle& o) {
    const board::Footprint fp = board::FootprintOf(o.m_kind);
    for (int r = o.m_row; r < o.m_row + fp.w; ++r)
        for (int c = o.m_col - fp.h + 1; c <= o.m_col; ++c)
            if (gc.InBoard(r, c) && gc.Obstacle_Arr[r][c].Get() == &o) gc.ObsStatus_Arr[r][c] = 1;
}

template <class T>
T* As(Obstacle* o) {
    return dynamic_cast<T*>(o);
}

}  // namespace

// --- the pending hits of a clear pass ---

void GameControl::DoObstacle() {
    bool jamWent = false;
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r) {
            if (ObsStatus_Arr[r][c] != 3) continue;
            if (JamBg_Arr[r][c]) {
                ClearJamBg(r, c);
                jamWent = true;
            } else if (Roof_Arr[r][c]) {
                ClearRoofItem(r, c);
            } else if (Obstacle* o = ObstacleIn(*this, r, c)) {
                if (o->m_bigObj)
                    ClearBigObstacle(r, c);
                else
                    ClearObstacle(r, c);
            } else {
                // What was marked has gone already, taken by an earlier cell of this pass.
                ObsStatus_Arr[r][c] = 1;
            }
        }
    if (jamWent) JihuoBorad();
}

// --- single-cell blockers ---

void GameControl::ClearObstacle(int r, int c) {
    Obstacle* o = ObstacleIn(*this, r, c);
    if (!o) return;
    if (o->m_bigObj) {
        // A single-cell clear that reached a multi-cell blocker (a tool's, a landing's).
        ClearBigObstacle(r, c);
        return;
    }
    switch (o->m_kind) {
        case kind::Box: {
            o->m_level--;
            Sound("match_wood");
            if (o->m_level > 0) {
                if (auto* box = As<LittleObstacle>(o)) box->DoBox();
                ObstacleAction1(r, c, o->m_type);
            } else {
                CollectTarget(r, c, o->m_type == 0 ? 6 : 19, 0);
                Remove(*this, o, 0.1f);
                ObstacleAction2(r, c, o->m_type);
            }
            break;
        }
        case kind::Toaster:
            // Never lowered: every hit credits until the goal is done and the toaster closes.
            if (o->m_closing) break;
            if (o->m_type == 2) {
                o->SetLevel();
                CollectTarget(r, c, 33, 0);
                Sound("candypot");
            } else {
                CollectTarget(r, c, 9, 0);
                Sound("match_toaster");
            }
            break;
        case kind::Stone:
            o->m_level--;
            StoneAction(r, c);
            if (o->m_level > 0) {
                if (auto* stone = As<LittleObstacle>(o)) stone->InitStone(o->m_level);
            } else {
                CollectTarget(r, c, 12, 0);
                Remove(*this, o, 0.1f);
            }
            break;
        case kind::Ruler:
        case kind::SteelRuler: {
            // A ruler takes one hit a pass, marked by its own flag, and none while it retracts.
            const bool steel = o->m_kind == kind::SteelRuler;
            auto* ruler = As<RulerObs>(o);
            auto* steelRuler = As<SteelRulerObs>(o);
            const bool retracting =
                (ruler && ruler->m_doingRuler) || (steelRuler && steelRuler->m_doingRuler);
            const bool taken = o->m_matching && !retracting;
            o->m_matching = false;
            if (!taken) break;
            o->m_level--;
            Sound("ruler");
            const int L = o->m_level;
            if (L >= 2) {
                if (steel) {
                    if (steelRuler) steelRuler->DoRuler();
                    SteelRulerAction(o->m_row, o->m_col);
                } else {
                    RulerAction1(o->m_row, o->m_col);
                    if (ruler) ruler->DoRuler();
                }
                // The cell its shortened body no longer covers.
                if (auto lie = board::RulerLieOf(o->m_type)) {
                    const int fr = o->m_row + lie->step.dr * L, fc = o->m_col + lie->step.dc * L;
                    if (InBoard(fr, fc) && Obstacle_Arr[fr][fc].Get() == o) Obstacle_Arr[fr][fc] = nullptr;
                }
            } else {
                if (steel)
                    SteelRulerAction2(r, c);
                else
                    RulerAction2(r, c);
                CollectTarget(r, c, steel ? 32 : 20, 0);
                Remove(*this, o, 0.05f);
            }
            break;
        }
        case kind::Magic:
        case kind::Carrot:
        case kind::Flower:
            // Throwers count down to a throw and start again at 3, until they shut.
            if (o->m_closing) break;
            o->m_level--;
            Sound("jump_element");
            o->SetLevel();
            if (o->m_level <= 0) {
                o->m_level = 3;
                if (o->m_kind == kind::Magic)
                    StartCoroutine(JumpElement(r, c));
                else if (o->m_kind == kind::Carrot)
                    StartCoroutine(JumpCarrot(r, c));
                else
                    StartCoroutine(JumpGrass(r, c));
            }
            break;
        case kind::CupKey: {
            o->m_level--;
            Sound("match_key");
            if (o->m_level > 0) break;
            const int group = o->m_type;
            CollectTarget(r, c, 25, 0);
            Remove(*this, o, 0.1f);
            // The key's place stays closed until its whole cupboard opens.
            ChessBoard_Arr[r][c] = __Not_Fill_Create_;
            ClearCupBroad(r, c, group);
            break;
        }
        case kind::IceTorpedo:
            o->m_level--;
            if (o->m_level > 0) {
                Sound("soil_state_1");
                IceAction(r, c);
                if (auto* torpedo = As<LittleObstacle>(o)) torpedo->DoIcetorpedo();
            } else {
                Sound("soil_destroy");
                // The flood takes it at once, with the rest of its group.
                ClearIceBroad(r, c, o->m_type, 0);
                // A torpedo outside any ice group of its own still goes, and counts.
                if (ObstacleIn(*this, r, c) == o) {
                    CollectTarget(r, c, 29, 0);
                    Remove(*this, o, 0.1f);
                }
            }
            break;
        case kind::Missile:
            break;
        case kind::Popcorn: {
            if (o->m_type == 3) {
                o->m_level--;
                if (o->m_level > 0) break;
                o->SetLevel();
                Remove(*this, o);
                CollectTarget(r, c, 40, 0);
                break;
            }
            // A bag over two cells takes one hit a pass.
            const bool upright = o->m_type == 1;
            const int r2 = upright ? o->m_row : o->m_row + 1, c2 = upright ? o->m_col - 1 : o->m_col;
            o->m_level--;
            o->SetLevel();
            if (InBoard(o->m_row, o->m_col)) ObsStatus_Arr[o->m_row][o->m_col] = 1;
            if (InBoard(r2, c2)) ObsStatus_Arr[r2][c2] = 1;
            if (o->m_level > 0) break;
            const int ar = o->m_row, ac = o->m_col;
            Remove(*this, o);
            PorconMatchineAction(GetPoint(ar, ac) + (upright ? Vec3{0, -40, 0} : Vec3{40, 0, 0}));
            StartCoroutine(JumpPopcornItem(ar, ac));
            break;
        }
        case kind::Coffee: {
            // Never lowered; the goal counts once the cup is poured, and the board waits for it as it
            // waits for a flight, so the level cannot end while the credit is on its way.
            if (o->m_closing) break;
            o->SetLevel();
            After(kCoffeeCredit, BoardPhase::Landing, Hold(HoldReason::Flight), [this, r, c] {
                CollectTarget(r, c, 41, 0);
                FlightLanded();
            });
            break;
        }
        case kind::BubbleGun:
            // Only a head moves, one step a hit; its heading is its level and stays.
            if (o->m_type == 1 && !o->m_closing) BubbleGunMoveNext(r, c);
            break;
        case kind::Macaroon:
            if (o->m_level < 1) break;
            o->m_level--;
            Sound("match_key");
            if (o->m_level > 0) {
                o->SetLevel();
                break;
            }
            CollectTarget(r, c, 52, 0);
            Remove(*this, o);
            // Its place stays closed for the rest of the level.
            ChessBoard_Arr[r][c] = __Not_Fill_Create_;
            break;
        default:
            break;
    }
    ObsStatus_Arr[r][c] = 1;
}

// --- multi-cell blockers ---

void GameControl::ClearBigObstacle(int r, int c) {
    Obstacle* o = ObstacleIn(*this, r, c);
    if (!o || !o->m_bigObj) {
        if (o) ClearObstacle(r, c);
        if (InBoard(r, c)) ObsStatus_Arr[r][c] = 1;
        return;
    }
    const int ar = o->m_row, ac = o->m_col;
    const Vec3 anchor = GetPoint(ar, ac);
    const Vec3 centre2 = anchor + Vec3{40, -40, 0};  // of a 2 x 2 block
    const Vec3 centre3 = GetPoint(ar + 1, ac - 1);   // of a 3 x 3 block
    switch (o->m_kind) {
        case kind::BookCabinet:
            // Every marked cell counts: a blast over the whole case takes four books.
            o->m_level--;
            Sound("match_bookshelf");
            if (o->m_level >= 2) {
                if (o->m_level == 11) {
                    BookShelfAction1(r, c);
                } else {
                    CollectTarget(r, c, 8, 0);
                    BookShelfAction2(r, c);
                }
                o->SetLevel();
            } else {
                CollectTarget(r, c, 8, 0);
                Remove(*this, o);
                BookShelfAction3(ar, ac);
            }
            break;
        case kind::Refrigerator:
            // SetLevel takes the can of the colour that hit it (m_clearType, set with the mark).
            ResetBlock(*this, *o);
            o->m_level--;
            Sound("colorpot");
            o->SetLevel();
            CollectTarget(r, c, 11, 0);
            if (o->m_level <= 0) {
                MedcineDoneAction(anchor);
                Remove(*this, o);
            }
            break;
        case kind::GrassTuft:
            ResetBlock(*this, *o);
            o->m_level--;
            Sound("match_bookshelf");
            if (o->m_level > 0) {
                if (o->m_level == 4)
                    GrassAction1(anchor);
                else
                    GrassAction2(anchor);
                o->SetLevel();
            } else {
                GrassAction3(anchor);
                Remove(*this, o);
                CreateGrassBg(ar, ac);
                UpdateGrassBgTarget();
                CollectTarget(r, c, 13, 0);
            }
            break;
        case kind::Trunk:
            ResetBlock(*this, *o);
            o->m_level--;
            Sound("match_bookshelf");
            if (o->m_level > 0) {
                if (o->m_level >= 3)
                    TrunkAction2(r, c);
                else
                    TrunkAction3(r, c);
                o->SetLevel();
            } else {
                CollectTarget(r, c, 15, 0);
                Remove(*this, o, 0.1f);
                TrunkAction3(r, c);
            }
            break;
        case kind::Firework:
            // A can of the colour that hit it goes each hit (m_clearType); the last one sets off the
            // blast, which takes the box away.
            ResetBlock(*this, *o);
            o->m_level--;
            Sound("fireword1");
            o->SetLevel();
            CollectTarget(r, c, 24, 0);
            if (o->m_level <= 0) {
                for (int x = 0; x < Row_InMap(); ++x)
                    for (int y = 0; y < Col_InMap(); ++y)
                        if (Obstacle_Arr[x][y].Get() == o) Obstacle_Arr[x][y] = nullptr;
                StartCoroutine(DoDynamiteBomb(engine::Ref<GameObject>(o->gameObject())));
            }
            break;
        case kind::ChickHouse:
            ResetBlock(*this, *o);
            o->m_level--;
            Sound("match_bookshelf");
            if (o->m_level > 0) {
                o->SetLevel();
                if (o->m_level == 4)
                    ChickHouseAction1(ar, ac);
                else if (o->m_level == 3)
                    ChickHouseAction2(ar, ac);
                else
                    ChickEggAction(ar, ac);
            } else {
                CollectTarget(r, c, 26, 0);
                ChickHouseAction2(ar, ac);
                Remove(*this, o, 0.1f);
                StartCoroutine(JumpChick(ar, ac));
            }
            break;
        case kind::Lamp:
            ResetBlock(*this, *o);
            o->m_level--;
            o->SetLevel();
            CollectTarget(r, c, 30, 0);
            if (o->m_level <= 0) {
                Remove(*this, o);
                LampFrameAction(ar + 1, ac - 1);
            }
            break;
        case kind::BasketBall: {
            ResetBlock(*this, *o);
            o->m_matching = false;
            o->m_level--;
            Sound("match_bookshelf");
            auto* stand = As<BasketBallObs>(o);
            const Vec3 jump = anchor + (stand ? Vec3{stand->GetOffSet().x, stand->GetOffSet().y, 0} : Vec3{});
            if (o->m_level > 0) {
                // The first hit opens the stand; each later one sends a ball.
                if (o->m_level == 6) {
                    BasketBallAction1(anchor + Vec3{40, 40, 0});
                } else {
                    CollectTarget(r, c, 37, 0);
                    BallJumpAction(jump);
                }
                o->SetLevel();
            } else {
                CollectTarget(r, c, 37, 0);
                Remove(*this, o);
                BasketBallAction2(anchor + Vec3{40, 40, 0});
                BallJumpAction(jump);
            }
            break;
        }
        case kind::PopcornMachine:
            ResetBlock(*this, *o);
            o->m_level--;
            o->SetLevel();
            if (o->m_level <= 0) {
                Remove(*this, o);
                PorconMatchineAction(centre2);
                StartCoroutine(DoPopcornMachine(ar, ac));
            }
            break;
        case kind::Cactus: {
            ResetBlock(*this, *o);
            o->m_level--;
            Sound("Cactus1");
            o->SetLevel();
            // Hit this move: it does not grow back when the move ends.
            if (auto* cactus = As<CactusObs>(o)) cactus->isExtend = true;
            GrassAction0(ar, ac);
            CollectTarget(r, c, 44, 0);
            if (o->m_level <= 0) {
                Remove(*this, o);
                CactusAction(ar, ac);
            }
            break;
        }
        case kind::Alien: {
            if (o->m_closing) break;
            ResetBlock(*this, *o);
            o->m_level--;
            o->SetLevel();
            // Hit this move: it does not close again when the move ends.
            if (auto* alien = As<AlienObs>(o)) alien->isReset = true;
            if (o->m_level <= 0) {
                o->m_closing = true;
                StartCoroutine(AlienBoomAction(ar, ac, engine::Ref<Obstacle>(o)));
            }
            break;
        }
        case kind::FlowerFruit:
            // While it is in flower every marked cell counts; the hit that brings it below 5 takes
            // the rest of the pass's marks with it.
            o->m_level--;
            if (o->m_level < 5) ResetBlock(*this, *o);
            o->SetLevel();
            if (o->m_level > 0) {
                if (o->m_level >= 5)
                    PetalPieceAction(centre3);
                else
                    LeafPieceAction(centre3);
            } else {
                LeafPieceAction(centre3);
                ApplePieceAction(centre3);
                Remove(*this, o);
                CollectTarget(r, c, 48, 0);
            }
            break;
        default:
            break;
    }
    ObsStatus_Arr[r][c] = 1;
}

// --- groups that open as one ---

void GameControl::ClearCupBroad(int, int, int type) {
    if (type <= 0) return;
    bool any = false;
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c) {
            if (m_cupGrouds[r][c] != type) continue;
            if (ObstacleIn(*this, r, c)) return;  // a key is left
            any = true;
        }
    if (!any) return;
    AudioManger::getInstance().PlaySound("obs_explode1");
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c) {
            if (m_cupGrouds[r][c] != type) continue;
            // Opened once: the group is no more.
            m_cupGrouds[r][c] = 0;
            if (GameObject* frame = m_cupBroad[r][c].Get()) {
                KeyFrameAction(r, c);
                m_cupBroad[r][c] = nullptr;
                engine::Destroy(frame);
            }
            ChessBoard_Arr[r][c] = 0;
        }
}

void GameControl::ClearIceBroad(int r, int c, int type, float tt) {
    // The group number goes on entry, so no cell is flooded twice.
    if (!InBoard(r, c) || type <= 0 || m_iceGrouds[r][c] != type) return;
    m_iceGrouds[r][c] = 0;
    auto flood = [this, r, c] {
        if (Obstacle* o = ObstacleIn(*this, r, c)) {
            Obstacle_Arr[r][c] = nullptr;
            ShrinkAway(o->gameObject(), kIceShrink);
            CollectTarget(r, c, 29, 0);
        }
        IceAction(r, c);
        IceAction2(r, c);
        if (GameObject* tile = m_iceBroad[r][c].Get()) {
            m_iceBroad[r][c] = nullptr;
            ShrinkAway(tile, kIceShrink);
        }
        ChessBoard_Arr[r][c] = 0;
    };
    if (tt <= 0) {
        flood();
    } else {
        // The refill waits for the last cell of a long walk, as it waits for a flight.
        After(tt, BoardPhase::Landing, Hold(HoldReason::Flight), [this, flood] {
            flood();
            FlightLanded();
        });
    }
    const int next[4][2] = {{r + 1, c}, {r - 1, c}, {r, c - 1}, {r, c + 1}};
    for (const auto& n : next) {
        Obstacle* o = ObstacleIn(*this, n[0], n[1]);
        if (o && !o->m_bigObj && o->m_kind == kind::IceTorpedo && m_iceGrouds[n[0]][n[1]] == type)
            ClearIceBroad(n[0], n[1], type, tt + kIceStep);
    }
}

// --- delayed credits ---

void GameControl::FlightLanded() {
    if (m_flyNum > 0) return;  // the last flight out goes on for all
    // A move whose closing step waited for the flights ends now.
    if (m_closingsHeld > 0) {
        m_closingsHeld--;
        RunMoveEnd();
    }
    // A chain still running or a refill still falling settles by itself; otherwise the settle step
    // that found the flight out was the last one, and the board settles again. A landing that left
    // its refill to the flights has ended its chain, though the board may still read as clearing.
    if ((!m_clearing || m_fillAfterFlights) && m_fillNum == 0 && m_closingsDue == 0 && !ColorMatching())
        FillBox();
}
