#include "environment/aim_preview.h"

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/store/preferences.h"
#include "engine/system/engine.h"
#include "engine/time/time.h"
#include "game/player_controller.h"

namespace environment {

using engine::Vec2;
using engine::Vec3;

bool AimPreview::IsOn() {
    // With nothing stored the preview counts as on, as does a stored value other than
    // AIM_PREVIEW_OFF.
    return engine::Engine::Get().Preferences().GetInt(AIM_PREVIEW_PREF_KEY, AIM_PREVIEW_ON) != AIM_PREVIEW_OFF;
}

void AimPreview::SetOn(bool on) {
    engine::Engine::Get().Preferences().SetInt(AIM_PREVIEW_PREF_KEY, on ? AIM_PREVIEW_ON : AIM_PREVIEW_OFF);
    Changed.Raise(on);
}

void AimPreview::OnEnable() {
    Renderer2D::OnEnable();
    // Changes made while this was disabled raised no call here, so the choice is read again.
    on_ = IsOn();
    Changed.Subscribe(this, [this](bool on) { on_ = on; });
}

void AimPreview::OnDisable() {
    // The handler captures this object, so it must not outlive the enabled period.
    Changed.Unsubscribe(this);
    Renderer2D::OnDisable();
}

bool AimPreview::Showing() const { return on_ && ball && ball->IsAiming() && ball->canDrag; }

Vec3 AimPreview::PathPoint(float t) const {
    // The release's force acts for one physics step; after that the ball flies freely.
    auto* body = ball->myRB;
    float mass = body ? body->mass : 1;
    float gravityScale = body ? body->gravityScale : 1;
    Vec2 v = ball->AimForce() * (engine::Time::fixedDeltaTime / mass);
    float g = -9.81f * gravityScale;
    Vec3 start = ball->transform().Position();
    return {start.x + v.x * t, start.y + v.y * t + 0.5f * g * t * t, start.z};
}

Vec3 AimPreview::DotPosition(int i) const {
    return PathPoint(seconds * static_cast<float>(i) / static_cast<float>(dots));
}

int AimPreview::ShownDots() const {
    const float radius = ball->cCollider ? ball->cCollider->radius : 0.3f;
    const int ground = ball->def.groundLayer;
    const engine::PhysicsWorld& physics = engine::Engine::Get().Physics();
    // Looked at a few times between two dots, so that a thin tip between them is not missed.
    constexpr int kLooksPerDot = 4;
    constexpr float kSlop = 0.01f;  // the physics lets a resting ball sink this far in
    const Vec3 start = ball->transform().Position();
    for (int i = 1; i <= dots; ++i)
        for (int k = 1; k <= kLooksPerDot; ++k) {
            float t = seconds * (static_cast<float>(i - 1) + static_cast<float>(k) / kLooksPerDot) / static_cast<float>(dots);
            Vec3 at = PathPoint(t);
            // Not the ground it is struck from: it has left that by a radius.
            if (engine::Distance(at, start) < radius) continue;
            if (physics.OverlapCircle(at.xy(), radius - kSlop, ground)) return i - 1;
        }
    return dots;
}

void AimPreview::Draw(engine::DrawContext& ctx) {
    if (!Showing()) return;
    constexpr int kSides = 8;
    auto disc = [&](Vec3 p, float radius, engine::Color c) {
        SDL_Color sc = engine::ToSdl(c);
        SDL_Vertex centre{ctx.ToPixel(p), sc, {0, 0}};
        for (int k = 0; k < kSides; ++k) {
            float a0 = 6.2831853f * static_cast<float>(k) / kSides, a1 = 6.2831853f * static_cast<float>(k + 1) / kSides;
            SDL_Vertex v0{ctx.ToPixel({p.x + radius * std::cos(a0), p.y + radius * std::sin(a0), p.z}), sc, {0, 0}};
            SDL_Vertex v1{ctx.ToPixel({p.x + radius * std::cos(a1), p.y + radius * std::sin(a1), p.z}), sc, {0, 0}};
            ctx.AddTriangle(centre, v0, v1);
        }
    };
    const int shown = ShownDots();
    for (int i = 1; i <= shown; ++i) {
        // Later dots fade a little, so the eye reads the start of the path first.
        float keep = 1.0f - 0.25f * static_cast<float>(i - 1) / static_cast<float>(dots);  // no fainter than 3:1 allows
        engine::Color ring = ringColor, dot = color;
        // The ring stays whole: it alone shows a faded dot on mid-dark ground.
        dot.a *= keep;
        Vec3 p = DotPosition(i);
        disc(p, dotRadius + ringWidth, ring);
        disc(p, dotRadius, dot);
    }
}

}  // namespace environment
