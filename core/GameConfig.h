#pragma once
// Feature gates: the level from which each feature opens, read once from "Configs/GameConfig".
#include "engine/Json.h"

struct GameConfig {
    int MaxLevel = 0;
    int OpenWinLevel = 0;
    int OpenBooksLevel = 0;
    int OpenVesmarPass = 0;
    int FreeCoinLevel = 0;
    int CirclePack = 0;
    int CarnieReward = 0;
    ENGINE_FIELDS(MaxLevel, OpenWinLevel, OpenBooksLevel, OpenVesmarPass, FreeCoinLevel, CirclePack,
                  CarnieReward)

    // Read on first access; nobody changes it afterwards.
    static const GameConfig& Instance();
    // Whether the asset was found and read (a missing one, or one that is not a record of these keys,
    // leaves every gate at 0 and is logged as an error).
    static bool Loaded();
    static void ResetForTests();
};
