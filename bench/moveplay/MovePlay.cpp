// Plays seeded random legal moves on 9 x 9 five-colour boards headless, each move on 1/60 s frames
// until the board is still, as the move benchmark does. With --hash FILE it writes one line a frame:
// a hash of every cell of the board and of every object's name, activity, world position, scale and
// size. Two builds that play the same frames write the same file, so `cmp` of two runs tells whether
// a change kept the game's behaviour to the frame. bench/instructions_per_move.sh counts the
// instructions of PlayMove under callgrind.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../BenchBoards.h"
#include "board/BoardAssets.h"
#include "board/Element.h"
#include "board/GameControl.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Singletons.h"

namespace {

struct Hash {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    void Float(float v) { Bytes(&v, sizeof v); }
    void Text(const std::string& s) {
        Int(int64_t(s.size()));
        Bytes(s.data(), s.size());
    }
};

void HashObject(Hash& h, engine::GameObject* go) {
    h.Text(go->name());
    h.Int(go->activeSelf());
    engine::Vec3 p = go->transform.position();
    h.Float(p.x);
    h.Float(p.y);
    h.Float(p.z);
    h.Float(go->transform.localScale.x);
    h.Float(go->transform.localScale.y);
    h.Float(go->transform.sizeDelta.x);
    h.Float(go->transform.sizeDelta.y);
    h.Int(go->childCount());
    for (int i = 0; i < go->childCount(); ++i) HashObject(h, go->GetChild(i));
}

uint64_t FrameHash(engine::Engine& engine, GameControl* gc) {
    Hash h;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            Element* e = gc->ElementAt(r, c);
            h.Int(e ? e->m_kind : -1);
            h.Int(e ? e->m_type : -1);
            h.Int(e ? int(e->m_specialType) : -1);
            h.Int(gc->Status_Arr[r][c]);
        }
    h.Int(gc->m_moveNum);
    h.Int(gc->m_touchEnble);
    h.Int(gc->IsSettled());
    for (engine::Scene* s : {&engine.activeScene(), &engine.persistentScene()})
        for (const auto& root : s->roots()) HashObject(h, root.get());
    return h.h;
}

struct Run {
    long moves = 0, frames = 0;
    uint64_t all = 0;
};

// One move: the swap, then frames until the board is still. Kept out of line so that callgrind can
// count it alone (--toggle-collect).
[[gnu::noinline]] void PlayMove(engine::Engine& engine, GameControl* gc, int r, int c, engine::Vec2 to,
                                Run& run, std::FILE* out, uint32_t seed) {
    gc->SwapElement(gc->ElementAt(r, c), int(to.x), int(to.y));
    for (int f = 0; f < 60 * 30 && !gc->IsSettled(); ++f) {
        engine.Step(1.0f / 60);
        run.frames++;
        if (out) {
            uint64_t fh = FrameHash(engine, gc);
            run.all = run.all * 31 + fh;
            std::fprintf(out, "%u %ld %d %016llx\n", seed, run.moves, f, (unsigned long long)fh);
        }
    }
}

int Usage() {
    std::fputs("usage: tilehaven_moveplay [--seeds A,B,...] [--moves N] [--hash FILE]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<uint32_t> seeds = {7, 11, 23};
    long movesPerSeed = 200;
    std::string hashFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        std::string v = argv[++i];
        try {
            if (a == "--moves") {
                movesPerSeed = std::stol(v);
            } else if (a == "--hash") {
                hashFile = v;
            } else if (a == "--seeds") {
                seeds.clear();
                for (size_t p = 0; p < v.size();) {
                    size_t q = v.find(',', p);
                    seeds.push_back(uint32_t(std::stoul(v.substr(p, q - p))));
                    p = q == std::string::npos ? v.size() : q + 1;
                }
            } else {
                return Usage();
            }
        } catch (...) {
            return Usage();
        }
    }
    std::FILE* out = nullptr;
    if (!hashFile.empty() && !(out = std::fopen(hashFile.c_str(), "w"))) {
        std::fprintf(stderr, "tilehaven_moveplay: cannot write %s\n", hashFile.c_str());
        return 1;
    }

    engine::LogCapture quiet;
    std::string dir = bench::ScratchDir("tilehaven-moveplay");
    std::filesystem::create_directories(dir + "/maps");
    std::ofstream(dir + "/maps/map8.txt") << engine::json::ToText(bench::NineByNine(100000, 100000));
    engine::Files::SetDataDir(dir);
    engine::Resources::SetRoot(dir);
    engine::Screen::SetSize(540, 960);

    Run run;
    for (uint32_t seed : seeds) {
        engine::ResetAll();
        engine::Random::Seed(seed);
        engine::RandomStream pick(seed);
        board::RegisterBoardAssets();
        engine::Engine engine;
        GameControl* gc = bench::OpenLevel(engine, 8);
        gc->m_moveNum = 100000;
        for (long i = 0; i < movesPerSeed; ++i) {
            int r = 0, c = 0;
            engine::Vec2 to;
            if (!bench::PickSwap(gc, pick, r, c, to)) break;
            PlayMove(engine, gc, r, c, to, run, out, seed);
            run.moves++;
        }
    }
    engine::ResetAll();
    std::filesystem::remove_all(dir);
    if (out) std::fclose(out);
    std::printf("moves %ld frames %ld hash %016llx\n", run.moves, run.frames, (unsigned long long)run.all);
    return 0;
}
