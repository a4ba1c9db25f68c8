/*
 * Draws a short fan of square pieces that rise from a point and fall again as they fade. Play only
 * records the place and the time; Draw works out each piece from the time elapsed, so nothing is
 * stored per piece and another Play restarts the burst.
 */
#include "environment/cup_burst.h"

#include <cmath>

#include "engine/core/world_shift.h"
#include "engine/time/time.h"
#include "services/reduced_motion.h"

namespace environment {

void CupBurst::OnEnable() {
    Renderer2D::OnEnable();
    // Moves the origin along with the world, so a shift in mid-burst does not make the pieces
    // jump; z stays.
    engine::WorldShift::Shifted.Subscribe(this, [this](engine::Vec3 offset) {
        origin_ = origin_ - engine::Vec3{offset.x, offset.y, 0};
    });
}

void CupBurst::OnDisable() {
    engine::WorldShift::Shifted.Unsubscribe(this);
    Renderer2D::OnDisable();
}

void CupBurst::Play(engine::Vec3 at) {
    origin_ = at;
    startedAt_ = engine::Time::time;
}

// startedAt_ begins far in the past, so this is false until the first Play.
bool CupBurst::Playing() const { return engine::Time::time - startedAt_ < seconds; }

void CupBurst::Draw(engine::DrawContext& ctx) {
    if (!Playing()) return;
    float t = static_cast<float>(engine::Time::time - startedAt_);
    float fade = 1 - t / seconds;
    // For less motion, one piece in three.
    const int every = services::ReducedMotion::IsOn() ? 3 : 1;
    for (int i = 0; i < kPieces; i += every) {
        // A fan upwards out of the cup, with pieces of three speeds.
        float angle = 0.35f + 2.44f * static_cast<float>(i) / (kPieces - 1);
        // Factors of 0.6, 0.8 and 1: at the default speed, 4.2, 5.6 and 7.
        float v = speed * (0.6f + 0.2f * static_cast<float>(i % 3));
        float x = origin_.x + std::cos(angle) * v * t;
        float y = origin_.y + 0.5f + std::sin(angle) * v * t - 0.5f * 9.81f * t * t;
        engine::Color c = colors[i % colors.size()];
        c.a *= fade;
        SDL_Color sc = engine::ToSdl(c);
        float h = size * 0.5f;
        SDL_Vertex a{ctx.ToPixel({x - h, y - h, origin_.z}), sc, {0, 0}}, b{ctx.ToPixel({x + h, y - h, origin_.z}), sc, {0, 0}};
        SDL_Vertex c2{ctx.ToPixel({x + h, y + h, origin_.z}), sc, {0, 0}}, d{ctx.ToPixel({x - h, y + h, origin_.z}), sc, {0, 0}};
        ctx.AddTriangle(a, b, c2);
        ctx.AddTriangle(a, c2, d);
    }
}

}  // namespace environment
