#pragma once
// The whole game on the shipped data, except a game config whose last level is 21, with helpers to
// arrive home as a player would (behind the loading screen), record the pop-up moments, tap the home
// buttons and look at what opened.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/GameWorld.h"
#include "core/Global.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "home/HomeParts.h"
#include "home/MainControl.h"

namespace test {

using Moment = PopUIData::Condistion;

// Every "ui_pop_event" moment, in order.
class MomentRecorder : public engine::Component {
public:
    std::vector<Moment> moments;
    void Start() override {
        EventManager::Instance().AddEventListener(EventTag::ui_pop_event, this, &MomentRecorder::On);
    }
    void OnDestroy() override {
        EventManager::Instance().RemoveEventListener(EventTag::ui_pop_event, this, &MomentRecorder::On);
    }
    void On(const EventPayload& p) { moments.push_back(PayloadAs<Moment>(p, Moment::keep)); }
    int Count(Moment m) const { return int(std::count(moments.begin(), moments.end(), m)); }
};

class HomeWorld : public GameWorld {
protected:
    static constexpr const char* kConfig =
        R"({"MaxLevel":21,"OpenWinLevel":5,"OpenBooksLevel":9,"OpenVesmarPass":13,"FreeCoinLevel":7,)"
        R"("CirclePack":15,"CarnieReward":17})";

    HomeWorld() : shipped_(engine::Resources::Root()) {
        namespace fs = std::filesystem;
        for (const auto& e : fs::directory_iterator(shipped_)) {
            const fs::path to = fs::path(root_.path()) / e.path().filename();
            if (e.path().filename() != "Configs") {
                fs::create_directory_symlink(e.path(), to);
                continue;
            }
            fs::create_directory(to);
            for (const auto& f : fs::directory_iterator(e.path()))
                if (f.path().filename() != "GameConfig.json")
                    fs::create_symlink(f.path(), to / f.path().filename());
            std::ofstream(to / "GameConfig.json") << kConfig;
        }
        engine::Resources::SetRoot(root_.path());
    }
    ~HomeWorld() override { engine::Resources::SetRoot(shipped_); }

    static WalletData& Wallet() { return SaveManager::Instance().GetWalletData(); }
    static SingleData& Single() { return SaveManager::Instance().GetSingleData(); }
    static GameProgress& Progress() { return SaveManager::Instance().GetGameProgress(); }

    // Loads the home scene; with `arrive`, steps until the loading screen has gone and the entry ran.
    MainControl* Home(bool arrive = true) {
        engine().LoadScene("MainScene");
        recorder = engine::GameObject::Create("moments")->AddComponent<MomentRecorder>();
        StepFrames(1);
        if (arrive) {
            EXPECT_TRUE(StepUntil([this] { return LogCount("MainScene entered") > entries_; }, 2));
        }
        entries_ = LogCount("MainScene entered");
        return MainControl::Instance.Get();
    }
    // A won level's return: the wallet already at the next level.
    MainControl* WonLevel(int next, int coins = 0) {
        Wallet().curLevel = next;
        Global::playNext = true;
        Global::coinNum = coins;
        return Home();
    }

    int LogCount(const std::string& fragment) {
        int n = 0;
        for (const auto& l : log().Lines()) n += l.text.find(fragment) != std::string::npos;
        return n;
    }
    // The pop-ups open under the first or second root, by name.
    std::vector<std::string> Opened(engine::GameObject* root = nullptr) {
        if (!root) root = Global::UIRoot.Get();
        std::vector<std::string> out;
        if (!root) return out;
        for (auto& ch : root->children())
            if (!ch->IsDestroying() && ch->name() != "LoadingLayer") out.push_back(ch->name());
        return out;
    }
    bool IsOpen(const std::string& name, engine::GameObject* root = nullptr) {
        auto v = Opened(root);
        return std::find(v.begin(), v.end(), name) != v.end();
    }
    int CountUnder(engine::GameObject* root, const std::string& name) {
        int n = 0;
        if (!root) return 0;
        for (auto& ch : root->children()) n += !ch->IsDestroying() && ch->name() == name;
        return n;
    }
    void Tap(engine::GameObject* g) {
        ASSERT_TRUE(g);
        engine::UITest::Tap(engine::UITest::ScreenCenter(g));
        StepFrames(1);
    }
    void Tap(engine::Component* c) { Tap(c ? c->gameObject() : nullptr); }

    bool SavePicture(const std::string& name) {
        auto r = engine::Renderer::CreateSoftware(engine::Screen::width(), engine::Screen::height());
        if (!r) return false;
        r->DrawFrame();
        const char* dir = std::getenv("TILEHAVEN_SHOTS");
        const std::string folder = dir ? std::string(dir) : ::testing::TempDir();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);  // a shots folder named but not made yet
        return r->SavePng(folder + "/" + name);
    }

    MomentRecorder* recorder = nullptr;

private:
    std::string shipped_;
    TempDir root_;
    int entries_ = 0;
};

}  // namespace test
