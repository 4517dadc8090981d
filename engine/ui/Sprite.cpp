#include "engine/ui/Sprite.h"

#include <cstdint>
#include <fstream>
#include <unordered_map>

#include "engine/Resources.h"

namespace engine {

namespace {
std::unordered_map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

// Reads width and height from a PNG header without decoding the picture.
bool PngSize(const std::string& path, int& w, int& h) {
    std::ifstream f(path, std::ios::binary);
    unsigned char b[24];
    if (!f.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (b[i] != sig[i]) return false;
    auto be = [&](int o) {
        return int(uint32_t(b[o]) << 24 | uint32_t(b[o + 1]) << 16 | uint32_t(b[o + 2]) << 8 | b[o + 3]);
    };
    w = be(16);
    h = be(20);
    return w > 0 && h > 0;
}

// Names come from code and templates; refuse anything that would leave the sprites folder.
bool SafeName(const std::string& n) {
    return !n.empty() && n.find("..") == std::string::npos && n[0] != '/' &&
           n.find('\\') == std::string::npos;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path;
    Vec2 size{100, 100};
    if (SafeName(name)) {
        std::string candidate = Resources::Root() + "/sprites/" + name + ".png";
        int w = 0, h = 0;
        if (PngSize(candidate, w, h)) {
            path = candidate;
            size = {float(w), float(h)};
        }
    }
    auto s = std::make_shared<Sprite>(name, path, size);
    cache[name] = s;
    return s;
}

void Sprite::ClearCache() {
    Cache().clear();
}

}  // namespace engine
