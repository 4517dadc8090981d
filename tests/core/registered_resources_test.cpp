// Every resource the registered game names resolves: each file under data/ by its resource path, and
// each registered template and bundle asset, whose builders name sprites' skeletons, templates and
// bundles of their own. A name that is missing is logged as a warning or an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "board/BoardAssets.h"
#include "board/GameControl.h"
#include "core/HudTemplates.h"
#include "core/LoadingLayer.h"
#include "core/PKLoading.h"
#include "core/StartScene.h"
#include "core/WidgetTemplates.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"

namespace {

namespace fs = std::filesystem;

// The scene holds nothing but a canvas, so a complaint in the log comes from the resource under
// test and not from a game scene starting up.
class RegisteredResources : public test::GameWorld {
protected:
    RegisteredResources() {
        engine().RegisterScene("Here", [](engine::Scene&) { engine::CreateUIRoot("Canvas"); });
        engine().LoadScene("Here");
    }
};

TEST_F(RegisteredResources, EveryFileUnderDataReadsByItsResourcePath) {
    const fs::path root = engine::Resources::Root();
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
        fs::path rel = fs::relative(entry.path(), root);
        // The resource path drops the extension and uses forward slashes on every platform:
        // maps/map12.json becomes maps/map12.
        const std::string path = (rel.parent_path() / rel.stem()).generic_string();
        SCOPED_TRACE(path);
        ++files;
        auto text = engine::Resources::LoadText(path);
        // The ASSERT ends the test here because the text is dereferenced just below.
        ASSERT_TRUE(text);
        if (entry.path().extension() == ".json") {
            EXPECT_TRUE(engine::json::Parse(*text, path));
        }
        if (rel.parent_path() == "maps") {
            // The first three characters of the stem are skipped and the rest is read as the
            // level, so map12 gives 12. A stem without a number there makes std::stoi throw, which
            // fails the test.
            const int level = std::stoi(rel.stem().string().substr(3));
            EXPECT_TRUE(GameControl::CanStartLevel(level));
        }
        // Checking inside the loop ties a complaint to the path in the trace.
        EXPECT_EQ(Complaints(), std::vector<std::string>{});
    }
    // With a wrong or empty root the loop would check nothing and pass, so a minimum number of
    // files is required.
    EXPECT_GT(files, 20);
}

TEST_F(RegisteredResources, EveryRegisteredTemplateAndBundleAssetBuildsWithWhatItNames) {
    std::vector<std::string> templates = WidgetTemplates::Paths();
    // The begin and end come from two separate calls, so Paths must return a reference to one
    // lasting vector. With a copy the iterators would belong to different objects.
    templates.insert(templates.end(), HudTemplates::Paths().begin(), HudTemplates::Paths().end());
    templates.insert(templates.end(),
                     {LoadingLayer::resourcePath, PKLoading::resourcePath, "game_prefabs/RingBox",
                      "game_prefabs/wallRoot", "game_prefabs/wallTop", "target/Image",
                      "game_prefabs/bookPrefab", "game_prefabs/dronekPrefab", "game_prefabs/logoSpine",
                      "game_prefabs/FireWork", "game_prefabs/Add5Step", "game_prefabs/Add3Step"});
    engine::GameObject* canvas = engine().Find("Canvas");
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(engine::Resources::HasTemplate(path));
        EXPECT_TRUE(engine::Resources::Instantiate(path, canvas));
        // Two frames let work that a new object puts off until after its creation run, so its
        // missing names are logged before the check.
        StepFrames(2);
        EXPECT_EQ(Complaints(), std::vector<std::string>{});
    }
    for (const char* name : {"element_prefabs", "effect"}) {
        auto bundle = engine::AssetBundles::Load(name);
        ASSERT_TRUE(bundle) << name;
        for (const std::string& asset : bundle->AssetNames()) {
            SCOPED_TRACE(std::string(name) + "/" + asset);
            // An asset that is a sprite is resolved by this lookup alone; any other must build as
            // an object.
            if (!bundle->Sprite(asset)) {
                EXPECT_TRUE(bundle->Instantiate(asset, canvas));
            }
            StepFrames(2);
            EXPECT_EQ(Complaints(), std::vector<std::string>{});
        }
    }
}

// Only the registration is checked; no scene is loaded.
TEST_F(RegisteredResources, EverySceneTheGameSwitchesToIsRegistered) {
    for (const char* scene : {StartScene::sceneName, "MainScene", "GameScene", "BattleGame"})
        EXPECT_TRUE(engine().HasScene(scene)) << scene;
}

}  // namespace
