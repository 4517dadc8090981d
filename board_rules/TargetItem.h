#pragma once
// The goal icon and the event score popups of the board, and the flights that carry a collected
// piece's icon to its goal box in the top bar.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace goals {

// Registers "target/Image", "game_prefabs/bookPrefab" and "game_prefabs/dronekPrefab".
void RegisterGoalAssets();

// A goal icon with the sprite "target/" followed by `type`, under `parent` at a local point.
engine::GameObject* MakeIcon(engine::GameObject* parent, int type, engine::Vec3 localPos);

// The curved flight of a goal icon. `lv` staggers it (capped at 10), `r` is the cell's column:
// icons from the left columns bend the other way. With `shadow`, a dark copy flies under it and
// goes when the icon lands. `landed` runs when it arrives.
engine::SequenceRef StandardFlight(engine::GameObject* node, engine::Vec3 goalWorld, int r, int lv,
                                   engine::GameObject* shadow, std::function<void()> landed);
// The two curves of a standard flight that share their start, second control point and end (the
// icon's and, with `other`, its shadow's), each point as BezierUtils::Bezier3Path gives it.
void FlightPaths(engine::Vec3 start, engine::Vec3 control1, engine::Vec3 otherControl1, engine::Vec3 control2,
                 engine::Vec3 end, std::vector<engine::Vec3>& path, std::vector<engine::Vec3>* other);
// Coins, cookies and monsters hop up and jump to the box; `c` is the cell's row (higher rows are
// nearer the bar and arrive sooner).
engine::SequenceRef CoinFlight(engine::GameObject* node, engine::Vec3 goalWorld, int c,
                               std::function<void()> landed);
engine::SequenceRef CookieFlight(engine::GameObject* node, engine::Vec3 goalWorld, int c,
                                 std::function<void()> landed);
engine::SequenceRef MonsterFlight(engine::GameObject* node, engine::Vec3 goalWorld, int c,
                                  std::function<void()> landed);
// A piece's icon hops up and jumps into a curtain window's padlock at `lockWorld`, fading as it goes in.
engine::SequenceRef WindowFlight(engine::GameObject* node, engine::Vec3 lockWorld,
                                 std::function<void()> landed);
// A piece's icon hops up and dives into a missile's tail at `landingLocal` (in the icon's parent's
// space), fading as it goes in.
engine::SequenceRef MissileFlight(engine::GameObject* node, engine::Vec3 landingLocal,
                                  std::function<void()> landed);

}  // namespace goals
