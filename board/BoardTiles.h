#pragma once
// The board's passive furniture: floors under the pieces, cages over them, roof tiles, the booster
// picker's cell tiles and the ice-crack decoration.
#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Skeleton.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

class Floor : public engine::Component {
public:
    engine::Ref<engine::Image> m_texture;
    int m_kind = 0, m_type = 0, m_level = 0;
    bool m_matching = false;
    void InitGrass(int lv);
    void InitPinkGrass();
    void InitFloor(int lv);
    void ShowGrass();
};

class Cage : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    int m_level = 0;
    bool m_matching = false;
    void Init(int level);
    void DoCage();
    void OnPointerClick(engine::PointerEventData& e) override;
};

class RoofItem : public engine::Component {
public:
    bool m_top = false, m_down = false, m_right = false, m_left = false;
    std::array<engine::Ref<engine::Image>, 4> m_roofImages{};
    std::vector<std::string> righSprites, leftSprites, midSprites;
    engine::Ref<engine::GameObject> m_shadowObj1, m_shadowObj2, m_shadowObj3;
    void Init(bool top, bool down, bool right, bool left);
    void InitView();
};

// A cell tile of the booster picker: a tap while a tool waits for a cell reports the cell.
class Board : public engine::Component, public engine::IPointerClickHandler {
public:
    int row = 0, col = 0;
    void OnPointerClick(engine::PointerEventData& e) override;
};

class RandomIceCrack : public engine::Component {
public:
    std::vector<std::string> sprites;
    void Start() override;
};
