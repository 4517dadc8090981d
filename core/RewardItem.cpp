/*
 * Turns a reward into picture names and short texts and fills a cell with them. InitStep keeps the
 * record and draws it by the sign of its count: above zero is a number, the rest a time in
 * minutes. SetDouble starts a coroutine that doubles that same record and draws it again through
 * InitStep.
 */
#include "core/RewardItem.h"

#include <algorithm>
#include <climits>

#include "engine/Tween.h"

using namespace engine;

std::string RewardDisplay::IconName(RewardType type) {
    return "Reward/tool" + std::to_string(int(type));
}

std::string RewardDisplay::CountText(int num) {
    return "x" + std::to_string(num);
}

std::string RewardDisplay::UnlimitText(int minutes) {
    if (minutes >= 60) return std::to_string(minutes / 60) + "h";
    return std::to_string(minutes) + "m";
}

std::string RewardDisplay::BoxIcon(int kind) {
    return "Reward/box_" + std::to_string(kind) + "_small";
}

namespace {
void SetBox(Text* text, float width) {
    text->transform().SetSizeDelta({width, 50});
}

// Twice the count, held at the ends of int: a doubled record never wraps to the other sign.
int Doubled(int num) {
    // INT_MAX / 2 is 1073741823, whose double still fits, and INT_MIN / 2 doubles exactly to
    // INT_MIN.
    if (num > INT_MAX / 2) return INT_MAX;
    if (num < INT_MIN / 2) return INT_MIN;
    return num * 2;
}
}  // namespace

void RewardItem::InitStep(std::shared_ptr<RewardStep> step) {
    // A null record leaves the cell and its earlier record as they were.
    if (!step) return;
    m_step = std::move(step);
    const RewardStep& s = *m_step;
    if (Image* icon = m_iconImage.Get()) {
        icon->SetSprite(RewardDisplay::IconName(s.type));
        icon->SetNativeSize();
    }
    int kind = s.type == RewardType::Coin ? 1 : 0;
    if (Image* bg = m_unlimtBg.Get()) {
        bg->gameObject()->SetActive(true);
        bg->SetSprite(m_coinBgSp[kind]);
    }
    if (Image* bg = m_unlimtBg2.Get()) {
        bg->gameObject()->SetActive(true);
        bg->SetSprite(m_coinBgSp2[kind]);
    }
    Text* text = m_numText.Get();
    if (!text) return;
    if (s.num <= 0) {
        // The count is stored negated: -30 reads "30m" and -120 reads "2h". INT_MIN cannot be
        // negated in int.
        int minutes = s.num == INT_MIN ? INT_MAX : -s.num;
        text->text = RewardDisplay::UnlimitText(minutes);
        SetBox(text, minutes >= 60 ? 65 : 80);
        return;
    }
    if (GameObject* mark = m_unlimitObj.Get()) mark->SetActive(false);
    text->text = RewardDisplay::CountText(s.num);
    // Longer numbers get a smaller font and a wider box: 500 uses 15 and 110, 2500 uses 14 and
    // 120, 10000 uses 13 and 130.
    if (s.num >= 10000) {
        text->fontSize = 13;
        SetBox(text, 130);
    } else if (s.num >= 1000) {
        text->fontSize = 14;
        SetBox(text, 120);
    } else {
        text->fontSize = 15;
        SetBox(text, 110);
    }
}

void RewardItem::InitBox(int kind) {
    if (Image* bg = m_unlimtBg.Get()) bg->gameObject()->SetActive(false);
    if (Image* bg = m_unlimtBg2.Get()) bg->gameObject()->SetActive(false);
    // Kinds above 6 share the picture of kind 6.
    if (Image* icon = m_iconImage.Get()) icon->SetSprite(RewardDisplay::BoxIcon(std::min(kind, 6)));
}

void RewardItem::InitCoin(int num) {
    if (Image* icon = m_iconImage.Get()) {
        icon->SetSprite(RewardDisplay::IconName(RewardType::Coin));
        icon->SetNativeSize();
    }
    // A count of zero or less changes the picture but leaves the text and the mark alone.
    if (num <= 0) return;
    if (GameObject* mark = m_unlimitObj.Get()) mark->SetActive(false);
    if (Text* text = m_numText.Get()) {
        text->text = RewardDisplay::CountText(num);
        text->fontSize = 13;
    }
}

void RewardItem::SetDouble(std::function<void()> action) {
    StartCoroutine(DoubleRoutine(std::move(action)));
}

Routine RewardItem::DoubleRoutine(std::function<void()> action) {
    // Looked up again after each wait, since the text can be gone by then; the steps that need it
    // are then skipped.
    auto text = [this] { return m_numText ? m_numText->gameObject() : nullptr; };
    if (GameObject* t = text()) DOScale(t, 0.0f, 0.2f);
    co_await WaitForSeconds(0.2f);
    if (m_step) {
        // The change falls at the moment the text has shrunk to nothing. A time doubles as well:
        // -30 becomes -60 and reads "1h".
        m_step->num = Doubled(m_step->num);
        InitStep(m_step);
    }
    if (GameObject* t = text()) DOScale(t, 1.1f, 0.2f);
    co_await WaitForSeconds(0.2f);
    if (GameObject* t = text()) DOScale(t, 1.0f, 0.1f);
    co_await WaitForSeconds(0.3f);
    if (action) action();
}
