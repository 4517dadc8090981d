#include "engine/ui/Sprite.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/Resources.h"

namespace engine {

namespace {
// Every new piece and icon looks its sprite up here, so the table is open addressing over a hash of
// the name's length and its first and last eight bytes: a few instructions where a full string hash
// costs sixty, then one comparison of the name.
class SpriteTable {
public:
    const std::shared_ptr<Sprite>* Find(const std::string& name) const {
        for (size_t i = Hash(name) & Mask();; i = (i + 1) & Mask()) {
            const Slot& s = slots_[i];
            if (!s.sprite) return nullptr;
            if (s.name == name) return &s.sprite;
        }
    }
    void Add(const std::string& name, std::shared_ptr<Sprite> sprite) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        Place(Slot{name, std::move(sprite)});
        ++used_;
    }
    void Clear() {
        slots_.assign(kFirstSize, Slot{});
        used_ = 0;
    }

private:
    struct Slot {
        std::string name;
        std::shared_ptr<Sprite> sprite;  // null: a free slot
    };
    static constexpr size_t kFirstSize = 64;  // a power of two
    static size_t Hash(const std::string& name) {
        uint64_t a = 0, b = 0;
        size_t n = name.size();
        if (n >= 8) {
            std::memcpy(&a, name.data(), 8);
            std::memcpy(&b, name.data() + n - 8, 8);
        } else {
            for (size_t i = 0; i < n; ++i) a = a << 8 | uint8_t(name[i]);
        }
        uint64_t h = (a ^ (b * 0x9e3779b97f4a7c15ull) ^ n) * 0xff51afd7ed558ccdull;
        return size_t(h ^ h >> 29);
    }
    size_t Mask() const { return slots_.size() - 1; }
    void Place(Slot slot) {
        size_t i = Hash(slot.name) & Mask();
        while (slots_[i].sprite) i = (i + 1) & Mask();
        slots_[i] = std::move(slot);
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        for (Slot& s : old)
            if (s.sprite) Place(std::move(s));
    }
    std::vector<Slot> slots_ = std::vector<Slot>(kFirstSize);
    size_t used_ = 0;
};

SpriteTable& Cache() {
    static SpriteTable cache;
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
    if (const auto* found = cache.Find(name)) return *found;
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
    cache.Add(name, s);
    return s;
}

void Sprite::ClearCache() {
    Cache().Clear();
}

}  // namespace engine
