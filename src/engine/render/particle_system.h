#pragma once
#include <array>

#include "engine/math/random.h"
#include "engine/render/render.h"

namespace engine {

// A value that is either a constant or, per particle, a random value between two constants.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants };
    Mode mode = Mode::Constant;
    float constantMin = 0;
    float constantMax = 0;
    static MinMaxCurve Constant(float v) { return {Mode::Constant, v, v}; }
    static MinMaxCurve Between(float a, float b) { return {Mode::TwoConstants, a, b}; }
    float Evaluate(float random01) const { return mode == Mode::Constant ? constantMax : Lerp(constantMin, constantMax, random01); }
};

// Particles spawned in a box around the object, simulated in the object's local space so that
// an effect parented to the camera travels with the view.
class ParticleSystem : public Renderer2D {
public:
    struct VelocityOverLifetime {
        bool enabled = true;
        MinMaxCurve x, y;
    };
    VelocityOverLifetime velocityOverLifetime;
    Color startColor{1, 1, 1, 0.8f};
    float startLifetime = 3;
    float startSize = 0.15f;
    float emissionRate = 20;  // particles per second
    Vec2 boxSize{20, 1};      // spawn box, centred on the object

    int AliveCount() const;
    // Velocity of particle i as the module gives it now (for tests and the drawing).
    Vec2 ParticleVelocity(int i) const;
    void Draw(DrawContext& ctx) override;

protected:
    void Update() override;

private:
    struct Particle {
        Vec2 local;
        float age = 0, lifetime = 0, rx = 0, ry = 0, size = 0;
        bool alive = false;
    };
    static constexpr int kCapacity = 200;
    std::array<Particle, kCapacity> particles_{};
    // One past the last live particle: the slots beyond are all free, and are neither updated
    // nor drawn (the flakes of a view take about a quarter of them).
    int end_ = 0;
    float emitDebt_ = 0;
    // A stream of its own: how many particles a frame makes depends on the clock, and the
    // course's randomness must not (a game is the same for its seed and shots, at any frame rate).
    RandomStream random_{Random::LastSeed() ^ 0xF1A4E5D0C7ULL};
};

}  // namespace engine
