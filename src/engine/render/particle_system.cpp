/*
 * Runs a fixed pool of particles and draws them as fading diamonds. Update ages and moves the live
 * ones, then spawns new ones into free slots, lowest first, and finally pulls end_ back over dead
 * slots at the tail. Draw relies on end_ and on expired particles having been marked dead by
 * Update.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/render/drawn_transform.h"
#include "engine/time/time.h"

namespace engine {

int ParticleSystem::AliveCount() const {
    int n = 0;
    for (auto& p : particles_) n += p.alive ? 1 : 0;
    return n;
}

// rx and ry are drawn once at birth, so a particle keeps its velocity until the curves themselves
// are changed.
Vec2 ParticleSystem::ParticleVelocity(int i) const {
    const Particle& p = particles_[i];
    if (!velocityOverLifetime.enabled) return {};
    return {velocityOverLifetime.x.Evaluate(p.rx), velocityOverLifetime.y.Evaluate(p.ry)};
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime;
    for (int i = 0; i < end_; ++i) {
        Particle& p = particles_[i];
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.lifetime) {
            p.alive = false;
            continue;
        }
        p.local = p.local + ParticleVelocity(i) * dt;
    }
    // Fractions carry over between frames: at 20 a second and 0.016 s a frame the debt grows by
    // 0.32, so the fourth frame reaches 1.28, spawns one and keeps 0.28.
    emitDebt_ += emissionRate * dt;
    for (int i = 0; i < kCapacity && emitDebt_ >= 1; ++i) {
        Particle& p = particles_[i];
        if (p.alive) continue;
        emitDebt_ -= 1;
        // Lifetime varies from 70 to 100 percent of startLifetime and size from 60 to 120 percent
        // of startSize: 2.1 to 3 s and 0.09 to 0.18 by default.
        p = {{random_.RandFloat(-0.5f, 0.5f) * boxSize.x, random_.RandFloat(-0.5f, 0.5f) * boxSize.y},
             0, startLifetime * random_.RandFloat(0.7f, 1.0f), random_.RandFloat(0, 1), random_.RandFloat(0, 1),
             startSize * random_.RandFloat(0.6f, 1.2f), true};
        end_ = std::max(end_, i + 1);
    }
    while (end_ > 0 && !particles_[end_ - 1].alive) --end_;
    if (emitDebt_ > 1) emitDebt_ = 1;  // full: do not save up a burst
}

void ParticleSystem::Draw(DrawContext& ctx) {
    const DrawnTransform drawn(transform(), ctx.stepFraction);
    for (int i = 0; i < end_; ++i) {
        const Particle& p = particles_[i];
        if (!p.alive) continue;
        // Fades in over the first half second and out over the last: at age 0.25 the factor is
        // 0.5.
        float fade = std::min({1.0f, p.age * 2.0f, (p.lifetime - p.age) * 2.0f});
        Color c = startColor;
        c.a *= fade;
        SDL_Color sc = ToSdl(c);
        Vec3 center = drawn.Point({p.local.x, p.local.y, 0});
        float s = p.size;
        // The size is added after the transform, so the object's rotation and scale do not affect
        // the diamond; it is the distance from centre to corner, half the full width.
        SDL_Vertex a{ctx.ToPixel(center + Vec3{0, s, 0}), sc, {0, 0}}, b{ctx.ToPixel(center + Vec3{s, 0, 0}), sc, {0, 0}};
        SDL_Vertex c2{ctx.ToPixel(center + Vec3{0, -s, 0}), sc, {0, 0}}, d{ctx.ToPixel(center + Vec3{-s, 0, 0}), sc, {0, 0}};
        ctx.AddTriangle(a, b, c2);
        ctx.AddTriangle(a, c2, d);
    }
}

}  // namespace engine
