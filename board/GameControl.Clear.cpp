// The clear pass: pending hits, one special fired per pass, the marked pieces cleared or merged into
// the specials they build, and, once nothing fires, the end of the move and the refill. Also the
// effect of every special, the one entry through which an effect hits a cell, and the propeller's
// choice of a landing cell.
#include <algorithm>
#include <cmath>
#include <utility>

#include "board/BoardTiles.h"
#include "board/Element.h"
#include "board/ElementKinds.h"
#include "board/GameControl.h"
#include "core/ABManager.h"
#include "core/AudioManger.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Timers.h"
#include "engine/Tween.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {
// Gap between two clear passes while specials fire. With three marked specials and no new ones
// hit, passes run at 0, 0.04 and 0.08 s, and the one at 0.12 s finds nothing to fire and goes on
// to the closing.
constexpr float kPassGap = 0.04f;
constexpr float kCloseWait = 0.25f;
// Used when the last pass built a special, so the closing leaves a little more room for the pieces
// sliding together.
constexpr float kCloseWaitBuilt = 0.3f;

bool BookTask(BookData::TaskType task) {
    return Global::isOpenBooks && SaveManager::Instance().GetBookData().taskType == task;
}

// The caller takes the piece out of Element_Arr first: the object lives on for 0.2 s as a picture
// only and destroys itself when the tween ends.
void ShrinkAndGo(Element* e) {
    GameObject* go = e->gameObject();
    engine::DOScale(go, 0.0f, 0.2f).SetEase(engine::Ease::InBack).OnComplete([go] { engine::Destroy(go); });
}

// The effect bundle, asked of the manager again only when its bundles changed: a move makes dozens of
// effects. A bundle that cannot be opened is asked for (and logged) every time, as before.
engine::AssetBundle* EffectBundle() {
    // The static pointer keeps the bundle loaded between calls. Callers get a raw pointer, good
    // until a later call replaces the cached bundle, so it must not be stored.
    static std::shared_ptr<engine::AssetBundle> cached;
    static uint64_t seen = 0;
    if (!cached || seen != ABManager::Generation()) {
        cached = ABManager::Instance().GetBundle("effect");
        seen = ABManager::Generation();
    }
    return cached.get();
}
}  // namespace

// Gives null when the bundle or the parent is missing, so a caller checks the result before using
// it; the board's logic runs on without the picture.
GameObject* GameControl::BoardEffect(const std::string& asset, GameObject* parent, Vec3 localPos) {
    engine::AssetBundle* fx = EffectBundle();
    GameObject* go = fx && parent ? fx->Instantiate(asset, parent) : nullptr;
    if (go) go->transform.SetLocalPosition(localPos);
    return go;
}

// --- the pass ---

void GameControl::DoClear(bool flagDown) {
    if (m_isSkip) return;
    SetShowTipTime(100);
    m_clearing = true;
    // Both run before a special fires, so obstacle states and grass that the special sets below
    // wait for these calls in the next pass, which a fired special books.
    DoObstacle();
    DoGrass();
    // Fires at most one special, and its marks are already set when the sweep below starts, so the
    // plain pieces it hit go in this same pass.
    bool fired = DoSpecial();
    bool built = false;
    int reported = 0;
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = Col_InMap() - 1; c >= 0; --c) {
            // Cages and the floors of empty cells take the hits their marks gave them.
            if (Cage* cage = Cage_Arr[r][c].Get()) {
                // Whether or not the cage goes now, the piece inside is left alone for the rest of
                // this pass.
                if (cage->m_matching) ClearCage(r, c);
                // The cage shields its piece: a colour ball's mark on it goes, and so does a run's claim
                // on it, so that the piece is not left marked, or building a special, once the cage has
                // gone.
                if (Element* held = ElementIn(r, c)) {
                    held->m_matching = held->m_coloring = held->m_combining = false;
                    held->m_buildType = SpecialType::No_Clear;
                }
                continue;
            }
            Element* e = ElementIn(r, c);
            if (!e) {
                if (FloorMarked(r, c)) ClearFloor(r, c);
                continue;
            }
            if (!e->m_matching) continue;
            // Pieces of a positive kind take the hit in place of the floor, as in MarkAvail; the
            // bird is named apart from them.
            if (e->m_kind == 0 || e->m_kind == -1 || e->m_kind == Element::bird) ClearFloor(r, c);
            if (e->m_kind == 0) {
                e->StopMove();
                // Without a special firing, the pieces of a pass are numbered 0, 1, 2 and so on in
                // sweep order; in a pass where one fired, each gets 0.
                bool taken = CollectTarget(r, c, e->m_type, fired ? 0 : reported++);
                if (BookTask(BookData::TaskType::book) && e->m_type == 3) {
                    // Counted per piece, but the position is overwritten each time, so the single
                    // BookAction after the sweep starts from the last such piece.
                    m_curBook++;
                    m_bookPosX = float(r);
                    m_bookPosY = float(c);
                }
                ItemAttack(r, c, e->m_type);
                // The slot is emptied before the object has gone, so the cell is free for the
                // special that MakeCombine may put there while the old piece is still sliding or
                // shrinking.
                Element_Arr[r][c] = nullptr;
                if (e->m_combining) {
                    Vec2 to = e->m_combineVec;
                    SpecialType build = e->m_buildType;
                    e->m_type = -1;
                    GameObject* go = e->gameObject();
                    // Every piece of the run slides to the shared combine cell, and its object is
                    // destroyed on arrival.
                    engine::DOLocalMove(go, GetPoint(int(to.x), int(to.y)), 0.2f)
                        .SetEase(engine::Ease::InSine)
                        .OnComplete([go] { engine::Destroy(go); });
                    // Just the piece that carries a build type makes the special, on its own cell;
                    // the others of the run only slide.
                    if (int(build) > 0) {
                        MakeCombine(r, c, build, true, true);
                        built = true;
                    }
                } else {
                    BoxAction(r, c, e->m_type);
                    // A piece that CollectTarget took disappears at once; any other shrinks away.
                    if (taken)
                        engine::Destroy(e->gameObject());
                    else
                        ShrinkAndGo(e);
                }
            } else if (e->m_kind > 0) {
                // The hit is left to ClearElement, and the slot is not emptied here.
                ClearElement(r, c);
            } else if (e->m_specialType == SpecialType::No_Clear) {
                // A special goes once it has fired; a marked one that has not waits for its pass.
                Element_Arr[r][c] = nullptr;
                engine::Destroy(e->gameObject());
            }
        }
    if (!m_isWin && BookTask(BookData::TaskType::book) && m_curBook > 0) {
        BookAction(m_bookPosX, m_bookPosY, m_curBook);
        m_bookScore += m_curBook;
        Global::bookScore = m_bookScore;
        m_curBook = 0;
        m_bookPosX = m_bookPosY = 0;
    }
    // The flag travels along the chain of passes, so the closing is decided by the first pass that
    // fires nothing.
    if (fired) {
        After(kPassGap, BoardPhase::Pass, [this, flagDown] { DoClear(flagDown); });
        return;
    }
    // With flagDown false the pass clears pieces but leaves the closing to another call, as a
    // colour ball's staggered turns do until the last one.
    if (!flagDown) return;
    if (ColorMatching()) {
        // The running effect closes the move when it ends; this chain's move ends with it.
        if (m_movesToClose > 0 || m_game_swaping) m_closingsHeld++;
        return;
    }
    AudioManger::getInstance().PlayMatchSound(m_combo);
    // The closing hold goes with the booked step, so the board counts as busy during the wait.
    After(built ? kCloseWaitBuilt : kCloseWait, BoardPhase::Closing, Hold(HoldReason::Closing),
          [this] { CloseMove(); });
}

void GameControl::RunMoveEnd() {
    // Returning here leaves the move open and counted; nothing of its end has run yet.
    if (m_flyNum != 0 || ColorMatching()) {
        // A propeller in the air or an effect running ends its chain with a closing step of its own;
        // this one waits for it, so that every open move still gets its end.
        if (m_movesToClose > 0 || m_game_swaping) m_closingsHeld++;
        return;
    }
    // A move flagged open without its count counts as one.
    if (m_movesToClose == 0 && m_game_swaping) m_movesToClose = 1;
    // One move's end per closing step (moves that overlap each get theirs), and one more for every
    // closing step that waited for a flight or an effect.
    for (int ends = 1 + std::exchange(m_closingsHeld, 0); ends > 0 && m_movesToClose > 0; --ends) {
        // With one closing step held back, ends starts at 2, so two open moves can both finish
        // here. The loop stops sooner once no move is left open, and the held count has been
        // zeroed either way.
        ReleaseHold(HoldReason::Move);
        EventManager::Instance().TriggerEvent(TypedTag::ChangeOvenOpenState);
        EventManager::Instance().TriggerEvent(TypedTag::ExtendCactusAction);
        EventManager::Instance().TriggerEvent(TypedTag::AlienRollback);
        ResetLatern();
        MonsterJump();
    }
}

// The status reset and the refill run even when RunMoveEnd put the move's end off, so pieces can
// fall while a flight or an effect is still on.
void GameControl::CloseMove() {
    RunMoveEnd();
    ResetStatus();
    FillBox();
}

void GameControl::ResetStatus() {
    // 1 is the value SearchDuck asks for before it offers a plain cell to a propeller.
    for (auto& col : Status_Arr) col.fill(1);
}

void GameControl::StopTipAction() {
    SetShowTipTime(100);
}

void GameControl::FindTargetList() {}

// --- specials ---

bool GameControl::DoSpecial() {
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c) {
            // The marks first (the piece is alive), whether it is on its way out only for a marked
            // special: most cells hold neither.
            Element* e = Element_Arr[r][c].Get();
            // The first marked special in scan order, r before c, is the one that fires; the rest
            // keep their marks and wait for later passes.
            if (e && e->m_matching && e->m_specialType != SpecialType::No_Clear && ElementIn(r, c))
                return DoSpecial(r, c);
        }
    return false;
}

bool GameControl::DoSpecial(int r, int c) {
    Element* e = ElementAt(r, c);
    // Guards direct calls; the scan above has already checked the same things.
    if (!e || !e->m_matching || e->m_specialType == SpecialType::No_Clear) return false;
    CoinAction(r, c, 1);
    switch (e->m_specialType) {
        case SpecialType::Row_Clear:
            MatchRow(r, c, true);
            break;
        case SpecialType::Col_Clear:
            MatchCol(r, c, true);
            break;
        case SpecialType::Area_Clear:
            MatchArea(r, c);
            break;
        case SpecialType::Color_Clear:
            // The ball is spent before its effect starts. The effect runs on timers, and as the
            // ball is marked and no longer a special, this pass's sweep removes it meanwhile.
            e->m_specialType = SpecialType::No_Clear;
            MatchColor(r, c, GetColorType());
            return true;
        case SpecialType::Fly_Clear:
            // A propeller that a colour ball has taken flies as a single-hit one; MatchSuper sets
            // m_coloring on the swapped propeller for this reason.
            MatchFly(r, c, 0, e->m_coloring);
            break;
        default:
            break;
    }
    // Marks the special as fired. Otherwise the sweep would leave it on the board and the scan
    // would pick it again in the next pass.
    e->m_specialType = SpecialType::No_Clear;
    return true;
}

// The special is on the board and in play at once; only its picture waits, hidden behind the
// creation effect until the delay ends.
void GameControl::MakeCombine(int r, int c, SpecialType type, bool action, bool isSound) {
    Element* e = CreateSpecial(r, c, type);
    if (!e) return;
    if (e->m_texture) e->m_texture->gameObject()->SetActive(false);
    if (action) BuildAction(r, c);
    static const AudioManger::Sound kNone(""), kLine("line_creation"), kBomb("bomb_creation"),
        kColour("lightball_creation"), kRocket("rocket_creation");
    const AudioManger::Sound* sound = &kNone;
    const char* asset = "";
    float time = 0.5f;
    switch (type) {
        case SpecialType::Row_Clear:
        case SpecialType::Col_Clear:
            sound = &kLine, asset = "hengshuHeti", time = 0.44f;
            break;
        case SpecialType::Area_Clear:
            sound = &kBomb, asset = "BoomHeti", time = 0.5f;
            break;
        case SpecialType::Color_Clear:
            sound = &kColour, asset = "colorSpine", time = 0.46f;
            break;
        case SpecialType::Fly_Clear:
            sound = &kRocket, asset = "flyobj", time = 0.5f;
            break;
        default:
            break;
    }
    if (isSound) AudioManger::getInstance().PlaySound(*sound);
    GameObject* fx = BoardEffect(asset, e->gameObject(), {0, 0, 0});
    if (fx && type == SpecialType::Col_Clear) {
        // Rows and columns share one effect, so the column turns and mirrors it.
        fx->transform.SetLocalScale({1, -1, 1});
        fx->transform.SetLocalEulerAngles({0, 0, -90});
    } else if (fx && type == SpecialType::Color_Clear) {
        fx->transform.SetLocalScale({0.8f, 0.8f, 0.8f});
        fx->transform.SetLocalPosition({-0.5f, -1, 0});
    }
    // The callback holds Refs rather than raw pointers because the new special can be hit and
    // destroyed before its creation effect ends.
    engine::Ref<Element> piece = e;
    engine::Ref<GameObject> effect = fx;
    engine::DelayedCall(
        time,
        [piece, effect] {
            if (!piece) return;
            if (effect) engine::Destroy(effect.Get());
            if (piece->m_texture) piece->m_texture->gameObject()->SetActive(true);
        },
        this);
    if (type == SpecialType::Fly_Clear && BookTask(BookData::TaskType::drone)) {
        DroneAction(r, c, 1);
        m_bookScore++;
        Global::bookScore = m_bookScore;
    }
}

// The topmost layer takes the hit and shields what lies below: jam or roof first, then cage or
// obstacle, then the piece, then the floor. Effects only mark here; the pieces themselves are
// removed by the sweep in DoClear.
void GameControl::MarkAvail(int r, int c) {
    // InBoard comes first because bombs and propellers pass cells beyond the edge; a bomb at (0,
    // 0) starts at (-2, -2).
    if (!InBoard(r, c) || Window_Arr[r][c] > 0 || ChessBoard_Arr[r][c] < 0) return;
    if (JamBg_Arr[r][c] || Roof_Arr[r][c]) {
        ObsStatus_Arr[r][c] = 3;
        return;
    }
    if (Cage_Arr[r][c] || Obstacle_Arr[r][c]) {
        MatchObstacleBlocker(r, c, 0);
        return;
    }
    if (Element* e = ElementAt(r, c)) {
        // A flag, not a count: a piece hit by two effects before the sweep is cleared once.
        e->m_matching = true;
        if (e->m_kind > 0) return;
    }
    MarkFloor(r, c);
    // Lowers the tally of expected hits that InitFlyTarget filled. It is reached only when no
    // cover, blocker or piece of positive kind took the hit.
    FlyTarge_Arr[r][c]--;
}

void GameControl::SetGrassBg(int r, int c) {
    // Grass needs an open cell of code 0 without window, roof, jam or obstacle; a cage does not
    // stop it. Effects can pass any cell and rely on this filter.
    if (!InBoard(r, c) || ChessBoard_Arr[r][c] != 0 || Window_Arr[r][c] >= 1 || Roof_Arr[r][c] ||
        JamBg_Arr[r][c] || Obstacle_Arr[r][c])
        return;
    Element* e = ElementAt(r, c);
    if (e && e->m_kind > 0) return;
    GrassBg_Arr[r][c] = true;
}

int GameControl::MatchRow(int r, int c, bool action) {
    // A row is every r at one c, and the special's own cell is among those marked.
    for (int x = 0; x < Row_InMap(); ++x) MarkAvail(x, c);
    // Finds the nearest grass on either side of the start, then spreads it outwards from there. In
    // a row nine wide, with r = 4 and grass only at 6, cells 6 to 8 are offered grass and 5 is
    // not. Grass at r itself covers the whole row.
    int a = -1, b = -1;
    for (int x = r; x < Row_InMap() && a < 0; ++x)
        if (GrassBg_Arr[x][c]) a = x;
    for (int x = r; x >= 0 && b < 0; --x)
        if (GrassBg_Arr[x][c]) b = x;
    if (a >= 0)
        for (int x = a; x < Row_InMap(); ++x) SetGrassBg(x, c);
    if (b >= 0)
        for (int x = b; x >= 0; --x) SetGrassBg(x, c);
    // A caller that passes false shows the beam itself, as the bomb and rocket pair does.
    if (action) HengAction(r, c);
    static const AudioManger::Sound kRocketExplode("rocket_explode");
    AudioManger::getInstance().PlaySoundAndHit(kRocketExplode);
    return 0;
}

int GameControl::MatchCol(int r, int c, bool action) {
    for (int y = 0; y < Col_InMap(); ++y) MarkAvail(r, y);
    // The same spread as in MatchRow, along the column: with c = 3 and grass only at 1, b is 1 and
    // cells 1 and 0 are offered grass.
    int a = -1, b = -1;
    for (int y = c; y < Col_InMap() && a < 0; ++y)
        if (GrassBg_Arr[r][y]) a = y;
    for (int y = c; y >= 0 && b < 0; --y)
        if (GrassBg_Arr[r][y]) b = y;
    if (a >= 0)
        for (int y = a; y < Col_InMap(); ++y) SetGrassBg(r, y);
    if (b >= 0)
        for (int y = b; y >= 0; --y) SetGrassBg(r, y);
    if (action) ShuAction(r, c);
    static const AudioManger::Sound kRocketExplode("rocket_explode");
    AudioManger::getInstance().PlaySoundAndHit(kRocketExplode);
    return 0;
}

void GameControl::MatchArea(int r, int c) {
    // Unlike a rocket, a bomb carries grass only if its own cell has it.
    bool grass = InBoard(r, c) && GrassBg_Arr[r][c];
    for (int y = c - 2; y <= c + 2; ++y)
        for (int x = r - 2; x <= r + 2; ++x) {
            // Five by five cells, 25 at most; in a corner of the board nine remain, since both
            // calls drop cells outside.
            MarkAvail(x, y);
            if (grass) SetGrassBg(x, y);
        }
    static const AudioManger::Sound kTntExplode("tnt_explode");
    AudioManger::getInstance().PlaySoundAndHit(kTntExplode);
    BombAction(r, c);
}

int GameControl::GetColorType() const {
    // Six slots let types 1 to 5 index directly. Slot 0 stays at zero, so the result is 0 when no
    // piece qualifies.
    std::array<int, 6> count{};
    for (int r = 0; r < Row_InMap(); ++r)
        for (int c = 0; c < Col_InMap(); ++c) {
            if (JamBg_Arr[r][c] || Roof_Arr[r][c] || Window_Arr[r][c] >= 1) continue;
            Element* e = ElementAt(r, c);
            // Pieces already marked or taken by another ball are left out, so a second ball
            // chooses by what is still free.
            if (e && e->m_kind == 0 && !e->m_coloring && !e->m_matching && e->m_type >= 1 && e->m_type <= 5)
                count[size_t(e->m_type)]++;
        }
    int best = 0;
    for (int t = 1; t <= 5; ++t)
        if (count[size_t(t)] > count[size_t(best)]) best = t;
    return best;
}

void GameControl::MatchColor(int r, int c, int type) {
    static const AudioManger::Sound kColorBegin("color_begin");
    AudioManger::getInstance().PlaySound(kColorBegin);
    Vec3 at = GetPoint(r, c);
    engine::Ref<GameObject> eff1 = BoardEffect("BoosterEff01", m_actionRoot.Get(), at);
    engine::Ref<GameObject> eff2 = BoardEffect("colorSpine", m_actionRoot.Get(), at);
    // Taken before any timer starts, so that passes running during the effect find it and leave
    // the closing of the move to it.
    HoldColorMatching();
    bool hasGrass = GrassBg_Arr[r][c];
    int n = 0;
    // Type 0 means no colour was found: no piece is taken, but the closing step still runs after 1
    // s and gives the hold back.
    if (type > 0)
        for (int x = 0; x < Row_InMap(); ++x)
            for (int y = 0; y < Col_InMap(); ++y) {
                if (Window_Arr[x][y] != 0 || JamBg_Arr[x][y] || Roof_Arr[x][y]) continue;
                Element* e = ElementAt(x, y);
                if (!e || e->m_matching || e->m_kind != 0 || e->m_type != type) continue;
                // The turn number staggers the trails. For k = 10 the trail leaves at 0.5 s,
                // arrives at 0.86 s and the piece is marked at 0.96 s.
                int k = ++n;
                e->m_coloring = true;
                engine::Ref<GameObject> trail = BoardEffect("trail", m_actionRoot.Get(), at);
                engine::Ref<Element> piece = e;
                Vec3 to = GetPoint(x, y);
                engine::DelayedCall(
                    k * 0.05f,
                    [trail, to] {
                        static const AudioManger::Sound kColorLine("color_line");
                        AudioManger::getInstance().PlaySound(kColorLine);
                        if (trail) engine::DOLocalMove(trail.Get(), to, 0.36f);
                    },
                    this);
                engine::DelayedCall(
                    k * 0.05f + 0.36f + 0.1f,
                    [this, piece, trail, x, y, hasGrass] {
                        // The piece may have been destroyed since its trail was booked; then only
                        // the trail is left to remove.
                        if (piece) {
                            BoardEffect("Booster2Element", piece->gameObject(), {0, 0, 0});
                            piece->CreateLightImage();
                            piece->m_matching = true;
                            MatchObstacle(x, y, piece->m_type);
                            if (hasGrass) {
                                SetGrassBg(x, y);
                                DoGrass();
                            }
                        }
                        if (trail) engine::Destroy(trail.Get(), 0.5f);
                    },
                    this);
            }
    // The last piece is marked at n * 0.05 + 0.46 s, about half a second before this step, so the
    // pass below finds every piece that survived already marked.
    After(n * 0.05f + 1.0f, BoardPhase::EffectEnd, [this, eff1, eff2, at] {
        if (eff1) engine::Destroy(eff1.Get());
        if (eff2) engine::Destroy(eff2.Get());
        if (GameObject* end = BoardEffect("BoosterEff02", m_actionRoot.Get(), at)) engine::Destroy(end, 1);
        // Must come before DoClear(true): with the hold still on, that pass would put the closing
        // off for an effect that has already ended.
        ReleaseColorMatching();
        InputAfterEffect();
        DoClear(true);
    });
}

// Hits around the start, then flies to a chosen cell and acts there. eff says what it carries: 0
// for a plain hit, 5 for a row, 6 for a column, 7 for a bomb. A single propeller hits only its own
// cell at the start.
void GameControl::MatchFly(int r, int c, int eff, bool single) {
    // Only hidden: the piece stays in its slot until a clear pass removes it.
    if (Element* e = ElementAt(r, c)) e->gameObject()->SetActive(false);
    bool hasGrass = GrassBg_Arr[r][c];
    MarkAvail(r, c);
    if (single) {
        FlyAction2(r, c);
    } else {
        const int nb[4][2] = {{r + 1, c}, {r, c + 1}, {r - 1, c}, {r, c - 1}};
        for (const auto& n : nb) MarkAvail(n[0], n[1]);
        FlyAction(r, c);
        if (hasGrass)
            for (const auto& n : nb) SetGrassBg(n[0], n[1]);
    }
    static const AudioManger::Sound kPropellerFly("propeller_fly");
    AudioManger::getInstance().PlaySoundAndHit(kPropellerFly);
    Vec2 target = SearchTarget(hasGrass);
    if (target.x < 0) {
        // No cell to land on: the propeller has hit its own cell and its flight ends here.
        engine::Log::Warning("GameControl: a propeller at (" + std::to_string(r) + ", " + std::to_string(c) +
                             ") has no cell to land on");
        return;
    }
    int tr = int(target.x), tc = int(target.y);
    // 0.05 s for each cell of distance: three cells across and four along make 5, so d is 0.25 and
    // the landing comes at 0.85 s.
    float d = std::sqrt(float((tr - r) * (tr - r) + (tc - c) * (tc - c))) * 0.05f;
    // Taken only once a target is known, so the early return above has no hold to give back.
    BoardHold flight = Hold(HoldReason::Flight);
    engine::Ref<GameObject> flyer = BoardEffect("flyobj", m_actionRoot.Get(), GetPoint(r, c));
    if (flyer) {
        engine::DOScale(flyer.Get(), 1.5f, 0.3f);
        // Starts 0.3 s before the landing and ends with it, so the propeller is back to normal
        // size as it touches down.
        engine::DOScale(flyer.Get(), 1.0f, 0.3f).SetDelay(d + 0.3f);
        float height = float(engine::Random::Range(120, 240) - 10 * r);
        engine::DOLocalJump(&flyer->transform, GetPoint(tr, tc) + Vec3{2, -2, 0}, height, 1, d + 0.6f)
            .SetEase(engine::Ease::InSine);
    }
    // The flight's hold is handed to the landing step and lasts as long as it does. The landing
    // runs even if the picture could not be made.
    After(d + 0.6f, BoardPhase::Landing, std::move(flight), [this, tr, tc, eff, hasGrass, flyer] {
        FlyHit(tr, tc);
        if (hasGrass) SetGrassBg(tr, tc);
        static const AudioManger::Sound kPropellerHit("propeller_hit");
        AudioManger::getInstance().PlaySoundAndHit(kPropellerHit);
        switch (eff) {
            case 0:
                static const AudioManger::Sound kGameFlyEnd("game_fly_end");
                AudioManger::getInstance().PlaySound(kGameFlyEnd);
                // A plain hit clears its cell and books its own closing, so the DoClear below is
                // not needed for it.
                ClearItem(tr, tc, true);
                if (hasGrass) DoGrass();
                break;
            case 5:
                MatchRow(tr, tc, true);
                break;
            case 6:
                MatchCol(tr, tc, true);
                break;
            case 7:
                MatchArea(tr, tc);
                break;
            default:
                break;
        }
        // The carried effects have only marked their cells; this pass clears them and takes the
        // move to its end.
        if (eff >= 5 && eff <= 7) DoClear(true);
        if (flyer) {
            GameObject* go = flyer.Get();
            engine::DOScale(go, 0.0f, 0.1f).SetEase(engine::Ease::InBack).OnComplete([go] {
                engine::Destroy(go);
            });
        }
    });
}

// --- propeller targets ---

Vec2 GameControl::SearchTarget(bool hasGrass) {
    // Candidates of all unfinished targets go into one list, and repeats stay: a cell that serves
    // two targets is twice as likely to be drawn.
    std::vector<Vec2> list;
    auto add = [&list](const std::vector<Vec2>& more) { list.insert(list.end(), more.begin(), more.end()); };
    for (size_t i = 0; i < m_collectTargets.size() && i < m_targetCounts.size(); ++i) {
        if (m_targetCounts[i] <= 0) continue;
        int t = m_collectTargets[i].type;
        // On this level only the first unfinished target counts.
        if (curLevel == 4) {
            add(SearchTarget(t));
            break;
        }
        if (t >= 1 && t <= 4)
            add(SearchTarget(t));
        else if (t == 5)
            add(CheckMagicBoxInBroad() ? SearchTarget2() : SearchTarget(5));
        else if (t == 18 || t == 31)
            add(SearchTarget(t));
        else if (t == 42)
            add(hasGrass ? SearchTarget(42) : SearchTarget2());
        else
            add(SearchTarget2());
    }
    // When no target offers a cell, any cell of code 0 without a window will do.
    if (list.empty()) add(SearchTarget(0));
    if (list.empty()) return {-1, -1};  // every cell is covered: nothing to draw from
    Vec2 cell = list[size_t(engine::Random::Range(0, int(list.size())))];
    // Counted when the cell is chosen, not at the landing, so the tally already includes
    // propellers in the air.
    FlyTarge_Arr[int(cell.x)][int(cell.y)]--;
    return cell;
}

std::vector<Vec2> GameControl::SearchTarget(int target) {
    // 0 asks for any open cell, 1 to 5 for a colour, and the other numbers for their own cases; a
    // number without a case gives an empty list.
    std::vector<Vec2> out;
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r) {
            if (Window_Arr[r][c] >= 1) continue;
            Element* e = ElementAt(r, c);
            if (target == 0) {
                if (ChessBoard_Arr[r][c] == 0) out.push_back({float(r), float(c)});
            } else if (target >= 1 && target <= 5) {
                if (e && e->m_type == target) out.push_back({float(r), float(c)});
            } else if (target == 17) {
                if (e && e->m_kind == Element::egg) out.push_back({float(r), float(c)});
            } else if (target == 18 || target == 31) {
                if (!e || e->m_kind != Element::bird) continue;
                // A caged bird is itself a landing cell for target 18 and is passed over for 31.
                if (Cage_Arr[r][c]) {
                    if (target == 18) {
                        out.push_back({float(r), float(c)});
                        FlyTarge_Arr[r][c]--;
                    }
                    continue;
                }
                // A free bird is not hit itself; the propeller aims at the cells in its way down.
                auto below = SearchDuck(r, c);
                out.insert(out.end(), below.begin(), below.end());
            } else if (target == 42) {
                if (ChessBoard_Arr[r][c] == 0 && !GrassBg_Arr[r][c]) out.push_back({float(r), float(c)});
            }
        }
    return out;
}

std::vector<Vec2> GameControl::SearchTarget2() {
    std::vector<Vec2> out;
    for (int c = 0; c < Col_InMap(); ++c)
        for (int r = 0; r < Row_InMap(); ++r) {
            // Covered cells and negative codes are left out before NeedsHits is asked.
            if (Window_Arr[r][c] >= 1 || ChessBoard_Arr[r][c] < 0) continue;
            if (NeedsHits(r, c)) out.push_back({float(r), float(c)});
        }
    return out;
}

std::vector<Vec2> GameControl::SearchDuck(int r, int c) const {
    // Blockers under the bird come before plain cells. For a bird at c = 5 with one open blocker
    // at 2, only cell 2 is returned, though 4 and 3 hold pieces; with no blocker, the usable cells
    // from 4 down to 0 are.
    std::vector<Vec2> out;
    for (int y = c - 1; y >= 0 && ChessBoard_Arr[r][y] >= -1; --y) {
        if (Window_Arr[r][y] >= 1) break;
        // A bubble gun's body or corner is never hit: no way down through it.
        if (Obstacle_Arr[r][y] && ObsStatus_Arr[r][y] == 1 && !IsBubbleGunPath(r, y))
            out.push_back({float(r), float(y)});
    }
    if (!out.empty()) return out;
    for (int y = c - 1; y >= 0; --y) {
        int code = ChessBoard_Arr[r][y];
        // A spawner or a wall ends the way down, while a gap is skipped and the search goes on
        // beneath it.
        if (code == board::kSpawner || code == board::kWall) break;
        if (code == board::kGap) continue;
        Element* e = ElementAt(r, y);
        // Another bird or a bubble gun's path is no use as a landing cell, but cells further down
        // still count.
        if ((e && e->m_kind == Element::bird) || IsBubbleGunPath(r, y)) continue;
        if (code == 0 && Status_Arr[r][y] == 1 && ObsStatus_Arr[r][y] == 1 && Window_Arr[r][y] == 0)
            out.push_back({float(r), float(y)});
    }
    return out;
}

void GameControl::InitFlyTarget() {
    for (int r = 0; r < board::kMaxWidth; ++r)
        for (int c = 0; c < board::kMaxHeight; ++c) {
            // Starts from zero over the whole array, not just the level's size, so a second call
            // does not add to old values.
            FlyTarge_Arr[r][c] = 0;
            if (Window_Arr[r][c] >= 1) continue;
            // The kind first (the piece is alive): most pieces are plain.
            if (Element* e = Element_Arr[r][c].Get(); e && e->m_kind > 0 && ElementIn(r, c))
                FlyTarge_Arr[r][c] += e->m_level;
            // Most cells hold neither a blocker nor a floor: no call for those.
            if (Obstacle_Arr[r][c].Get() || Floor_Arr[r][c].Get()) FlyTarge_Arr[r][c] += BlockerFlyHits(r, c);
            if (JamBg_Arr[r][c]) FlyTarge_Arr[r][c]++;
            if (Roof_Arr[r][c]) FlyTarge_Arr[r][c]++;
        }
}

// --- one cell at once (a propeller's landing, the hammer) ---

void GameControl::ClearItem(int r, int c, bool flag) {
    // The covers are tried in the order MarkAvail uses, but the topmost one is hit at once instead
    // of being marked for a pass.
    if (JamBg_Arr[r][c]) {
        ClearJamBg(r, c);
        JihuoBorad();
    } else if (Roof_Arr[r][c]) {
        ClearRoofItem(r, c);
    } else if (Cage_Arr[r][c]) {
        ClearCage(r, c);
    } else if (Obstacle_Arr[r][c]) {
        ClearBlocker(r, c);
    } else if (Element* e = ElementAt(r, c)) {
        if (e->m_kind > 0) {
            ClearElement(r, c);
        } else if (e->m_kind == -1) {
            // A special is not removed here: it is marked, and the pass fires it and then sweeps
            // it away.
            e->m_matching = true;
            DoClear(true);
        } else {
            MarkFloor(r, c);
            ClearFloor(r, c);
            BoxAction(r, c, e->m_type);
            bool taken = CollectTarget(r, c, e->m_type, 0);
            // The slot is freed before the shrink starts, as in the clear pass, so the cell can be
            // refilled while the picture fades.
            Element_Arr[r][c] = nullptr;
            if (taken)
                engine::Destroy(e->gameObject());
            else
                ShrinkAndGo(e);
        }
    } else {
        MarkFloor(r, c);
        ClearFloor(r, c);
    }
    After(0.2f, BoardPhase::Closing, Hold(HoldReason::Closing), [this, flag] {
        RunMoveEnd();
        // Without the flag the move's end is still run, but the refill is left to the caller.
        if (!flag) return;
        // With propellers still in the air the refill is only noted, to come after the flights, so
        // the board does not shift under a chosen landing cell.
        if (m_flyNum == 0)
            FillBox();
        else
            m_fillAfterFlights = true;
    });
}
