/*
 * Places the arrow of a tooltip bubble, closes the bubble on a touch, and fills the reward variant
 * with cells. The named placements all go through Place. SetReward and SetReward2 choose the frame
 * size and row break, then leave the building to MakeCells.
 */
#include "core/ShowTextObj.h"

#include <climits>

#include "core/RewardItem.h"
#include "core/Utils.h"
#include "engine/Resources.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

void ShowTextObj::Place(bool up, float x, bool pop) {
    GameObject* shown = up ? jiantou1.Get() : jiantou2.Get();
    GameObject* hidden = up ? jiantou2.Get() : jiantou1.Get();
    if (hidden) hidden->SetActive(false);
    if (shown) {
        shown->SetActive(true);
        // Only x moves; the arrow keeps the height and depth it had.
        Vec3 p = shown->transform.localPosition();
        shown->transform.SetLocalPosition({x, p.y, p.z});
    }
    if (pop) Utils::PopScale(gameObject(), 0, 1);
}

void ShowTextObj::RightUp() {
    Place(true, Xpoint, true);
}
void ShowTextObj::RightDown() {
    Place(false, Xpoint, true);
}
void ShowTextObj::LeftUp(bool ani) {
    Place(true, -Xpoint, ani);
}
void ShowTextObj::LeftDown() {
    Place(false, -Xpoint, true);
}
void ShowTextObj::MiddleUp() {
    Place(true, 0, true);
}
void ShowTextObj::MiddleDown() {
    Place(false, 0, true);
}
void ShowTextObj::LeftDown(float xx) {
    Place(false, xx, false);
}

void ShowTextObj::ShowText(const std::string& text) {
    if (Text* t = m_text.Get()) t->text = text;
}

void ShowTextObj::Start() {
    isShow = true;
}

void ShowTextObj::Update() {
    // The touch that opened the bubble ended before its first frame: the next one to end closes it.
    if (!isShow || Input::touchCount() < 1) return;
    if (Input::GetTouch(0).phase != EventSystem::Touch::Ended) return;
    // Cleared first, so an Update that still arrives before the object is gone does nothing.
    isShow = false;
    Destroy(gameObject());
}

void ShowBoxes::SetReward(const std::vector<RewardStep>& list) {
    if (list.size() > 5) {
        SetReward2(list);
        return;
    }
    // One row grows with its content: three rewards give 102 * 3 + 38 = 344. The -1 below matches
    // no index, so no cell ends a row early.
    if (GameObject* frame = m_kuang.Get())
        frame->transform.SetSizeWithCurrentAnchors(0, 102.0f * float(list.size()) + 38);
    MakeCells(list, -1);
}

void ShowBoxes::SetReward2(const std::vector<RewardStep>& list) {
    bool wide = list.size() > 6;
    if (wide)
        if (GameObject* frame = m_kuang.Get()) frame->transform.SetSizeWithCurrentAnchors(0, 445);
    // The number is the index of the first row's last cell: six rewards break after the third,
    // seven or more after the fourth.
    MakeCells(list, wide ? 3 : 2);
}

void ShowBoxes::MakeCells(const std::vector<RewardStep>& list, int rowEnd) {
    GameObject* frame = m_kuang.Get();
    if (!frame) return;
    for (size_t i = 0; i < list.size(); ++i) {
        const RewardStep& step = list[i];
        GameObject* cell = Resources::Instantiate(itemPath, frame);
        if (!cell) return;
        cells_.push_back(cell);
        if (auto* icon = cell->GetComponent<Image>()) icon->SetSprite(RewardDisplay::IconName(step.type));
        // A cell without both children shows just its icon, yet stays in cells_ so that indexes
        // still match the list.
        if (cell->childCount() < 2) continue;
        GameObject* count = cell->GetChild(0);
        if (auto* text = count->GetComponent<Text>()) {
            // A negative amount is a time and is shown as its positive value. INT_MIN has no
            // positive counterpart in an int, so INT_MAX stands in for it.
            if (step.num < 0)
                text->text = RewardDisplay::UnlimitText(step.num == INT_MIN ? INT_MAX : -step.num);
            else
                text->text = RewardDisplay::CountText(step.num);
        }
        count->SetActive(step.num != 1);
        bool last = i + 1 == list.size();
        // The separator is hidden where no neighbour follows in the same row.
        cell->GetChild(1)->SetActive(!last && int(i) != rowEnd);
    }
    if (GameObject* item = m_item.Get()) item->SetActive(false);
}
