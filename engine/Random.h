#pragma once
// The game's random numbers. Gameplay draws from one process-wide stream (Random::...), seeded once at
// start-up or by a test; separate RandomStream objects serve tests and tools. The generator (PCG32) and
// the distributions are our own, so a seed gives the same numbers on every platform and library.
#include <cstdint>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint32_t seed = 1) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t NextUInt();
    // Uniform in [min, max): the upper bound is never drawn. max <= min gives min.
    int Range(int min, int max);
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();

    // Maps the top 24 bits of a draw onto [0, 1]: 0 gives 0, 0xFFFFFFFF gives exactly 1.
    static float UnitFromBits(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

private:
    uint64_t state_ = 0;
};

namespace Random {
RandomStream& Stream();
inline void Seed(uint32_t seed) {
    Stream().Seed(seed);
}
inline int Range(int min, int max) {
    return Stream().Range(min, max);
}
inline float Range(float min, float max) {
    return Stream().Range(min, max);
}
inline float Value() {
    return Stream().Value();
}
}  // namespace Random

}  // namespace engine
