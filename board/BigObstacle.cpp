// The multi-cell blockers.
#include "board/Obstacle.h"

void BookCabinetObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::BookCabinet;
    m_level = 12;
}
void BookCabinetObs::SetLevel() {}

void RefrigeratorObs::Init(int r, int c, const std::string& specified) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Refrigerator;
    m_level = 4;
    SetTypeList(specified.size() == 4 ? specified : "1234");
}
void RefrigeratorObs::SetTypeList(const std::string& specified) {
    m_typeList.clear();
    for (char ch : specified) m_typeList.push_back(ch - '0');
}
bool RefrigeratorObs::MatchObs(int) {
    return true;
}
void RefrigeratorObs::SetLevel() {}

void GrassObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::GrassTuft;
    m_level = 5;
}
void GrassObs::SetLevel() {}

void TrunkObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Trunk;
    m_level = 5;
}
void TrunkObs::SetLevel() {}

void FireworkObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Firework;
    m_level = 8;
    m_typeList = {1, 1, 2, 2, 3, 3, 4, 4};
}
bool FireworkObs::MatchObs(int) {
    return true;
}
void FireworkObs::SetLevel() {}

void DynamiteObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Firework;
    m_level = 8;
}
bool DynamiteObs::MatchObs(int) {
    return true;
}
void DynamiteObs::SetLevel() {}

void ChickHouseObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::ChickHouse;
    m_level = 5;
}
void ChickHouseObs::SetLevel() {}

void LampObs::Start() {}
void LampObs::OnDestroy() {}
void LampObs::SetSpecified(const std::string& specified) {
    for (char ch : specified) m_typeList.push_back(ch - '0');
}
void LampObs::Init(int r, int c, int type) {
    SetAnchor(r, c);
    m_type = type;
    m_level = 6;
    m_kind = obstacle_kind::Lamp;
    FindIndex();
}
void LampObs::FindIndex() {
    m_index = 0;
}
void LampObs::InitColor() {}
bool LampObs::MatchObs(int type) {
    return type == m_type;
}
void LampObs::SetLevel() {}
void LampObs::LampAction() {}
void LampObs::ChangeColor(const EventPayload&) {}

void BasketBallObs::Start() {
    m_bigObj = true;
}
void BasketBallObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::BasketBall;
    m_level = 7;
}
void BasketBallObs::SetLevel() {}
engine::Vec2 BasketBallObs::GetOffSet() const {
    return {0, 0};
}

void PopcornMachine::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::PopcornMachine;
    m_level = 4;
}
void PopcornMachine::SetLevel() {}

void CactusObs::Start() {}
void CactusObs::OnDestroy() {}
void CactusObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Cactus;
    m_level = 4;
    curLevel = 4;
    isExtend = false;
}
void CactusObs::SetLevel() {}
void CactusObs::ExtendCactusAction(const EventPayload&) {}

void AlienObs::Start() {}
void AlienObs::OnDestroy() {}
void AlienObs::Init(int r, int c, int type) {
    SetAnchor(r, c);
    m_type = type;
    m_level = 4;
    m_kind = obstacle_kind::Alien;
}
void AlienObs::SetLevel() {}
void AlienObs::AlienRollbackAction(const EventPayload&) {}

void FlowerFruitObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::FlowerFruit;
    m_level = 15;
}
void FlowerFruitObs::SetLevel() {}

namespace board {
void RegisterBigObstacleAssets(engine::AssetBundle&) {}
}  // namespace board
