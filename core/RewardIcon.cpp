/*
 * Fills an icon and a text with the names and wording of RewardDisplay; a missing image or text is
 * skipped and the other is still filled.
 */
#include "core/RewardIcon.h"

#include <climits>

#include "core/RewardItem.h"

using namespace engine;

void RewardIcon::InitTool(RewardType type, int num) {
    if (Image* icon = m_iconImage.Get()) icon->SetSprite(RewardDisplay::IconName(type));
    Text* text = m_numText.Get();
    if (!text) return;
    if (type == RewardType::Coin) {
        text->text = std::to_string(num);
        Vec3 p = text->transform().localPosition();
        text->transform().SetLocalPosition({0, p.y - 5, p.z});
        return;
    }
    text->text = RewardDisplay::CountText(num);
}

void RewardIcon::InitUnlimit(RewardType type, int num) {
    if (Image* icon = m_iconImage.Get()) icon->SetSprite(RewardDisplay::IconName(type));
    // INT_MIN has no positive counterpart in int, so it becomes INT_MAX; -90 turns into 90 and
    // reads "1h".
    if (Text* text = m_numText.Get())
        text->text = RewardDisplay::UnlimitText(num == INT_MIN ? INT_MAX : -num);
}

void RewardIcon::InitBox(int kind) {
    if (Image* icon = m_iconImage.Get()) icon->SetSprite(RewardDisplay::BoxIcon(kind));
}
