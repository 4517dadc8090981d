#pragma once
// The few calls the level end makes on the screens it opens (revive offer, lose screen, extra-moves
// bubble). Those screens live in a folder above the board, so the board makes them from their
// resource paths and reaches their operations through these slots, which the screens' folder sets
// from its registration function. Each call takes the instantiated screen object. A slot left empty
// logs and does nothing: the board runs alone in its own tests.
#include <functional>

namespace engine {
class GameObject;
}

struct LevelEndHooks {
    // The revive offer: its three actions (revive, revive by video, give up).
    static inline std::function<void(engine::GameObject* screen, std::function<void()> onRevive,
                                     std::function<void()> onVideoRevive, std::function<void()> onGiveUp)>
        fuhuoInit;
    // The revive offer: revives taken in this level (0-4, sets the price) and revives of any kind.
    static inline std::function<void(engine::GameObject* screen, int revivesUsed, int videosUsed)>
        fuhuoSetNum;
    // The lose screen: whether one goal was completed, called once per goal in goal order.
    static inline std::function<void(engine::GameObject* screen, bool done)> loseAddDone;
    // The extra-moves bubble: a watched video runs onVideo; its close (timeout or tap) runs onClose.
    static inline std::function<void(engine::GameObject* screen, std::function<void()> onVideo,
                                     std::function<void()> onClose)>
        addStepSetActions;
};
