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
    return engine::Engine::Get().Preferences().GetInt(AIM_PREVIEW_PREF_KEY, AIM_PREVIEW_ON) != AIM_PREVIEW_OFF;
}

void AimPreview::SetOn(bool on) {
    engine::Engine::Get().Preferences().SetInt(AIM_PREVIEW_PREF_KEY, on ? AIM_PREVIEW_ON : AIM_PREVIEW_OFF);
    Changed.Raise(on);
}

void AimPreview::OnEnable() {
    Renderer2D::OnEnable();
    on_ = IsOn();
    Changed.Subscribe(this, [this](bool on) { on_ = on; });
}

void AimPreview::OnDisable() {
    Changed.Unsubscribe(this);
    Renderer2D::OnDisable();
}

void AimPreviewSwitch::Toggle() { AimPreview::SetOn(!AimPreview::IsOn()); }

void AimPreviewSwitch::OnEnable() {
    Show(AimPreview::IsOn());
    AimPreview::Changed.Subscribe(this, [this](bool on) { Show(on); });
}

void AimPreviewSwitch::OnDisable() { AimPreview::Changed.Unsubscribe(this); }

void AimPreviewSwitch::Show(bool on) {
    if (onButton) onButton->SetActive(on);
    if (offButton) offButton->SetActive(!on);
}

bool AimPreview::Showing() const { return on_ && ball && ball->IsAiming() && ball->canDrag; }

Vec3 AimPreview::DotPosition(int i) const {
    // The release's force acts for one physics step; after that the ball flies freely.
    auto* body = ball->myRB;
    float mass = body ? body->mass : 1;
    float gravityScale = body ? body->gravityScale : 1;
    Vec2 v = ball->AimForce() * (engine::Time::fixedDeltaTime / mass);
    float t = seconds * static_cast<float>(i) / static_cast<float>(dots);
    float g = -9.81f * gravityScale;
    Vec3 start = ball->transform().Position();
    return {start.x + v.x * t, start.y + v.y * t + 0.5f * g * t * t, start.z};
}

void AimPreview::Draw(engine::DrawContext& ctx) {
    if (!Showing()) return;
    constexpr int kSides = 8;
    auto disc = [&](Vec3 p, float radius, SDL_Color sc) {
        SDL_Vertex centre{ctx.ToPixel(p), sc, {0, 0}};
        for (int k = 0; k < kSides; ++k) {
            float a0 = 6.2831853f * static_cast<float>(k) / kSides, a1 = 6.2831853f * static_cast<float>(k + 1) / kSides;
            SDL_Vertex v0{ctx.ToPixel({p.x + radius * std::cos(a0), p.y + radius * std::sin(a0), p.z}), sc, {0, 0}};
            SDL_Vertex v1{ctx.ToPixel({p.x + radius * std::cos(a1), p.y + radius * std::sin(a1), p.z}), sc, {0, 0}};
            ctx.AddTriangle(centre, v0, v1);
        }
    };
    for (int i = 1; i <= dots; ++i) {
        // Later dots fade a little, so the eye reads the start of the path first.
        engine::Color c = color;
        c.a *= 1.0f - (1.0f - kLastDotFade) * static_cast<float>(i - 1) / static_cast<float>(dots - 1 > 0 ? dots - 1 : 1);
        Vec3 p = DotPosition(i);
        if (edgeColor.a > 0) disc(p, dotRadius + edgeWidth, engine::ToSdl(edgeColor));
        disc(p, dotRadius, engine::ToSdl(c));
    }
}

}  // namespace environment
