// Cost of one frame with a scene the size of a busy screen: 10,000 live objects, each with a small
// updating component, and 1,000 of them moving on looping tweens.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Tween.h"

namespace {

using namespace engine;

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 90 * Time::deltaTime(); }
};

void BuildScene(int objects, int tweens) {
    for (int i = 0; i < objects; ++i) {
        auto* g = GameObject::Create("obj");
        g->AddComponent<Spinner>();
        if (i < tweens) {
            g->transform.SetLocalPosition({float(i), 0, 0});
            DOLocalMoveY(g, 100, 0.5f + 0.001f * float(i)).SetLoops(-1, LoopType::Yoyo);
        }
    }
}

void BM_EngineStep(benchmark::State& state) {
    Engine engine;
    BuildScene(int(state.range(0)), int(state.range(1)));
    engine.Step(1.0f / 60);  // starts
    for (auto _ : state) engine.Step(1.0f / 60);
    state.counters["tweens"] = double(engine.tweens().liveCount());
}
BENCHMARK(BM_EngineStep)
    ->Args({10000, 0})
    ->Args({10000, 1000})
    ->ArgNames({"objects", "tweens"})
    ->Unit(benchmark::kMicrosecond);

// The same load as sequences: a move, a pop of the scale and a callback, looping.
void BM_EngineStepSequences(benchmark::State& state) {
    Engine engine;
    BuildScene(10000, 0);
    long calls = 0;
    auto& roots = engine.activeScene().roots();
    for (int i = 0; i < 1000; ++i) {
        GameObject* g = roots[size_t(i)].get();
        Sequence()
            .Append(DOLocalMoveX(g, 50, 0.3f))
            .Join(DOScale(g, 1.2f, 0.15f))
            .AppendCallback([&calls] { ++calls; })
            .AppendInterval(0.1f)
            .SetLoops(-1)
            .SetTarget(g);
    }
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_EngineStepSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
