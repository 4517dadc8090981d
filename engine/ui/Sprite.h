#pragma once
// Sprites by name: "Reward/tool8" is data/sprites/Reward/tool8.png when that file exists, otherwise a
// drawn placeholder (see render/Placeholder.h for how a name picks its shape, colour and label).
// Loading never fails; every name gives a sprite.
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

class Sprite {
public:
    // Cached by name for the whole run.
    static std::shared_ptr<Sprite> Load(const std::string& name);
    // Forgets cached sprites (tests that add PNG files).
    static void ClearCache();

    const std::string& name() const { return name_; }
    // Native size in pixels: the PNG's size, or 100 x 100 for a placeholder.
    Vec2 size() const { return size_; }
    bool isPlaceholder() const { return path_.empty(); }
    // The PNG file, empty for a placeholder.
    const std::string& path() const { return path_; }

    Sprite(std::string name, std::string path, Vec2 size)
        : name_(std::move(name)), path_(std::move(path)), size_(size) {}

private:
    std::string name_;
    std::string path_;
    Vec2 size_;
};

}  // namespace engine
