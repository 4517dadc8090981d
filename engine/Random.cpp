/*
 * Steps a 64-bit state by multiply and add and scrambles the old state into 32 bits; the other
 * draws are built on that step. The stream's later results depend on which calls came before: a
 * float draw takes one step, an int range one or more, and an empty int range none.
 */
#include "engine/Random.h"

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = (54u << 1u) | 1u;  // stream 54, as in the reference generator's demo
}  // namespace

void RandomStream::Seed(uint32_t seed) {
    state_ = 0;
    // State 0 steps to the increment, 109; seed 1 makes it 110, and the second step spreads the
    // seed through the high bits that the output uses.
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t RandomStream::NextUInt() {
    uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // A rotation of 0 would shift left by 32, which is undefined; the mask makes it 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-and-reject: unbiased for every span.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: 4 for span 6. It is always below span, so the outer test skips
        // the division on most draws.
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float RandomStream::Value() {
    return UnitFromBits(NextUInt());
}

float RandomStream::Range(float min, float max) {
    float t = Value();
    if (t >= 1.0f) return max;
    float v = min + (max - min) * t;
    // Rounding must not step outside the ends.
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return v < lo ? lo : v > hi ? hi : v;
}

namespace Random {
RandomStream& Stream() {
    static RandomStream stream;
    return stream;
}
}  // namespace Random

}  // namespace engine
