#include "screens/LoseLayer.h"

#include "core/AudioManger.h"
#include "core/Global.h"
#include "core/LoadingLayer.h"
#include "core/MapManager.h"
#include "core/SaveManager.h"
#include "engine/Resources.h"
#include "platform/SdkTool.h"

using namespace engine;

void LoseLayer::AddDoneList(bool done) {
    m_targetDone.push_back(done);
}

void LoseLayer::Awake() {
    StartLayer::Awake();
    // A tap beside the body must not drop the player out of the level flow.
    isPointer = false;
}

void LoseLayer::Start() {
    isPk = Global::curLevel % 10 == 0;
    if (closeBtn) closeBtn->onClick.AddListener(this, &LoseLayer::OnCloseEvent2);
    SetUpPlayRows();
    SetTitle();
    if (titleText && !lvTxt) titleText->text = TitleText();
    InitTarget();
    InitTool();
    // The failure count and its report belong to the level end, which every loss passes through
    // (battle and champion levels too); counting here as well would count a loss twice.
    if (Global::curLevel > 14 && Global::playCount % 2 == 1) SdkTool::Instance().ShowInsertAd("");
}

void LoseLayer::InitTarget() {
    for (GameObject* g : targetIcons) Destroy(g);
    targetIcons.clear();
    if (!targetRoot) return;
    auto map = MapManager::Instance().GetMapData(Global::curLevel);
    if (!map) return;
    // A coin level has no goals to tick: its screen is the retry alone.
    if (!map->targets.empty() && map->targets[0].type == 17) {
        for (const char* part : {"bg/targets", "bg/tools"})
            if (GameObject* g = gameObject()->Find(part)) g->SetActive(false);
        if (GameObject* body = bg.Get(); body && body->childCount() > 0 && !coinBgSpr.empty())
            if (auto* img = body->GetChild(0)->GetComponent<Image>()) img->SetSprite(coinBgSpr);
        ShowPlayRowOnly();
        return;
    }
    const int count = int(map->targets.size());
    const float iconScale = count == 1 ? 1.15f : count == 2 ? 1.08f : 1.0f;
    const float size = 110 * iconScale;
    const float gap = 60 - 15 * count;
    const float width = count * size + (count - 1) * gap;
    for (int i = 0; i < count; ++i) {
        GameObject* icon = Resources::Instantiate(targetTemplate, targetRoot);
        if (!icon) break;
        icon->transform.SetSizeDelta({size, size});
        icon->transform.SetAnchoredPosition({-width / 2 + size / 2 + i * (size + gap), 0});
        if (auto* img = icon->GetComponent<Image>())
            img->SetSprite("target/" + std::to_string(map->targets[i].type));
        const bool done = i < int(m_targetDone.size()) && m_targetDone[i];
        if (GameObject* tick = icon->childCount() > 0 ? icon->GetChild(0) : nullptr) {
            tick->SetActive(done);
            if (done && !m_gouSp.empty())
                if (auto* img = tick->GetComponent<Image>()) img->SetSprite(m_gouSp[0]);
        }
        targetIcons.push_back(icon);
    }
}

void LoseLayer::OnCloseEvent2() {
    if (leaving_) return;
    leaving_ = true;
    AudioManger::getInstance().PlaySound("button");
    GameObject* screen = Resources::Instantiate(LoadingLayer::resourcePath, gameObject()->parent());
    if (auto* loading = screen ? screen->GetComponent<LoadingLayer>() : nullptr) loading->EnterMain();
}
