#include "engine/math/random.h"

namespace engine {
namespace {
uint64_t state = 0x853c49e6748fea9bULL;
uint64_t lastSeed = 0;

// splitmix64: tiny, fast and good enough for gameplay randomness.
uint64_t SplitMix(uint64_t& s) {
    uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t SplitMix() { return SplitMix(state); }

float UnitFloat(uint64_t bits, float a, float b) {
    // 24 bits over a closed range so that both a and b can come out.
    constexpr uint32_t kMax = (1u << 24) - 1;
    uint32_t k = static_cast<uint32_t>(bits >> 40);
    return a + (b - a) * (static_cast<float>(k) / static_cast<float>(kMax));
}
}  // namespace

void Random::Seed(uint64_t seed) {
    lastSeed = seed;
    state = seed * 0x2545F4914F6CDD1DULL + 1;
}
uint64_t Random::LastSeed() { return lastSeed; }

uint64_t RandomStream::Next() { return SplitMix(state_); }

int RandomStream::RandInt(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Next() % span));
}

float RandomStream::RandFloat(float a, float b) { return UnitFloat(Next(), a, b); }

Vec3 RandomStream::InsideUnitSphere() {
    for (;;) {
        Vec3 p{RandFloat(-1, 1), RandFloat(-1, 1), RandFloat(-1, 1)};
        if (Dot(p, p) <= 1.0f) return p;
    }
}
uint64_t Random::Next() { return SplitMix(); }

int Random::RandInt(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Next() % span));
}

float Random::RandFloat(float a, float b) {
    // 24 bits over a closed range so that both a and b can come out.
    constexpr uint32_t kMax = (1u << 24) - 1;
    uint32_t k = static_cast<uint32_t>(Next() >> 40);
    return a + (b - a) * (static_cast<float>(k) / static_cast<float>(kMax));
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p{RandFloat(-1, 1), RandFloat(-1, 1), RandFloat(-1, 1)};
        if (Dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
