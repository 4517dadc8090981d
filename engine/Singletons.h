#pragma once
// What outlives the engine (managers made on first use, plain statics of the game) can be put back to
// its start. Each kind registers its reset once; a test world runs them all, so no test keeps a list
// of its own. The game never calls ResetAll: it keeps its managers for the whole run.
namespace engine {

using ResetFn = void (*)();

// Registers `fn` as the newest reset; registering it again moves it there (a manager made again).
void RegisterReset(ResetFn fn);
// Runs every registered reset, newest first: a manager made later may lean on one made before it, so
// it goes first.
void ResetAll();

// Registers a reset when the program starts, for plain statics that no first use makes:
//   inline const engine::StaticReset kFooReset{[] { Foo::bar = 0; }};
struct StaticReset {
    explicit StaticReset(ResetFn fn) { RegisterReset(fn); }
};

}  // namespace engine
