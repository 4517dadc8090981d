/*
 * Reads the event's points and the win streak once, then shows the picture of each thing that
 * would be lost and the sentence that fits. The panel's first two children then pop in.
 */
#include "screens/LoseBooks.h"

#include "core/Global.h"
#include "core/SaveManager.h"
#include "core/Utils.h"

using namespace engine;

void LoseBooks::Start() {
    SaveManager& save = SaveManager::Instance();
    const int points = Global::bookScore;
    const int streak = save.GetSingleData().winCount;
    const bool drone = save.GetBookData().taskType == BookData::TaskType::drone;
    auto setPicture = [&] {
        // The template already carries the book picture, so only a drone task swaps the sprite.
        if (!drone || !m_bookObj) return;
        if (auto* img = m_bookObj->GetComponent<Image>()) img->SetSprite(m_droneSprite);
    };
    // Both pictures start hidden, so a loss that takes nothing shows neither.
    if (m_bookObj) m_bookObj->SetActive(false);
    if (m_giftObj) m_giftObj->SetActive(false);
    if (points > 0 && streak > 0) {
        if (m_bookObj) m_bookObj->SetActive(true);
        if (m_giftObj) m_giftObj->SetActive(true);
        if (m_bookNumText) m_bookNumText->text = std::to_string(points);
        setPicture();
        if (m_detailText) m_detailText->text = drone ? kGiftAndDronesText : kGiftAndBooksText;
    } else {
        if (points > 0) {
            if (m_bookObj) m_bookObj->SetActive(true);
            if (m_bookNumText) m_bookNumText->text = std::to_string(points);
            setPicture();
            // For books alone the text is left untouched, because the template's own sentence
            // already names them.
            if (drone && m_detailText) m_detailText->text = kDroneText;
        }
        if (streak > 0) {
            if (m_giftObj) m_giftObj->SetActive(true);
            if (m_detailText) m_detailText->text = kGiftText;
        }
    }
    GameObject* panel = gameObject();
    if (panel->childCount() > 0) Utils::PopScale3(panel->GetChild(0), 0);
    if (panel->childCount() > 1) Utils::PopScale3(panel->GetChild(1), 0.1f);
}
