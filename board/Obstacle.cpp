// The single-cell blockers, the macaroon track and the curtain window.
#include "board/Obstacle.h"

bool Obstacle::MatchObs(int) {
    return true;
}
void Obstacle::SetLevel() {}

// --- LittleObstacle ---

void LittleObstacle::InitBox(int lv) {
    m_kind = obstacle_kind::Box;
    m_type = 0;
    m_level = lv;
}
void LittleObstacle::InitColorBox(int type, int lv) {
    m_kind = obstacle_kind::Box;
    m_type = type;
    m_level = lv;
}
void LittleObstacle::DoBox() {}
void LittleObstacle::InitToaster() {
    m_kind = obstacle_kind::Toaster;
    m_type = 1;
    m_level = 5;
}
void LittleObstacle::CloseToaster() {
    m_closing = true;
}
void LittleObstacle::InitStone(int lv) {
    m_kind = obstacle_kind::Stone;
    m_level = lv;
}
void LittleObstacle::InitCup(int r, int c, int type) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::CupKey;
    m_type = type;
    m_level = 1;
}
void LittleObstacle::InitIcetorpedo(int r, int c, int type) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::IceTorpedo;
    m_type = type;
    m_level = 5;
}
void LittleObstacle::DoIcetorpedo() {}
void LittleObstacle::InitMagicHat(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Magic;
    m_level = 3;
}
bool LittleObstacle::MatchObs(int type) {
    return type == m_type || m_type == 0;
}

// --- the others ---

void CookieBox::InitCookieBox(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Toaster;
    m_type = 2;
    m_level = 5;
}
void CookieBox::SetLevel() {}

void RulerObs::Start() {
    m_kind = obstacle_kind::Ruler;
}
void RulerObs::SetRulerLenght(int type, int lv, int r, int c) {
    m_kind = obstacle_kind::Ruler;
    SetAnchor(r, c);
    m_type = type;
    m_level = lv;
}
void RulerObs::DoRuler() {}

void SteelRulerObs::Start() {
    m_kind = obstacle_kind::SteelRuler;
}
void SteelRulerObs::SetRulerLenght(int type, int lv, int r, int c) {
    m_kind = obstacle_kind::SteelRuler;
    SetAnchor(r, c);
    m_type = type;
    m_level = lv;
}
void SteelRulerObs::DoRuler() {}
void SteelRulerObs::SetOtherHead() {}

void MagicBox::InitMagic(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Magic;
    m_level = 3;
}
void MagicBox::SetLevel() {}
void MagicBox::CloseMagicHat() {
    m_closing = true;
}

void CarrotPot::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Carrot;
    m_level = 3;
}
void CarrotPot::SetLevel() {}
void CarrotPot::Close() {
    m_closing = true;
}

void FlowerBed::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Flower;
    m_level = 3;
}
void FlowerBed::SetLevel() {}
void FlowerBed::Close() {
    m_closing = true;
}

void MissileObs::Init(int r, int c, int type) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Missile;
    m_type = type;
}
void MissileObs::SetDirection(int dir, int n) {
    m_num = m_curNum = n;
    m_direction = dir;
}
void MissileObs::SetTarget() {
    --m_num;
}
void MissileObs::DoMissile() {}

void CoffeeMachine::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Coffee;
    m_type = 1;
    m_level = 1;
}
void CoffeeMachine::SetLevel() {}

void BubbleGunObs::Init(int r, int c, int type, int level) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::BubbleGun;
    m_type = type;
    m_level = level;
}
void BubbleGunObs::InitHead(bool) {}
void BubbleGunObs::InitBody() {}
void BubbleGunObs::InitCornor() {}
void BubbleGunObs::ResetHead() {}

void MacaroonObs::Init(int r, int c) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Macaroon;
    m_level = 2;
}
void MacaroonObs::SetLevel() {}

void PopcornBag::Init(int r, int c, int type) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Popcorn;
    m_type = type;
    m_level = 2;
}
void PopcornBag::SetLevel() {}

void PopcornItem::Init(int r, int c, int type) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::Popcorn;
    m_type = type;
    m_level = 1;
}

void CupBoard::InitCup(int r, int c, int type) {
    SetAnchor(r, c);
    m_kind = obstacle_kind::CupKey;
    m_group = type;
    m_level = 1;
}

void MacaroonBg::Init(int type, int index) {
    m_type = type;
    m_index = index;
}
void MacaroonBg::SetDirection(int dir) {
    m_direction = dir;
}
void MacaroonBg::ResetHead() {}

void CurtainWindow::Init(const std::string&) {}
void CurtainWindow::SetTarget() {
    --m_num;
}

namespace board {
void RegisterObstacleAssets(engine::AssetBundle&) {}
}  // namespace board
