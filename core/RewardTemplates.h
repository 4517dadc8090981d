#pragma once
// The reward widgets' templates, registered under their resource paths with placeholder art: the
// reward cell and its glow, the track icons, the tooltip bubbles, the chest pop-ups with their chest
// skeletons and bursts, and the double claim.
#include <string>
#include <vector>

namespace RewardTemplates {
// Chest kinds that have a skeleton of their own ("UI/boxreward/boxSpine{kind}").
inline constexpr int kChestKinds = 6;
// Every path registered, in one list.
const std::vector<std::string>& Paths();
}  // namespace RewardTemplates

void RegisterRewardTemplates();
