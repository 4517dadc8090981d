/*
 * Holds pop-up keys in popLists and, on an event that finds the home scene up, takes one out and
 * instantiates its template under a UI root. Start subscribes UIPopEvent, which first updates the
 * remembered condition, then picks a key by it, erases the key and hands it to Open. The condition
 * outlives the event that set it, so a later event carrying keep goes on under the same rule. Keys
 * that can't open yet stay queued until a later event.
 */
#include "core/UIPopManager.h"

#include <algorithm>

#include "core/CoreHooks.h"
#include "core/DebugMgr.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "core/UIManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

using MyFramework::DebugMgr;
using PopLayerName = UIPopManager::PopLayerName;

namespace {
struct PopEntry {
    const char* name;
    const char* resource;
    int root;  // 1 UIRoot, 2 UIRoot2
};
// By PopLayerName value.
constexpr PopEntry kEntries[] = {
    {"VesmarPassStart", "UI/vesmarpass/VesmarStart", 2},
    {"VesmarPassFinish", "UI/vesmarpass/VesmarFinish", 1},
    {"VesmarPassUI", "UI/vesmarpass/VesmarPass", 1},
    {"RemoveAdPack", "UI/pack/RemoveAds", 2},
    {"CirclePack", "UI/pack/CirclePack", 1},
    {"BookStart", "UI/book/BookTreasure1", 2},
    {"StartLayer", "UI/layer/StartLayer", 1},
    {"CarnieReward", "UI/pack/CarnieReward", 1},
    {"GrandaPack", "UI/pack/GrandpaPack", 1},
    {"TeamPack", "UI/pack/TeamPack", 1},
    {"SkyRace", "UI/skyrace/SkyRaceStartLayer", 1},
    {"Rate", "UI/layer/RateLayer", 1},
    {"ChangeName", "decor/SettingName", 1},
};

// The enum value is the row index, so a new PopLayerName needs its row at the same position:
// BookStart is 5 and reads the sixth row. A value outside the table gives null, which Name turns
// into "?" and Open ignores.
const PopEntry* Entry(PopLayerName key) {
    int i = int(key);
    return i >= 0 && i < int(std::size(kEntries)) ? &kEntries[i] : nullptr;
}

// A root that is alive and not going with its scene.
engine::GameObject* LiveRoot(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* root = ref.Get();
    // The walk covers the ancestors too, because a root can look alive while a parent above it is
    // already going.
    for (engine::GameObject* g = root; g; g = g->parent())
        if (g->IsDestroying()) return nullptr;
    return root;
}

// Pop-ups belong under the home scene's roots: while another scene is up, or the home scene is being
// torn down, nothing opens and the queue keeps its entries.
bool HomeSceneUp() {
    engine::Engine* eng = engine::Engine::CurrentOrNull();
    if (!eng || eng->activeScene().name() != UIPopManager::homeScene) return false;
    engine::GameObject* root = LiveRoot(Global::UIRoot);
    // The root must also belong to the active scene; a live root left from another scene doesn't
    // count.
    return root && root->scene() == &eng->activeScene();
}

// The kinds that may open while the condition is login.
bool IsLoginPop(PopLayerName key) {
    return key == PopLayerName::VesmarPassStart || key == PopLayerName::VesmarPassFinish ||
           key == PopLayerName::BookStart;
}
}  // namespace

const char* UIPopManager::Name(PopLayerName key) {
    const PopEntry* e = Entry(key);
    return e ? e->name : "?";
}

const char* UIPopManager::Name(Condistion c) {
    switch (c) {
        case Condistion::keep:
            return "keep";
        case Condistion::login:
            return "login";
        case Condistion::game_back:
            return "game_back";
        case Condistion::game_win:
            return "game_win";
    }
    return "?";
}

void UIPopManager::Awake() {
    popLists.clear();
    DebugMgr::Log("UIPopManager created");
}

void UIPopManager::Start() {
    DebugMgr::Log("UIPopManager start");
    EventManager::Instance().AddEventListener(EventTag::ui_pop_event, this, &UIPopManager::UIPopEvent);
    subscribed_ = true;
}

void UIPopManager::OnDestroy() {
    // Start may not have run before the object goes, so only a made subscription is taken back.
    if (subscribed_)
        EventManager::Instance().RemoveEventListener(EventTag::ui_pop_event, this, &UIPopManager::UIPopEvent);
}

void UIPopManager::AddPopList(PopLayerName key) {
    DebugMgr::Log(std::string("AddPopList: ") + Name(key));
    // A key waits at most once. Adding it again keeps its old place, but after it has been popped
    // it can be queued anew.
    if (std::find(popLists.begin(), popLists.end(), key) == popLists.end()) popLists.push_back(key);
}

void UIPopManager::AddPopListFirst(PopLayerName key) {
    DebugMgr::Log(std::string("AddPopListFirst: ") + Name(key));
    // A key that is already queued is not moved to the front.
    if (std::find(popLists.begin(), popLists.end(), key) == popLists.end())
        popLists.insert(popLists.begin(), key);
}

void UIPopManager::UIPopEvent(const EventPayload& payload) {
    Condistion c = PayloadAs<Condistion>(payload, Condistion::keep);
    // Stored before the checks below, so the moment is remembered even when the queue is empty or
    // the home scene is down. After game_win, an event with keep still counts as game_win.
    if (c != Condistion::keep) m_condition = c;
    DebugMgr::Log(std::string("ui_pop_event : ") + Name(m_condition));
    if (popLists.empty()) return;
    if (!HomeSceneUp()) {
        DebugMgr::Log("ui_pop_event: the home scene is not up; the queue waits");
        return;
    }
    auto it = popLists.begin();
    if (m_condition == Condistion::login) {
        // Under login the other kinds are skipped, not dropped: with Rate, BookStart queued,
        // BookStart opens and Rate stays. If no login kind waits, nothing opens until an event
        // brings another condition.
        it = std::find_if(popLists.begin(), popLists.end(), IsLoginPop);
        if (it == popLists.end()) return;
    } else {
        DebugMgr::Log(std::string("ui_pop_event opens ") + Name(*it));
    }
    PopLayerName key = *it;
    // Out of the queue before it opens: opening can send the next event at once.
    popLists.erase(it);
    Open(key);
}

void UIPopManager::Open(PopLayerName key) {
    // These two kinds have their own methods, which spell out the template path again. A changed
    // path must be changed there as well as in kEntries.
    if (key == PopLayerName::StartLayer) return ShowStartLayer();
    if (key == PopLayerName::SkyRace) return ShowSkyRace();
    const PopEntry* e = Entry(key);
    if (!e) return;
    engine::GameObject* root = e->root == 2 ? LiveRoot(Global::UIRoot2) : nullptr;
    // An entry meant for UIRoot2 falls back to UIRoot when the second root is gone or going.
    if (!root) root = LiveRoot(Global::UIRoot);
    engine::Resources::Instantiate(e->resource, root);
}

void UIPopManager::ShowStartLayer() {
    engine::GameObject* layer =
        engine::Resources::Instantiate("UI/layer/StartLayer", LiveRoot(Global::UIRoot));
    // Without the marker the layer would not enter the dialog stack. One that the template already
    // carries is kept, so the layer isn't listed twice.
    if (layer && !layer->GetComponent<UIInterface>()) layer->AddComponent<UIInterface>();
}

void UIPopManager::ShowSkyRace() {
    // An unset hook counts as not open. When the race is open already, the key has left the queue
    // by now and is simply used up.
    if (CoreHooks::skyRaceOpen && CoreHooks::skyRaceOpen()) return;
    engine::Resources::Instantiate("UI/skyrace/SkyRaceStartLayer", LiveRoot(Global::UIRoot));
}
