#pragma once
// The board controller of the level scene: its cell layers, the level's goals and moves, the colour
// tables that feed new pieces and the flags that chain one move. One class; its methods live in
// files named after what they do (GameControl.Build.cpp, board_rules/GameControl.Effects.cpp, ...).
#include <any>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardModel.h"
#include "board/SpecialType.h"
#include "core/MapData.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Singletons.h"
#include "engine/Timers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

class Element;
class Obstacle;
class Floor;
class Cage;
class MapGround;
class CurtainWindow;
class MissileObs;
struct GuideConfig;

class GameControl : public engine::Component {
public:
    // The live board; reads null once its scene is gone.
    static inline engine::Ref<GameControl> Instance;
    // Set by the level designers' --level: the board plays this level instead of the wallet's.
    static inline int forcedLevel = 0;

    // Cell codes.
    static constexpr int __Can_Fill_ = board::kGap;
    static constexpr int __Can_Create_ = board::kSpawner;
    static constexpr int __Not_Fill_Create_ = board::kWall;
    // Cell states.
    static constexpr int _Disabled_ = 0;
    static constexpr int _Available_ = 1;
    static constexpr int _Build_Special_ = 2;
    static constexpr int _Prepare_To_Clear_ = 3;
    static constexpr int __Create_Fly_Clear = 4;
    static constexpr int __Create_Row_Clear_ = 5;
    static constexpr int __Create_Col_Clear_ = 6;
    static constexpr int __Create_Area_Clear_ = 7;
    static constexpr int __Create_Color_Row_Clear_ = 8;
    static constexpr int __Create_Color_Col_Clear_ = 9;
    static constexpr int __Create_Qiu_Clear_ = 10;

    template <class T>
    using Layer = board::Layer<T>;

    // --- layers, allocated and reset by InitData ---
    Layer<engine::Ref<Element>> Element_Arr{};
    Layer<engine::Ref<Obstacle>> Obstacle_Arr{};
    Layer<engine::Ref<Floor>> Floor_Arr{};
    Layer<engine::Ref<Cage>> Cage_Arr{};
    Layer<int> ChessBoard_Arr{};
    Layer<int> Status_Arr{};
    Layer<int> ObsStatus_Arr{};
    Layer<int> ElementType_Arr{};
    Layer<int> Guide_Arr{};
    Layer<int> Window_Arr{};
    Layer<int> Jump_Arr{};
    Layer<int> Only_Arr{};
    Layer<int> OnlySpecified_Arr{};
    Layer<int> NutEnd_Arr{};
    Layer<int> FlyTarge_Arr{};
    Layer<bool> JamBg_Arr{};
    Layer<bool> Roof_Arr{};
    Layer<engine::Ref<engine::GameObject>> m_roofObjs{};
    Layer<bool> GrassBg_Arr{};
    Layer<bool> GrassSp_Arr{};
    // Frame groups of cupboards and ice boards, made with the blockers.
    Layer<int> m_cupGrouds{};
    Layer<engine::Ref<engine::GameObject>> m_cupBroad{};
    Layer<int> m_iceGrouds{};
    Layer<engine::Ref<engine::GameObject>> m_iceBroad{};
    Layer<engine::Ref<engine::GameObject>> m_macaroonBgs{};

    // --- scene references, found under the board object when it is created ---
    engine::TemplateBuilder m_element;  // the plain piece
    engine::TemplateBuilder m_obstcle;  // the small blocker
    engine::TemplateBuilder m_floor;
    engine::TemplateBuilder m_geziObj;  // the booster picker's cell tile
    engine::Ref<engine::GameObject> m_elementRoot, m_floorRoot, m_obstcaleRoot, m_actionRoot, m_targetRoot,
        m_boardLayer, gameRoot;
    engine::Ref<MapGround> m_mapGround, m_jamGround, m_grassGround;
    engine::Ref<engine::GameObject> m_topBg, m_toolBg, m_targetBg, TouchPanel, m_logoSpine, m_toolPanel;
    std::array<engine::Ref<engine::Image>, 4> m_targetBox{};
    std::array<engine::Ref<engine::Text>, 4> m_targeText{};
    engine::Ref<engine::Text> m_moveText;
    std::array<engine::Ref<engine::GameObject>, 4> m_toolBtns{};
    std::array<engine::Ref<engine::Image>, 4> m_toolBgSps{};
    std::array<engine::Ref<engine::GameObject>, 4> m_addSps{};

    // --- level state ---
    int curLevel = 1;
    int m_moveNum = 0;
    std::vector<Creator> m_creators;
    std::vector<int> m_showList, m_showList2, elementSet;
    std::vector<Target> m_collectTargets;
    int m_targetNum = 0;
    std::vector<int> m_targetCounts, m_targetCounts2;
    // The level file being played (shared with the level cache, never changed).
    std::shared_ptr<const MapData> mapData;

    // --- move loop ---
    bool m_touchEnble = false;
    bool m_game_swaping = false;
    bool m_clearing = false;
    bool m_color_matching = false;
    int m_flyNum = 0;
    int m_fillNum = 0;
    int roundNum = 0;
    std::array<int, 20> m_col_count{};
    int m_combo = 0;
    int m_curBook = 0;
    float m_bookPosX = 0, m_bookPosY = 0;
    int m_bookScore = 0;

    // --- blockers and goals ---
    std::map<int, engine::Ref<CurtainWindow>> m_windowList, m_windowSortList;
    std::vector<engine::Ref<MissileObs>> m_missileList;
    int m_curNutNums = 0, m_existNutNums = 0, m_remainNutNums = 0;
    int m_jumpElementNum = 0, m_jumpTargetNum = 0;
    int m_jumpElementNum35 = 0, m_jumpTargetNum35 = 0;
    int m_jumpGrassNum7 = 0, m_jumpTargetNum7 = 0;
    std::vector<std::vector<int>> macaroon_move_arr;

    // --- wall levels ---
    bool isMultiMap = false;
    int multiMapIndex = 0;
    int multiMapCount = 0;
    engine::Ref<engine::GameObject> wallRoot, wallTop;
    engine::Ref<engine::Text> wallLockText;
    int wallLockNum = 0;

    // --- level end ---
    bool m_isFinish = false, m_isWin = false, m_isComplete = false, m_isShow = false, m_isSkip = false;
    int m_funhuoNum = 0, m_videoNum = 0, m_coinNum = 0, m_multiple = 0;
    // Coins of this level already in the wallet (the payout, saved with the level advance); the win
    // screen's step credits the rest of m_coinNum.
    int m_coinsCredited = 0;
    // The harvest converted what it could: the moves left over are paid as coins by the win screen.
    bool m_harvestDone = false;
    // The level end's own holds of m_clearing (a revive's badge, the harvest's conversions).
    int m_endHolds = 0;
    // The move counter's own drawing layer during the harvest.
    engine::Ref<engine::GameObject> m_moveLayer;

    // --- tutorial and tools ---
    std::shared_ptr<GuideConfig> config;
    int stepNum = 0;
    bool GuideSwitch = false;
    engine::Ref<engine::GameObject> gradePrefab, gradeTip;
    std::array<int, 4> m_toolNums{};
    std::array<engine::Ref<engine::Image>, 4> m_toolIcon{};
    std::array<engine::Ref<engine::GameObject>, 4> m_toolAdd{};
    std::array<engine::Ref<engine::Text>, 4> m_toolText{};
    std::array<bool, 4> m_toolFree{};
    int m_toolIndex = -1;
    bool ToolSwitch = false;
    int bringCount = 0;

    // --- the tutorial steps (board_rules/GameControl.Guide.cpp) ---
    void GetConfig();
    void creteGrade();
    void ShowGrade_1();
    void ShowGrade_2();
    void ShowGrade_Tool(int index);
    void GuideTip1(int step);
    void GuideTip2(int step);
    void GuideTip3(int step, int index);
    void SetToolFree(int index);
    engine::GameObject* AddJianTou(engine::GameObject* parent);
    // What the tool bar asks of a tool's tutorial: the click of a free tutorial tool (false when the
    // click is not the tutorial's), and a tool's tap on a cell while a step waits (false: refused).
    bool GuideToolClick(int index);
    bool GuideToolTap(int r, int c);
    // What the tutorial asks of the tool bar (board_rules/GameControl.GuideTools.cpp): the button of
    // tool 0-3 (null when there is none), arming a free tool, and giving back its tutorial use.
    engine::GameObject* GuideToolButton(int index);
    void GuideArmTool(int index);
    void GuideFreeToolUsed(int index);
    // An object the tutorial lifted above the mask, and where it goes back to.
    struct GuideLift {
        engine::Ref<engine::GameObject> obj, parent;
        engine::Ref<engine::Component> layer;  // the drawing layer it took, if any
        int sibling = 0;
        engine::Vec3 pos, scale;
    };
    GuideLift m_guideTool, m_guideGoalBar;
    engine::Ref<engine::GameObject> m_guideArrow;
    void LiftAboveGuide(GuideLift& lift, engine::GameObject* obj, engine::GameObject* into);
    void ReturnGuideLift(GuideLift& lift);

    // --- debug test player ---
    std::map<std::array<int, 4>, int> auto_swap_map;
    std::vector<std::vector<int>> Auto_Status_Arr;
    bool isCoinGameMode = false;
    // One move of the debug test player.
    void auto_check_map();

    // --- properties ---
    int Row_InMap() const { return m_row_InMap; }
    void SetRow_InMap(int v) { m_row_InMap = v; }
    int Col_InMap() const { return m_col_InMap; }
    void SetCol_InMap(int v) { m_col_InMap = v; }
    float m_screenScale() const { return screenScale_; }
    void Setm_screenScale(float v) { screenScale_ = v; }
    float m_touchScale() const { return touchScale_; }
    void Setm_touchScale(float v) { touchScale_ = v; }
    int ShowTipTime() const { return showTipTime_; }
    void SetShowTipTime(int v) { showTipTime_ = v; }

    // --- lifecycle and model ---
    void Awake() override;
    void Start() override;
    engine::Vec3 GetPoint(int r, int c) const;
    void InitData();
    // Builds the level of curLevel; false (logged) when its file is missing or cannot be built, and
    // then nothing of it is placed.
    bool InitMap();
    static bool CheckMultiMap(const std::vector<Target>& targets);
    engine::Routine ShowNextMap();
    void InitAutoMatic();
    // Whether `level` can be played: its file reads and builds. Logs the reason when not.
    static bool CanStartLevel(int level);
    bool InBoard(int r, int c) const { return r >= 0 && r < m_row_InMap && c >= 0 && c < m_col_InMap; }
    // The piece in a cell, null when there is none or it is on its way out.
    Element* ElementAt(int r, int c) const;
    // ElementAt for a cell known to lie in the layers (0 <= r < kMaxWidth, 0 <= c < kMaxHeight): the
    // board's scans ask it of every cell.
    Element* ElementIn(int r, int c) const;

    // --- level build ---
    void SetShowList();
    void SetShowList2();
    int GetBoxType();
    int GetBoxType2();
    void InitChessBroad(const MapData& map);
    void InitMapGuound(const MapData& map);
    virtual void InitTarget(const std::vector<Target>& targets);
    void CreateElements(const std::vector<ObjElement>& list);
    void CreateOnly(const std::vector<ObjElement>& list);
    void CreateTpHole(const std::vector<ObjElement>& list);
    void InitElementObs();
    void InitElements(const MapData& map);
    void InitBoard();
    void InitElementSet();
    int GetElementType();
    bool MatchElement(int r, int c, int type) const;
    int MatchElementX(int r, int c, int type) const;
    int MatchElementY(int r, int c, int type) const;
    bool MatchElementSq(int r, int c, int type) const;
    void SetMove();

    // --- piece factories: the one way a new piece enters a cell ---
    Element* CreateElement(int r, int c, int type);
    Element* CreateElement(int r, int c);
    Element* CreateSpecial(int r, int c, SpecialType type);
    Element* CreateSpecial(int r, int c, SpecialType type, bool aciton);
    Element* CreateSpecialElement(int r, int c, SpecialType type);
    Element* CreateBird(int r, int c);
    Element* CreateCorrot(int r, int c);

    // --- blockers, covers, frames and roofs (built with the blockers) ---
    void CreateObstacle(const std::vector<ObjElement>& list);
    void CreateBigObstacle(const std::vector<ObjElement>& list);
    void CreateFloor(const std::vector<ObjElement>& list);
    void CreateCage(const std::vector<ObjElement>& list);
    void CreateJamBg(const std::vector<ObjElement>& list);
    // Clears the frame groups and the macaroon track of the level being built.
    void InitCupGroud();
    // The frame index of a cell of group `type`: a decimal digit 1 per side with a neighbour of the
    // group, units right, tens above, hundreds left, thousands below (0011: right and above).
    int GetCupIndex(int r, int c, int type) const;
    int GetIceIndex(int r, int c, int type) const;
    // Whether the cell between the two neighbours of an L-shaped frame (11, 110, 1001, 1100) is of
    // the group, so the frame's inner corner is not needed.
    bool HasDiagonal(int r, int c, int type, int index) const;
    bool HasIceDiagonal(int r, int c, int type, int index) const;
    void InitRoofItems();
    // Covers laid and recounted by the blockers that go: pink grass around a flower pot, one thrown
    // grass cell, jam around a honey bottle, and the jam goal 14 recounted after it (the grass tuft's
    // grass is with the hits below).
    void CreatePinkGrassBg(int r, int c);
    void CreateGrassItem(int r, int c);
    void CreateJamBg(int r, int c);
    void UpdateJamBgTarget();
    void JihuoGrassBorad();
    // Redraws the edges of the roof tile at (r, c) from its four neighbours.
    void ResetRoofItem(int r, int c);

    // --- move engine, tools, tutorial and level end (their own files) ---
    virtual void ItemAttack(int r, int c, int type);
    virtual int MatchCol(int r, int c, bool action);
    virtual void MatchArea(int r, int c);
    virtual void MatchFly(int r, int c, int eff, bool single);
    virtual void InitAdapt();
    virtual bool FindNeedFill();
    virtual bool Fill(int r, int c, bool replace);
    virtual void AddNewBox(int r, int c);
    virtual bool CheckWin();
    virtual bool CheckGame();
    virtual void HideGuide();
    virtual void ShowGrade_Tower();
    virtual void MatchTowerBombBomb(int r, int c);
    virtual void MatchTowerAll();
    bool CanSwap(int r, int c) const;
    engine::Vec2 GetElementByDirection(int r, int c, Direction dir) const;
    void SwapElement(Element* box, int r2, int c2);
    void NotSwapAction(Element* box, Direction dir);
    bool HasElementType() const;
    void InitFlyTarget();
    void DoClear(bool first);
    void OnTimer();
    void InitTool();
    void ShowToolBgUI();
    bool IsGruideTouch(int r, int c);
    void HideGuide(int r, int c);

    // --- move loop: swap, matches, clear passes, specials, refill (GameControl.Swap/Match/Clear/Fill) ---
    // Moves whose end-of-move events are still due; m_game_swaping mirrors "one or more", so moves
    // that overlap each get their events.
    int m_movesToClose = 0;
    // Closing steps scheduled and not yet run; a refill that settles meanwhile leaves the board to them.
    int m_closingsDue = 0;

    // --- who holds the board ---
    // The counters and flags above stay the storage; holds are taken and given back by reason, so
    // every change to them goes through one place and a debug dump can say who keeps the board busy.
    enum class HoldReason {
        Move,     // a move accepted and not yet closed: m_movesToClose (m_game_swaping mirrors it)
        Closing,  // a closing step scheduled: m_closingsDue
        Fill,     // a refill falling: m_fillNum
        Flight,   // a propeller in the air: m_flyNum
        Effect,   // a colour ball or a combination running: m_colorEffects (m_color_matching mirrors it)
    };
    // One hold of one reason, given back when the token goes (or by Release). Handed to After, it is
    // given back just before the scheduled call runs.
    class BoardHold {
    public:
        BoardHold() = default;
        BoardHold(BoardHold&& o) noexcept : gc_(std::exchange(o.gc_, nullptr)), why_(o.why_) {}
        BoardHold& operator=(BoardHold&& o) noexcept {
            if (this != &o) {
                Release();
                gc_ = std::exchange(o.gc_, nullptr);
                why_ = o.why_;
            }
            return *this;
        }
        BoardHold(const BoardHold&) = delete;
        BoardHold& operator=(const BoardHold&) = delete;
        ~BoardHold() { Release(); }
        void Release() {
            // A board already gone has nothing to give back.
            if (GameControl* gc = std::exchange(gc_, nullptr).Get()) gc->ReleaseHold(why_);
        }
        explicit operator bool() const { return gc_.Alive(); }
        HoldReason reason() const { return why_; }

    private:
        friend class GameControl;
        BoardHold(GameControl* gc, HoldReason why) : gc_(gc), why_(why) {}
        engine::Ref<GameControl> gc_;
        HoldReason why_ = HoldReason::Move;
    };
    [[nodiscard]] BoardHold Hold(HoldReason why) {
        TakeHold(why);
        return BoardHold(this, why);
    }
    void TakeHold(HoldReason why);
    void ReleaseHold(HoldReason why);
    int Holds(HoldReason why) const;
    // The board is still and input may open: no hold of any reason, no move left open, not clearing,
    // no piece falling or swapping. What the tests, benchmarks, hint player and level end ask. Input
    // itself is not read: the loop gives it back on its own terms (start boosters, the level end), and
    // whether the player may act now is InputOpen().
    bool IsSettled() const;
    // "move 1, closing 0, fill 2, flight 0, effect 0" and the flags, for the debug log.
    std::string BusyDump() const;

    // The steps of the move loop, for the --debug log of what hands over to what. A move runs
    // Swap -> Pass (a pass per special fired) -> Closing -> Settle, then Pass again for a cascade,
    // Shuffle for a board with no move, or rest. Flights land and effects end into a Pass or a Closing.
    enum class BoardPhase { Swap, Refused, Pass, Closing, Settle, Landing, EffectEnd, Shuffle };
    // Logs every hand-over between phases through the log facade (set by --debug).
    static inline bool logPhases = false;
    // The one way the loop schedules its next phase: `fn` after `seconds` of game time, dropped with
    // the board. With a hold, the hold is given back just before `fn` runs.
    template <class Fn>
    void After(float seconds, BoardPhase next, Fn&& fn) {
        if (logPhases) LogPhase(next, seconds);
        engine::DelayedCall(seconds, std::forward<Fn>(fn), this);
    }
    template <class Fn>
    void After(float seconds, BoardPhase next, BoardHold hold, Fn&& fn) {
        if (!hold) return After(seconds, next, std::forward<Fn>(fn));
        if (logPhases) LogPhase(next, seconds);
        // The call owns the hold from here: a call dropped with its board has nothing to give back.
        HoldReason why = hold.reason();
        hold.gc_ = nullptr;
        engine::DelayedCall(
            seconds,
            [this, why, fn = std::forward<Fn>(fn)]() mutable {
                ReleaseHold(why);
                fn();
            },
            this);
    }
    void LogPhase(BoardPhase next, float seconds) const;
    // The player may act on the board: input on and a move left.
    bool InputOpen() const { return m_touchEnble && m_moveNum > 0; }
    // A move spent by the player: a swap when its dragged piece arrives, a tap on a special at once.
    // The moves left, the goals' fly targets and the input rule of the early levels are decided here.
    enum class MoveKind { Swap, Tap };
    void SpendMove(MoveKind kind);

    void ChangeElementData(Element* element1, int row2, int col2);
    void ChangeElementData(Element* box1, Element* box2);
    bool MatchItem(int r, int c, bool flag);
    int MatchX(int r, int c, bool flag, bool combine);
    int MatchY(int r, int c, bool flag, bool combine);
    bool MatchSquare(int r, int c, bool flag);
    bool CheckSame(int r, int c, int type, int kind) const;
    bool MatchSpical(Element* box1, Element* box2, bool flag);
    bool LockItem(int r, int c);
    void LockX(int r, int c);
    void LockY(int r, int c);
    bool LockSquare(int r, int c);
    bool MatchAll(bool flag);
    // With sameBoard, for a board on which nothing but match marks has changed since the last
    // MatchAll: the search reads the colours that one took instead of taking them again.
    bool MatchAll(bool flag, bool sameBoard);
    // The pieces (ElementIn, by r * kMaxHeight + c) of the last search when it read the whole of this
    // board; null otherwise. They hold while the board has not changed since.
    const Element* const* SearchedPieces() const;
    bool MatchAuto(int r, int c, bool flag);
    void MatchObstacle();
    void MatchObstacle(int r, int c, int type);
    void MatchObstacle2(int r, int c, int type);
    void GrassX(int r, int c);
    void GrassY(int r, int c);
    bool DoSpecial();
    bool DoSpecial(int r, int c);
    void MakeCombine(int r, int c, SpecialType type, bool action, bool isSound);
    int MatchRow(int r, int c, bool action);
    void MatchColor(int r, int c, int type);
    int GetColorType() const;
    void MarkAvail(int r, int c);
    void SetGrassBg(int r, int c);
    void ClearItem(int r, int c, bool flag);
    engine::Vec2 SearchTarget(bool hasGrass);
    std::vector<engine::Vec2> SearchTarget(int target);
    std::vector<engine::Vec2> SearchTarget2();
    std::vector<engine::Vec2> SearchDuck(int r, int c) const;
    bool CheckMagicBoxInBroad() const;
    void ResetStatus();
    void StopTipAction();
    void FindTargetList();
    void FillBox();
    bool IsExistDown(int r, int c) const;
    bool FillDown(int r, int c, bool replace);
    bool FillDuck(int r, int c, bool replace);
    bool IsDuckPos(int r, int c, int type) const;
    void Replare(int oldr, int oldc, int newr, int newc);
    bool CheckColBoard(int r, int c) const;
    bool CheckIsNoBox(int r, int c) const;
    bool CheckIsObstacle(int r, int c) const;
    bool CheckColBigDuck(int r, int c) const;
    float RunAllBoxAction();
    bool CheckHasFill();
    // With afterSearch, right after a MatchAll that found no match, the board unchanged since: the
    // open-cell test reads the pieces that search has read.
    bool CheckHasFill(bool afterSearch);
    void ResetColCount();
    int GetElementCountByBroad(int kind, int type) const;
    int GetCountByTarget(int type) const;
    int GetWindowNum(int type) const;
    int GetElementCountInBroad(int type) const;
    bool FallBigElement(int r, int c);
    // A cell that a refill fills: code 0, no blocker, no curtain window, no cage.
    bool IsFillable(int r, int c) const;

    // --- narrowed scans ---
    // The refill sweeps pass over the cells under each column's lowest open cell, and the cascade
    // search asks the full match rule only where a snapshot of the board's colours finds a match; the
    // move search tries its swaps on such a snapshot. With checkScans (tests) every cell passed over
    // and every swap tried is asked the full rule as well; a disagreement is logged and counted in
    // scanMismatches.
    static inline bool checkScans = false;
    static inline int scanMismatches = 0;
    void CheckSkippedFill(int r, int c);
    void CheckSkippedSteps(int r);

    // --- calls the move loop makes into blockers, covers, goals, combinations, shuffle and tools ---
    bool MatchSuper(Element* element1, Element* element2);
    // Whether MatchSuper would play a combination for the pair instead of firing it one by one.
    static bool IsCombination(const Element* element1, const Element* element2);
    void DoObstacle();
    void DoGrass();
    void ClearFloor(int r, int c);
    void ClearCage(int r, int c);
    void ClearElement(int r, int c);
    void ClearJamBg(int r, int c);
    void JihuoBorad();
    void ClearRoofItem(int r, int c);
    void ClearObstacle(int r, int c);
    // One hit, arriving at (r, c), on the multi-cell blocker that covers it.
    void ClearBigObstacle(int r, int c);
    // Cupboard group `type` opens once no cell of it holds a key any more (row and col unused).
    void ClearCupBroad(int row, int col, int type);
    // The ice flood of group `type` from (r, c), its removal `tt` seconds from now; each connected
    // torpedo of the group goes 0.02 s after the one it was reached from.
    void ClearIceBroad(int r, int c, int type, float tt);
    // A delayed credit or a throw has landed and given back its flight: with no other flight out, the
    // move goes on as after a propeller's landing (the end of a move that waited for it, the refill).
    void FlightLanded();
    // What emptied throwers, the firework box, the alien and the bubble gun do next.
    engine::Routine JumpElement(int r, int c);
    engine::Routine JumpCarrot(int r, int c);
    engine::Routine JumpGrass(int r, int c);
    engine::Routine JumpChick(int r, int c);
    engine::Routine DoPopcornMachine(int r, int c);
    engine::Routine JumpPopcornItem(int r, int c);
    engine::Routine AlienBoomAction(int rr, int cc, engine::Ref<Obstacle> obs);
    engine::Routine DoDynamiteBomb(engine::Ref<engine::GameObject> obj);
    // --- the throwers' targets, flights and landings (board_rules/GameControl.Throws.cpp) ---
    // Grass tiles on their way to a cell. Jump_Arr counts the pieces, bags and popcorn on their way,
    // so that two flights to one cell, or a grass tile and a piece, never cancel each other's hold.
    Layer<int> JumpGrass_Arr{};
    // Cells a popcorn bag or popcorn is on its way to: blockers to be, for the next throws' choice.
    std::vector<std::pair<int, int>> m_blockerLandings;
    // Target cells, x the column r and y the row c.
    std::vector<engine::Vec2> InitBoxListNotType(int type);
    std::vector<engine::Vec2> InitGrassVec();
    std::vector<engine::Vec2> InitPopcornBagVec1();
    std::vector<engine::Vec2> InitPopcornBagVec2();
    std::vector<engine::Vec2> InitTopList();
    bool CanJumpPos(int r, int c) const;
    // Takes a random entry out of `list`; none when it is empty.
    std::optional<engine::Vec2> GetVectorList(std::vector<engine::Vec2>& list);
    // Removes and credits the piece a landing replaces; false when the cell cannot take the landing
    // (a blocker came, or a piece stands there that only an exit or its own hits may remove).
    bool ReplaceElement(int row, int col);
    // Shut every magic box, carrot pot or flower bed 0.8 s from now.
    engine::Routine CloseMagicBox();
    engine::Routine CloseCarrotPot();
    engine::Routine CloseGrassPot();
    // One upright (1) or lying (2) popcorn bag thrown from the machine anchored at (r, c).
    void JumpPopcornBag1(int r, int c);
    void JumpPopcornBag2(int r, int c);
    Obstacle* CreatePopcornBag(int r, int c, int type);
    Obstacle* CreatePopcornItem(int r, int c);

private:
    // One thrown thing: its flying object, where it goes, what it holds, and what its landing does.
    struct Throw;
    void LaunchThrow(Throw&& t);
    // Three more of a thrower's quota taken: false when it was already thrown; the last three start
    // `shut` for the throwers of that kind.
    bool TakeThrowQuota(int& thrown, int quota, engine::Routine (GameControl::*shut)());
    // Up to three purple pieces (or carrots) thrown from (r, c) onto cells drawn from `list`.
    void ThrowThreePieces(std::vector<engine::Vec2>& list, int r, int c, bool carrots);
    void LandThrow(Throw& t);
    void Unreserve(Throw& t);
    // The end of a thrower's routine: its hold of the board given back, and the move loop re-entered.
    void EndThrows(BoardHold& hold);

public:
    void BubbleGunMoveNext(int r, int c);
    // Grass laid on the 4 x 4 around a grass tuft that went, and the floor goals recounted after it.
    void CreateGrassBg(int r, int c);
    void UpdateGrassBgTarget();
    // The cage and blocker steps of the hit filter: whether a match of colour `type` (0: an effect)
    // marks the cage or blocker of (r, c).
    void MatchObstacleBlocker(int r, int c, int type);
    // ClearItem's blocker step: a multi-cell blocker takes ClearBigObstacle, a single-cell one is
    // flagged and takes ClearObstacle.
    void ClearBlocker(int r, int c);
    // The hits the blocker (unless it is closing) and the floor of a cell can still take: their share
    // of FlyTarge_Arr.
    int BlockerFlyHits(int r, int c) const;
    // A cell that still needs hits, for a propeller aiming at blockers and covers (SearchTarget2).
    bool NeedsHits(int r, int c) const;
    // A bubble gun's body or corner: never hit, never landed on.
    bool IsBubbleGunPath(int r, int c) const;
    // An effect's mark on the floor of a cell (a tile at level 2 takes only that), and whether it is set.
    void MarkFloor(int r, int c);
    bool FloorMarked(int r, int c) const;
    void CoinAction(int r, int c, int num);
    void ResetLatern();
    void MonsterJump();
    bool DoDuck();
    void SeSpecialMatching();
    bool EnoughtCount();
    void InitBringTool();
    // The level's next tutorial step; true when a step is on or the level's plan takes this step's
    // slot (the caller then places no start boosters).
    bool ShowGuide();

    // --- move search, hint and shuffle (GameControl.Search.cpp) ---
    // The first move the search finds: swap (r, c) with (r2, c2), or, with r2 < 0, fire the special
    // at (r, c).
    struct FoundMove {
        int r, c, r2, c2;
    };
    std::optional<FoundMove> FindMove();
    // True when the player has a move; with `show` the first one found is nudged as a hint.
    bool CheckCanMatch(bool show);
    bool CheckCanMove(int r, int c) const;
    // Moving box1 into (row2, col2) makes a match at either cell; the board is put back.
    bool CheckSwap(Element* box1, int row2, int col2);
    void ShowTipAction(Element* box1, int row2, int col2);
    void ExchangeBox();
    void ShowTip();
    void StartTipAction();
    bool ValidateBox();
    bool CheckNormalBox(int r, int c) const;
    // Shuffles in a row that left no move; the settle step stops shuffling after m_maxShuffles.
    int m_shuffleCount = 0;
    int m_maxShuffles = 10;

    // --- special combinations (GameControl.Combine.cpp) ---
    // Colour ball + colour ball: the whole board, centred between the two cells.
    void MatchAll(int r, int c, int r2, int c2);
    // Colour ball + rocket, bomb or propeller; (r, c) is the ball's cell.
    void MatchColorCol(int r, int c);
    void MatchColorArea(int r, int c);
    void MatchColorFly(int r, int c);
    // A propeller carrying a rocket or a bomb to its landing cell, and three propellers at once.
    void FlyRow(int r, int c);
    void FlyCol(int r, int c);
    void FlyArea(int r, int c);
    void FlyFly(int r, int c);
    // Bomb + rocket: three rows and three columns after 0.6 s.
    engine::Routine MatchBombColCoro(int r, int c);
    void MatchBombCol(int r, int c);
    void MatchBombBomb(int r, int c);
    void MatchColRow(int r, int c, bool flag);
    // Long effects running now (colour balls, ball and bomb combinations). m_color_matching mirrors
    // "one or more", so the first of two overlapping effects to end does not free the board while the
    // other still runs.
    int m_colorEffects = 0;
    void HoldColorMatching();
    void ReleaseColorMatching();
    bool ColorMatching() const { return m_color_matching || m_colorEffects > 0; }
    // Closing steps that waited for a flight or an effect; their moves end at the next closing step.
    int m_closingsHeld = 0;
    // A landing's closing step found a flight still out and left its refill to the last to land.
    bool m_fillAfterFlights = false;

    // --- effect spawners: one burst each, removed after 2 s ---
    void BoxAction(int r, int c, int type);
    void HengAction(int r, int c);
    void ShuAction(int r, int c);
    void BombAction(int r, int c);
    void BigBombAction(int r, int c);
    void FlyAction(int r, int c);
    void FlyAction2(int r, int c);
    void FlyHit(int r, int c);
    void BuildAction(int r, int c);
    void BuildAction2(int r, int c);
    void JamBgAction(int r, int c);
    void RoofAction(int r, int c);
    void ObstacleAction1(int r, int c, int type);
    void ObstacleAction2(int r, int c, int type);
    void VaseAction(int r, int c);
    void GrassAction1(engine::Vec3 pos);
    void GrassAction2(engine::Vec3 pos);
    void GrassAction3(engine::Vec3 pos);
    void GrassAction4(int r, int c);
    void GrassAction5(int r, int c);
    void GrassPurpleAction(int r, int c);
    void GrassAction0(int r, int c);
    void BookShelfAction1(int r, int c);
    void BookShelfAction2(int r, int c);
    void BookShelfAction3(int r, int c);
    void StoneAction(int r, int c);
    void TrunkAction1(int r, int c);
    void TrunkAction2(int r, int c);
    void TrunkAction3(int r, int c);
    void PawAction(int r, int c);
    void MedcineAction(engine::Vec3 worldPos, int type);
    void MedcineDoneAction(engine::Vec3 pos);
    void HammerAction(int r, int c);
    void SmokeAction();
    void FlowerPotAction(int r, int c);
    void FlowerPotAction2(int r, int c);
    void PetalPieceAction(engine::Vec3 pos);
    void LeafPieceAction(engine::Vec3 pos);
    void ApplePieceAction(engine::Vec3 pos);
    void BubbleAction(int r, int c);

private:
    // Board-internal bursts, fired by the blockers' own hit rules.
    friend class GameControlEffectsTest;
    void ChickHouseAction1(int r, int c);
    void ChickHouseAction2(int r, int c);
    void ChickEggAction(int r, int c);
    void RingBoxAction(int r, int c);
    void RingBoxOpenAction(int r, int c);
    void PigAction(int r, int c);
    void PigAction1(int r, int c);
    void PigAction2(int r, int c);
    void RulerAction1(int r, int c);
    void RulerAction2(int r, int c);
    void KeyFrameAction(int r, int c);
    void RoctAction(int r, int c);
    void LanternAction(int r, int c);
    void IceAction(int r, int c);
    void IceAction2(int r, int c);
    void LampFrameAction(int r, int c);
    void SteelRulerAction(int r, int c);
    void SteelRulerAction2(int r, int c);
    void CandyVanAction(int r, int c);
    void OvenAction(int r, int c);
    void CarrotAction(int r, int c);
    void CageAction(int r, int c);
    void BagAction1(int r, int c);
    void BagAction2(int r, int c);
    void BasketBallAction1(engine::Vec3 pos);
    void BasketBallAction2(engine::Vec3 pos);
    void BallJumpAction(engine::Vec3 pos);
    void PorconMatchineAction(engine::Vec3 pos);
    void PorconBagAction(engine::Vec3 pos);
    void PizzaAction1(int r, int c);
    void PizzaAction2(int r, int c);
    void CactusAction(int r, int c);
    void JellyDuckAction(engine::Vec3 pos);
    void AlienAction(int r, int c);

    // One copy of an asset of the bundle "effect" under the effect layer at a board-local point.
    engine::GameObject* SpawnEffect(const std::string& asset, engine::Vec3 localPos, float seconds = 2);

    // The start of a colour ball combination at the ball's cell (r, c): the board held, the ball's
    // effects up, and the pieces of the commonest colour taken.
    struct ColourStart {
        engine::Vec3 at;
        engine::Ref<engine::GameObject> eff1, eff2;
        int type;
        bool hasGrass;
        std::vector<Element*> taken;
    };
    ColourStart StartColourCombine(int r, int c);
    // The colour ball + rocket or propeller steps; `into` is what each taken piece turns into.
    void ColorCombine(int r, int c, SpecialType into);
    // A propeller taking off from (r, c) with a rocket or bomb (eff 5, 6 or 7) for its landing cell.
    void FlyCarrying(int r, int c, int eff);
    // Input back on at the end of an effect, unless start boosters are still to be placed.
    void InputAfterEffect() {
        if (bringCount <= 0) m_touchEnble = true;
    }

    // The move loop's own steps.
    void ArriveSwap(engine::Ref<Element> element1, engine::Ref<Element> element2, int r1, int c1, int r2,
                    int c2, bool match1, bool match2, bool spical);
    void CloseMove();
    void RunMoveEnd();
    void SettleFill();
    Element* SpawnRulePiece(int r, int c);
    Element* CreatorPiece(int r, int c);
    // A piece of a kind from board::PieceKind's table at (r, c); nullptr when its template is missing
    // or is not that piece. Templates so that this header needs no table.
    template <class Kind>
    Element* CreateKind(const Kind& kind, int r, int c, int level) {
        Element* e = PlacePiece(kind.prefab ? FromPrefabs(kind.prefab) : NewPiece(), r, c);
        return e && kind.init(e, r, c, level) ? e : nullptr;
    }
    // Whether the board holds fewer of the kind than its goal asks for.
    template <class Kind>
    bool BelowGoal(const Kind& kind) {
        int want = kind.windowGoal ? GetWindowNum(kind.goal) : GetCountByTarget(kind.goal);
        return GetElementCountByBroad(kind.kind, kind.type) < want;
    }
    // Shows the burst of row `row` of board::kEffects at `at`; `variant` picks the asset of a row that
    // has several.
    engine::GameObject* PlayEffect(size_t row, engine::Vec3 at, int variant = 0);
    engine::GameObject* BoardEffect(const std::string& asset, engine::GameObject* parent,
                                    engine::Vec3 localPos);
    void FindSceneObjects();
    void BuildLevel(const MapData& map);
    // Places a new piece made by `make` at (r, c) and enters it.
    Element* PlacePiece(engine::GameObject* go, int r, int c);
    engine::GameObject* FromPrefabs(const std::string& asset);
    // A copy of the plain piece template under the piece root.
    engine::GameObject* NewPiece() { return m_element ? m_element(m_elementRoot.Get()) : nullptr; }

    int m_row_InMap = 0;
    int m_col_InMap = 0;
    float screenScale_ = 0;
    float touchScale_ = 0;
    int showTipTime_ = 0;

    // Goals
public:
    // Something of goal id `type` left cell (r, c); true when a goal took it. `lv` staggers colour
    // icons by the piece's place in its clear pass (0 from every other caller).
    bool CollectTarget(int r, int c, int type, int lv);
    // Chicks (18), monsters (31) and bubble-gun heads (49) fly to the goal box themselves.
    bool CollectTarget(int r, int c, int type, engine::GameObject* node);
    bool CheckWin2();
    bool CheckLose();
    void BookAction(int r, int c, int num);
    void DroneAction(int r, int c, int num);
    void WindowCollect(int r, int c, int type);
    void MissileCollect(int r, int c, int type);
    void BoxCollect(int i, int r, int c, engine::GameObject* node, int lv);
    void CookieCollect(int i, int r, int c, engine::GameObject* node);
    void CoinCollect(int i, int r, int c, engine::GameObject* node);
    void MonsterCollect(int i, int r, int c, engine::GameObject* node);
    void WallTargetCollect(int r, int c);
    void DaGouAction(int i);
    bool CheckFlowerInBroad();
    bool CheckJellyInBroad();
    void ResetWindow(int id);
    void SetToasterClose();
    void SetCookieBoxClose();
    void SetCoffeeClose();
    // A cactus regrew a step: each cactus goal wants one hit more.
    void UpdateCactusTarget();

    // --- missiles and bubble guns (board_rules/GameControl.Missiles.cpp) ---
    // One cell of a missile's sweep: whatever is in it goes, whatever its level.
    void MissileClear(int r, int c);
    // The sweeps of a fired missile anchored at (row, col), one cell every 0.06 s after 0.18 s: up its
    // column from the missile, the whole column from the top, the whole row from the right edge, and
    // its row from the missile to the right edge. Each holds the board (m_flyNum) until it ends.
    engine::Routine MissileClearUp(int row, int col);
    engine::Routine MissileClearDown(int row, int col);
    engine::Routine MissileClearRight(int row, int col);
    engine::Routine MissileClearLeft(int row, int col);
    // Starts the sweep of a missile pointing `direction` (1 up, 2 down, 3 left, 4 right).
    void FireMissile(int direction, int row, int col);
    // The meeting of a bubble-gun head at (r, c) with the other head of its gun (BubbleGunMoveNext, with
    // the blocker hits, is one step of a head).
    void CheckBuubleGunEnd(int r, int c);

    // Columns (bit r for column r) where a piece was given steps to play since the last playback
    // (Replare, FillDuck, AddNewBox); the playback visits only these (the check mode checks the rest).
    uint32_t m_stepColumns = 0;

    // Start boosters and pieces brought in (EnoughtCount and InitBringTool are with the move loop's
    // calls above).
public:
    // The plain pieces that may become a brought-in special, bottom row first.
    std::vector<engine::Ref<Element>> InitBoxList();
    // Takes a random candidate out of `list`; null when none is left (entries gone or no longer plain
    // are dropped on the way).
    Element* GetBoxByList(std::vector<engine::Ref<Element>>& list);
    // One special brought in on a random candidate: a row rocket, a bomb, a colour ball.
    void BringInCol(std::vector<engine::Ref<Element>>& list);
    void BringInBomb(std::vector<engine::Ref<Element>>& list);
    void BringInColor(std::vector<engine::Ref<Element>>& list);
    // What the level start wants to place: the chosen start boosters, the free pieces of a video
    // start and the win streak's gifts.
    int BringWantedCount() const;
    // The level start's routine runs, or a placement has not landed yet; input stays off meanwhile.
    bool BringInRunning() const { return m_bringRunning || m_bringsInFlight > 0; }
    // The level ends (win or lose screen, home): start boosters chosen and never placed are dropped,
    // uncharged, with the free pieces of a video start.
    void ClearBringBoosts();

private:
    engine::Routine BringToolRoutine();
    engine::Routine WinStreakGifts(std::vector<engine::Ref<Element>>& list, int streak);
    // A placement on a candidate of `list`; `paidTool` is the start booster the wallet paid for it (0:
    // none), given back when the piece is gone by the time the special would land.
    void BringIn(std::vector<engine::Ref<Element>>& list, SpecialType type, int paidTool);
    // The piece taken at (r, c) becomes `type`, if it is still there and plain.
    void LandBringIn(const engine::Ref<Element>& piece, int r, int c, SpecialType type, int paidTool);
    bool m_bringRunning = false;
    int m_bringsInFlight = 0;

    // --- in-level tools: the tool bar, its info panel and the extra-moves offer at level start
    // (board_rules/GameControl.Tools.cpp) ---
public:
    // Tool i (hammer, glove, cannon, dice) unlocks at this level.
    static constexpr std::array<int, 4> kToolUnlockLevels{8, 14, 17, 19};
    // The tool that unlocks at this level, or -1.
    static constexpr int ToolUnlockingAt(int level) {
        for (size_t i = 0; i < kToolUnlockLevels.size(); ++i)
            if (kToolUnlockLevels[i] == level) return int(i);
        return -1;
    }
    // A tool button's click; also the re-arm after a purchase.
    void UseTool(int index);
    void ShowPanel(int index);
    void HidePanel();
    // Listeners: the panel's own click, a board tap or the shuffle button, a purchase, the wallet.
    void HidePanel(const std::any& payload);
    void BoostClick(const std::any& payload);
    void BuyToolAction(const std::any& payload);
    void OnChangeCoin(const std::any& payload);
    void SetToolNoFree(int index);
    void ShowAddMoveAds();
    void Add3MovesAction();
    void ContinueGame();
    // What the tutorial's tool steps use: the button of tool `index` (null outside 0..3), whether it
    // is unlocked on this level, the button put back in its place on the bar (from the tutorial's
    // overlay), and one free use granted (one added to the wallet and the bar, which the fire spends).
    engine::GameObject* ToolButton(int index) const;
    bool ToolUnlocked(int index) const;
    void ReturnToolButton(int index);
    void GrantFreeToolUse(int index);
    // The count badge of tool `index` from the bar's count: the number, or a "+" with none left.
    void ShowToolCount(int index);
    // A tool is firing: taken at the tap, given back when its effect starts on the board's own clear.
    bool ToolFiring() const { return m_toolHolds > 0; }

private:
    void TakeToolHold();
    void ReleaseToolHold();
    void FireTool(int index, int r, int c, bool hasGrass);
    void OpenBoosterShop(int index);
    engine::Routine ShowToolBgRoutine();
    int m_toolHolds = 0;
    int m_toolPanelIndex = -1;  // the panel's place under the canvas, where the dice's panel returns

    // The level end (board_rules/GameControl.LevelEnd.cpp): CheckGame above decides; these run it.
public:
    void ShowFuhuoLayer();
    void OnFuhuo();
    void OnFuhuoVideo();
    void OnShowLose();
    void OnSkipPanelClick();
    void ImmediateWin();
    void LevelComplete();
    void ChangeCoinTarget();
    void HarvestTime();
    void DoHarvest();
    bool HasSpecial() const;
    int GetSpecialNum() const;
    void ShowWinLayer();
    // The payout by difficulty (1 hard, 2 super hard, else normal): coins, pass points, multiple.
    struct WinPayout {
        int coins, passPoints, multiple;
    };
    static WinPayout PayoutFor(int difficulty);
    // Moves a revive sets after `levelFailCount` earlier losses of the level (not the video revive).
    static int ReviveMoves(int levelFailCount);
    // Deals the plain pieces new colours from the level's colours so that a move exists and no run is
    // ready-made; false (nothing changed) when no deal can give a move.
    bool DealNewColours();
    // A board that no deal can unlock: the level is lost at once, with no revive offered, nothing
    // charged and the win streak kept (the player did not give up).
    void LoseStuckBoard();

private:
    void RecordWin();
    void CelebrationEnd();
    void BattleCelebrationEnd();
    void ShowTouchPanel();
    void ReviveBadge(const char* asset, float up, float settle, float shrink, int picture);
    void TakeEndHold();
    void ReleaseEndHold();
    engine::Routine DoFireWork();
    engine::Routine HarvestTimeTor();
    engine::Routine CoinFlyAction(int r, int c, int num);
    // A wall level's change of part, then a settle of the new part.
    engine::Routine NextPart();
    bool m_partChanging = false;
    // The sweep of a missile pointing `direction` from its anchor (row, col).
    engine::Routine MissileSweep(int row, int col, int direction);
    int m_harvestFlying = 0;

    // Walkers and spreading grass (board_rules/GameControl.Walkers.cpp); DoDuck, MonsterJump () and
    // ResetLatern are with the move loop's calls above.
public:
    // The monster at (r, c) climbs over the piece above it, if it may.
    void MonsterJump(int r, int c);
    // The monster at (r, c) would still fall: an open cell below it before any blocker.
    bool IsMonsterDown(int r, int c) const;
    // Spreading grass along the whole row `col` / the whole column `row`.
    void SetGrassRow(int col);
    void SetGrassCol(int row);
    // Marks every exit cell with an arrow at its edge, pointing out of the board (up for the top row).
    void ShowExits();

private:
    // A chick or monster at (r, c) on an exit leaves, flying to its goal; a jelly duck leaves from its
    // four cells.
    void WalkerLeaves(Element* walker, int r, int c);
    void DuckLeaves(Element* duck);
    // Whether the level file being played has exits and can bring lanterns, read once a file, so
    // that a board with neither scans nothing for them.
    void ReadWalkerKinds();
    const MapData* m_walkersReadFrom = nullptr;
    bool m_levelHasExits = false, m_levelHasLanterns = false;
};

// Inline: the move loop asks for pieces by cell more than for anything else.
#include "board/Element.h"
inline Element* GameControl::ElementIn(int r, int c) const {
    Element* e = Element_Arr[size_t(r)][size_t(c)].Get();
    return e && !e->IsDestroying() && !e->gameObject()->IsDestroying() ? e : nullptr;
}
inline Element* GameControl::ElementAt(int r, int c) const {
    if (r < 0 || r >= board::kMaxWidth || c < 0 || c >= board::kMaxHeight) return nullptr;
    return ElementIn(r, c);
}

// Tests put the forced level back with the managers.
inline const engine::StaticReset kForcedLevelReset{[] { GameControl::forcedLevel = 0; }};
