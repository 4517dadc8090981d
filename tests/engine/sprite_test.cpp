// Sprites by name: one sprite per name for the whole run, a PNG's size or a placeholder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/Resources.h"
#include "engine/ui/Sprite.h"
#include "support/World.h"

using namespace engine;

namespace {

class SpriteCache : public test::World {
protected:
    SpriteCache() : oldRoot(Resources::Root()) {
        Resources::SetRoot(dataDir());
        Sprite::ClearCache();
    }
    ~SpriteCache() override {
        Sprite::ClearCache();
        Resources::SetRoot(oldRoot);
    }
    // Only the header: the sprite reads the size from it.
    void WritePng(const std::string& name, int w, int h) {
        auto p = std::filesystem::path(dataDir()) / "sprites" / (name + ".png");
        std::filesystem::create_directories(p.parent_path());
        unsigned char b[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        for (int i = 0; i < 4; ++i) {
            b[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
            b[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
        }
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b), sizeof b);
    }
    std::string oldRoot;
};

TEST_F(SpriteCache, EveryNameKeepsItsOwnSpriteAsTheCacheGrows) {
    // Names that share their length and their first and last eight characters, names shorter than
    // eight, and enough of them that the table grows several times.
    std::vector<std::string> names = {"", "a", "ab", "ba", "element/red", "element/reb"};
    for (char c = 'a'; c <= 'z'; ++c) names.push_back(std::string("element/") + c + "_piece/big");
    for (int i = 0; i < 300; ++i) names.push_back("icon/" + std::to_string(i));
    WritePng("element/red", 80, 90);
    std::map<std::string, std::shared_ptr<Sprite>> first;
    for (const std::string& n : names) {
        auto s = Sprite::Load(n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_EQ(s->name(), n);
        first[n] = s;
    }
    EXPECT_EQ(first.size(), names.size());
    for (const std::string& n : names) EXPECT_EQ(Sprite::Load(n), first[n]) << n;
    EXPECT_FALSE(first["element/red"]->isPlaceholder());
    EXPECT_EQ(first["element/red"]->size(), Vec2(80, 90));
    EXPECT_TRUE(first["element/reb"]->isPlaceholder());
    EXPECT_EQ(first["element/reb"]->size(), Vec2(100, 100));
}

TEST_F(SpriteCache, AClearedCacheReadsTheFilesAgain) {
    auto placeholder = Sprite::Load("tools/hammer");
    EXPECT_TRUE(placeholder->isPlaceholder());
    WritePng("tools/hammer", 64, 32);
    EXPECT_EQ(Sprite::Load("tools/hammer"), placeholder);  // cached for the run
    Sprite::ClearCache();
    auto read = Sprite::Load("tools/hammer");
    EXPECT_NE(read, placeholder);
    EXPECT_FALSE(read->isPlaceholder());
    EXPECT_EQ(read->size(), Vec2(64, 32));
    EXPECT_EQ(Sprite::Load("tools/hammer"), read);
}

}  // namespace
