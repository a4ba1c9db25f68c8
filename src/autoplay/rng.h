#pragma once
#include <cmath>
#include <cstdint>

namespace autoplay {

// The autoplay's own generator, seeded from the game's seed but separate from the game's, so
// that the course a seed gives does not depend on how the autoplay aims.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed ^ 0x6a09e667f3bcc909ULL) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in [a, b].
    float Uniform(float a, float b) {
        return a + (b - a) * static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
    }
    // Standard normal (Box-Muller).
    float Normal() {
        float u = Uniform(1e-7f, 1.0f), v = Uniform(0.0f, 1.0f);
        return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
    }

private:
    uint64_t state_;
};

}  // namespace autoplay
