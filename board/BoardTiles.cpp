/*
 * Dresses the board's passive tiles and answers taps on cages and picker cells. The Init methods
 * record a tile's state and set its look; a cage's tap handler later chooses an animation by the
 * level Init stored. Unset image and skeleton references are skipped. A picker tile changes
 * nothing itself: it passes its cell on as an event.
 */
#include "board/BoardTiles.h"

#include "board/GameControl.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/Utils.h"
#include "engine/Random.h"

namespace {
void Picture(const engine::Ref<engine::Image>& img, const std::string& sprite, bool native) {
    if (!img) return;
    img->SetSprite(sprite);
    if (native) img->SetNativeSize();
}
}  // namespace

// --- floors ---

void Floor::InitGrass(int lv) {
    m_type = 1;
    m_level = lv;
    Picture(m_texture, "element/grass_" + std::to_string(lv), false);
}

void Floor::InitPinkGrass() {
    m_type = 2;
    m_level = 1;
    Picture(m_texture, "element/flowerpot_grass", false);
}

void Floor::InitFloor(int lv) {
    m_type = 3;
    m_level = lv;
    Picture(m_texture, "element/Lfloor" + std::to_string(lv), true);
}

void Floor::ShowGrass() {
    if (m_texture) Utils::PopScale(m_texture->gameObject(), 0, 1);
}

// --- cages ---

void Cage::Init(int level) {
    m_level = level;
    if (!m_skeleton) return;
    // Levels other than 1 and 2 leave the current animation alone.
    if (level == 2)
        m_skeleton->state.SetAnimation(0, "static", false);
    else if (level == 1)
        m_skeleton->state.SetAnimation(0, "static2", false);
}

void Cage::DoCage() {
    // Plays the level 1 animation whatever m_level holds, and does not change m_level.
    if (m_skeleton) m_skeleton->state.SetAnimation(0, "idle2", false);
}

void Cage::OnPointerClick(engine::PointerEventData&) {
    if (!m_skeleton) return;
    if (m_level == 2)
        m_skeleton->state.SetAnimation(0, "idle", false);
    else if (m_level == 1)
        m_skeleton->state.SetAnimation(0, "idle2", false);
}

// --- roof tiles ---

void RoofItem::Init(bool top, bool down, bool right, bool left) {
    m_top = top;
    m_down = down;
    m_right = right;
    m_left = left;
    InitView();
}

void RoofItem::InitView() {
    auto set = [this](int i, const std::vector<std::string>& list, size_t k) {
        // A missing image or too short a list leaves that quarter's picture as it was.
        if (m_roofImages[size_t(i)] && k < list.size()) m_roofImages[size_t(i)]->SetSprite(list[k]);
    };
    if (m_top) {
        if (!m_left) set(2, leftSprites, 1);
        if (!m_right) set(3, righSprites, 1);
    } else {
        for (int i : {2, 3}) {
            bool side = i == 2 ? m_left : m_right;
            const auto& own = i == 2 ? leftSprites : righSprites;
            if (side) {
                set(i, midSprites, 0);
            } else {
                set(i, own, 0);
                // The shift is relative to the current position, so InitView should run once per
                // tile: a second run lowers the quarter by another 0.7.
                if (auto& img = m_roofImages[size_t(i)])
                    img->transform().SetLocalPosition(img->transform().localPosition() -
                                                      engine::Vec3{0, 0.7f, 0});
            }
        }
    }
    if (!m_down) {
        if (m_shadowObj1) m_shadowObj1->SetActive(true);
        if (m_shadowObj2) m_shadowObj2->SetActive(false);
        if (m_shadowObj3) m_shadowObj3->SetActive(false);
    }
    if (!m_left) set(0, leftSprites, 1);
    if (!m_right) set(1, righSprites, 1);
    // The quarters keep the template's size: each is a quarter of the cell whatever its picture.
}

// --- booster picker ---

void Board::OnPointerClick(engine::PointerEventData&) {
    GameControl* gc = GameControl::Instance.Get();
    if (!gc || !gc->InputOpen() || !gc->ToolSwitch) return;
    // The cell travels in the vector, row as x and col as y.
    EventManager::Instance().TriggerEvent(TypedTag::BoostClick, engine::Vec3(float(row), float(col), 0));
}

// --- ice cracks ---

void RandomIceCrack::Start() {
    // The upper bound is exclusive, so 4 sprites give draws of 0 to 4, where 4 means no crack at
    // all. An empty list draws 0 and hides the object.
    int n = engine::Random::Range(0, int(sprites.size()) + 1);
    if (n == int(sprites.size())) {
        gameObject()->SetActive(false);
        return;
    }
    if (auto* img = GetComponent<engine::Image>()) {
        img->SetSprite(sprites[size_t(n)]);
        img->SetNativeSize();
    }
}
