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
};

inline int rand_int(int a, int b) { return Random::RandInt(a, b); }
inline float rand_float(float a, float b) { return Random::RandFloat(a, b); }

}  // namespace engine
