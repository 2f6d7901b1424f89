/*
 * Expands a seed into one static state that NextUInt advances and the other methods draw from, so
 * an extra draw anywhere shifts all later results.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

void Random::InitState(int32_t seed) {
    // Seeding as a Mersenne-style expansion so that nearby seeds give unrelated streams.
    uint32_t x = static_cast<uint32_t>(seed);
    for (int i = 0; i < 4; ++i) {
        x = 1812433253u * (x ^ (x >> 30)) + static_cast<uint32_t>(i + 1);
        s_[i] = x;
    }
    // From an all-zero state the generator would return zero forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ (t ^ (t >> 8));
    return s_[3];
}

float Random::value() {
    // 23 bits over [0, 1] inclusive at both ends.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Computed in 64 bits because the span can exceed an int. Range(-2, 3) has span 5 and yields
    // -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 2.0f * Mathf::PI;
    // The square root spreads points evenly over the area; using the raw value as radius would
    // crowd the centre.
    float r = std::sqrt(value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

Vector2 Random::onUnitCircle() {
    float angle = value() * 2.0f * Mathf::PI;
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace engine
