// Operations that the board's later parts fill in: blockers and covers, the move engine, the tools,
// and the tutorial steps. Until then they do nothing. Each moves to its own file when
// it is written.
#include "board/GameControl.h"
#include "board/Element.h"
#include "board/Obstacle.h"

// The debug test player.
void GameControl::auto_check_map() {}

// Tools. Until the tool bar comes, the level start shows the tutorial's first step or places the
// start boosters.
void GameControl::InitTool() {
    if (!ShowGuide()) InitBringTool();
}
void GameControl::ShowToolBgUI() {}

// The walkers.
void GameControl::ResetLatern() {}
void GameControl::MonsterJump() {}
bool GameControl::DoDuck() {
    return false;
}

// What emptied blockers do next: the throws, the firework's blast and the alien's release. Until they
// come, a blocker that hands over to them is gone from the board and throws nothing; the firework
// box's object and the alien still leave, the alien with its goal, so that no cell stays held.
engine::Routine GameControl::JumpElement(int, int) {
    co_return;
}
engine::Routine GameControl::JumpCarrot(int, int) {
    co_return;
}
engine::Routine GameControl::JumpGrass(int, int) {
    co_return;
}
engine::Routine GameControl::JumpChick(int, int) {
    co_return;
}
engine::Routine GameControl::DoPopcornMachine(int, int) {
    co_return;
}
engine::Routine GameControl::JumpPopcornItem(int, int) {
    co_return;
}
engine::Routine GameControl::AlienBoomAction(int, int, engine::Ref<Obstacle> obs) {
    if (Obstacle* alien = obs.Get()) {
        for (int r = 0; r < Row_InMap(); ++r)
            for (int c = 0; c < Col_InMap(); ++c)
                if (Obstacle_Arr[r][c].Get() == alien) Obstacle_Arr[r][c] = nullptr;
        CollectTarget(alien->m_row, alien->m_col, 47, 0);
        engine::Destroy(alien->gameObject());
    }
    co_return;
}
engine::Routine GameControl::DoDynamiteBomb(engine::Ref<engine::GameObject> obj) {
    if (obj) engine::Destroy(obj.Get());
    co_return;
}
