/*
 * Shows the saved win streak in three places and raises it in one. DoreenPanel::Start adds the win
 * and saves it; the start-screen panel and the dialog only read winCount and choose pictures or
 * flags by it. The start-screen panel opens the dialog and hides its own screen, which the dialog
 * remembers as preObj.
 */
#include "screens/DoreenGiftLayer.h"

#include <algorithm>

#include "core/AudioManger.h"
#include "core/GameConfig.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "screens/StartLayer.h"
#include "screens/StartPaths.h"

using namespace engine;

bool DoreenPanel::StreakActive() {
    return SaveManager::Instance().GetSingleData().winStreakOpen &&
           Global::curLevel >= GameConfig::Instance().OpenWinLevel;
}

void DoreenGiftLayer::Start() {
    for (Button* b : {m_playBtn, m_closeBtn})
        if (b) b->onClick.AddListener(this, &DoreenGiftLayer::OnOkEvent);
    const int n = SaveManager::Instance().GetSingleData().winCount;
    // Flag k shows when the count exceeds k: a count of 2 shows flags 0 and 1 and hides flag 2.
    for (size_t k = 0; k < m_qiziObjs.size(); ++k)
        if (m_qiziObjs[k]) m_qiziObjs[k]->SetActive(n > int(k));
}

void DoreenGiftLayer::OnOkEvent() {
    // With a screen to return to, this is a plain close. Without one the dialog was opened by
    // itself, so it makes the start screen, and isClosing keeps a second click from making two.
    if (preObj.Get()) {
        OnCloseEvent();
        return;
    }
    if (isClosing) return;
    isClosing = true;
    Destroy(gameObject());
    Resources::Instantiate(StartLayer::resourcePath, Global::UIRoot.Get());
}

void DorrenGiftStart::Start() {
    for (Button* b : {m_boxBtn, m_infoBtn})
        if (b) b->onClick.AddListener(this, &DorrenGiftStart::ShowGiftLayer);
    const int c = SaveManager::Instance().GetSingleData().winCount;
    if (c < 0) return;
    // Counts above 3 use the last picture; a negative count has left already, as the cast would
    // turn it into a huge index.
    const size_t i = size_t(std::min(c, 3));
    if (m_jingduImage && i < m_jingduSps.size()) m_jingduImage->SetSprite(m_jingduSps[i]);
    if (m_boxBtn && i < m_boxSps.size())
        if (auto* img = m_boxBtn->GetComponent<Image>()) img->SetSprite(m_boxSps[i]);
}

void DorrenGiftStart::ShowGiftLayer() {
    AudioManger::getInstance().PlaySound("button");
    GameObject* body = gameObject()->parent();
    GameObject* screen = body ? body->parent() : nullptr;
    GameObject* dialog = Resources::Instantiate(StartPaths::DoreenGiftLayer, Global::UIRoot.Get());
    if (!dialog) return;
    if (auto* ui = dialog->GetComponent<BaseUI>()) ui->preObj = screen;
    if (screen) screen->SetActive(false);
}

void DoreenPanel::Start() {
    // While the streak is inactive the saved count is left untouched.
    if (!StreakActive()) {
        gameObject()->SetActive(false);
        return;
    }
    const bool banner = Global::isBanner && SaveManager::Instance().GetWalletData().isShowBanner;
    DOAnchorPosY(&transform(), banner ? 120.0f : 0.0f, 0.5f);
    SaveManager& save = SaveManager::Instance();
    // A reference into the save data, so the clamp and the increment are what SaveGameData writes.
    // A saved 1 becomes 2, a saved 3 stays 3, and a saved -2 is first lifted to 0 and ends as 1.
    int& count = save.GetSingleData().winCount;
    count = std::clamp(count, 0, 3);
    if (count < 3) ++count;
    save.SaveGameData();
    if (text) text->text = std::to_string(count) + "/3";
    const int n = std::min<int>(count, int(boxObjs.size()));
    if (n <= 0) return;
    // The glow takes only the x of the newest earned box and keeps its own height: at count 2 it
    // stands at box 1.
    if (guangObj && boxObjs[size_t(n - 1)]) {
        Vec2 p = guangObj->transform.anchoredPosition();
        guangObj->transform.SetAnchoredPosition(
            {boxObjs[size_t(n - 1)]->transform().anchoredPosition().x, p.y});
    }
    for (int k = 0; k < n; ++k)
        if (boxObjs[size_t(k)] && size_t(k) < boxSprites.size())
            boxObjs[size_t(k)]->SetSprite(boxSprites[size_t(k)]);
}
