#pragma once
#include <cstdint>
#include "engine/math/math.h"

namespace engine {

// The one seedable generator all game randomness comes from, so a run is repeatable for a seed.
class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform integer n with a <= n < b; returns a when the range is empty.
    static int RandInt(int a, int b);
    // Uniform float x with a <= x <= b, both ends reachable.
    static float RandFloat(float a, float b);
    // A point inside the unit sphere.
    static Vec3 InsideUnitSphere();
    static uint64_t Next();
    // The seed last given to Seed, for streams of their own that must not draw from this one.
    static uint64_t LastSeed();
};

// A generator of its own, for randomness that must leave the game's stream untouched (a shake,
// where the coins lie), so that the course a seed gives stays the same.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed) : state_(seed * 0x2545F4914F6CDD1DULL + 1) {}
    uint64_t Next();
    // Uniform integer n with a <= n < b; returns a when the range is empty.
    int RandInt(int a, int b);
    // Uniform float x with a <= x <= b, both ends reachable.
    float RandFloat(float a, float b);
    Vec3 InsideUnitSphere();

private:
    uint64_t state_;
};

inline int rand_int(int a, int b) { return Random::RandInt(a, b); }
inline float rand_float(float a, float b) { return Random::RandFloat(a, b); }

}  // namespace engine
