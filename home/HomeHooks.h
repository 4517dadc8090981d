#pragma once
// What the home screen asks of folders above it: the team the player belongs to (team), and the
// number of rooms in the decoration progress. A call left unset answers 0.
struct HomeHooks {
    static inline int (*teamId)() = nullptr;
    static inline int (*roomCount)() = nullptr;
};
