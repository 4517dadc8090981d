// The events every player move sends: the lamps' "ChangeColor" when the move is made, before anything
// of it clears, and the end-of-move events once per move when its clear chain ends, in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"

namespace {

class MoveEvents : public test::GridBoardWorld {};

// Records the move's events in order, and whether anything of the move had cleared when the lamps
// were told.
struct EventLog {
    GameControl* gc;
    int pieces;
    std::vector<std::string> seen;
    bool clearedFirst = false;
    explicit EventLog(GameControl* board) : gc(board), pieces(Count(board)) {
        auto& bus = EventManager::Instance();
        bus.AddEventListener(EventTag::ChangeColor, this, &EventLog::Colour);
        bus.AddEventListener(EventTag::ChangeOvenOpenState, this, &EventLog::Oven);
        bus.AddEventListener(EventTag::ExtendCactusAction, this, &EventLog::Cactus);
        bus.AddEventListener(EventTag::AlienRollback, this, &EventLog::Alien);
    }
    ~EventLog() { EventManager::ResetForTests(); }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    // Pieces on the board and specials that have not fired.
    static int Count(GameControl* gc) {
        int n = 0;
        for (int r = 0; r < gc->Row_InMap(); ++r)
            for (int c = 0; c < gc->Col_InMap(); ++c)
                if (Element* e = gc->ElementAt(r, c))
                    n += 1 + (e->m_kind == -1 && e->m_specialType != SpecialType::No_Clear);
        return n;
    }
    void Colour(const EventPayload&) {
        seen.push_back("colour");
        clearedFirst |= Count(gc) != pieces;
    }
    void Oven(const EventPayload&) { seen.push_back("oven"); }
    void Cactus(const EventPayload&) { seen.push_back("cactus"); }
    void Alien(const EventPayload&) { seen.push_back("alien"); }
};

TEST_F(MoveEvents, EveryMoveTellsTheLampsBeforeItClearsAndEndsOnce) {
    const std::vector<std::string> one = {"colour", "oven", "cactus", "alien"};
    struct Case {
        const char* what;
        const char* grid;
        int r, c;
        Direction dir;  // Direction::Left with tap: a tap on (r, c)
        bool tap;
    };
    const Case cases[] = {
        {"a swap", "c c c c / c c R c / R R c c", 2, 1, Direction::Down, false},
        {"a tap on a rocket", "c c c c / c - c c / c c c c", 1, 1, Direction::Left, true},
        {"a tap on a propeller", "c c c c / c + c c / c c c c", 1, 1, Direction::Left, true},
        {"two rockets", "c c c c / c - | c / c c c c", 1, 1, Direction::Right, false},
        {"a ball and a plain piece", "c c c c / c @ R c / R c c c", 1, 1, Direction::Right, false},
        {"a propeller and a bomb", "c c c c c / c + * c c / c c c c c", 1, 1, Direction::Right, false},
    };
    for (const Case& k : cases) {
        GameControl* gc = Board(k.grid);
        ASSERT_NE(gc, nullptr) << k.what;
        EventLog events(gc);
        if (k.tap)
            Tap(gc->ElementAt(k.r, k.c));
        else
            Swap(gc, k.r, k.c, k.dir);
        ASSERT_TRUE(Settle(gc)) << k.what << ": " << gc->BusyDump();
        EXPECT_EQ(gc->m_moveNum, 19) << k.what;
        EXPECT_EQ(events.seen, one) << k.what;
        EXPECT_FALSE(events.clearedFirst) << k.what;
    }
}

TEST_F(MoveEvents, ASwapAndATapWhileItResolvesAreTwoMovesInOrder) {
    GameControl* gc = Board("c c c c c - / c c R c c c / R R c c c c / c c c c c c");
    EventLog events(gc);
    Swap(gc, 2, 2, Direction::Down);
    StepSeconds(0.2f);
    ASSERT_EQ(events.seen, std::vector<std::string>{"colour"});
    events.pieces = EventLog::Count(gc);
    Tap(gc->ElementAt(5, 3));
    ASSERT_TRUE(Settle(gc)) << gc->BusyDump();
    EXPECT_EQ(gc->m_moveNum, 18);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"colour", "colour", "oven", "cactus", "alien", "oven",
                                                     "cactus", "alien"}));
    EXPECT_FALSE(events.clearedFirst);
}

}  // namespace
