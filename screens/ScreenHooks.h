#pragma once
// The calls the level-end screens make into folders above them: the social server's level and
// champion reports (team). A call left unset does nothing; a report never holds a screen up.
struct ScreenHooks {
    static inline void (*updateLevel)(int level) = nullptr;
    static inline void (*updateChampion)(int count) = nullptr;
};
