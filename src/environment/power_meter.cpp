#include "environment/power_meter.h"

#include "game/player_controller.h"

namespace environment {

using engine::Vec2;
using engine::Vec3;

namespace {

// A band from a to b, `width` across, in one colour.
void Band(engine::DrawContext& ctx, Vec3 a, Vec3 b, float width, engine::Color color) {
    Vec2 along = (b - a).xy().Normalized();
    Vec3 side{-along.y * width * 0.5f, along.x * width * 0.5f, 0};
    SDL_Color c = engine::ToSdl(color);
    SDL_Vertex p0{ctx.ToPixel(a + side), c, {0, 0}}, p1{ctx.ToPixel(b + side), c, {0, 0}};
    SDL_Vertex p2{ctx.ToPixel(b - side), c, {0, 0}}, p3{ctx.ToPixel(a - side), c, {0, 0}};
    ctx.AddTriangle(p0, p1, p2);
    ctx.AddTriangle(p0, p2, p3);
}

}  // namespace

bool PowerMeter::Showing() const { return ball && ball->IsAiming() && ball->AimForce().Length() > 0; }

float PowerMeter::Fill() const { return ball ? ball->AimPower() : 0; }

void PowerMeter::Ends(Vec3& from, Vec3& to) const {
    Vec2 shot = ball->AimForce().Normalized();
    // The side of the arrow that faces up (for a shot straight up or down, the left one).
    Vec2 side{-shot.y, shot.x};
    if (side.y < 0 || (side.y == 0 && side.x > 0)) side = side * -1.0f;
    Vec3 ballAt = ball->transform().Position();
    Vec3 base{ballAt.x + side.x * sideOffset, ballAt.y + side.y * sideOffset, ballAt.z};
    from = base + Vec3{shot.x * startOffset, shot.y * startOffset, 0};
    to = from + Vec3{shot.x * length, shot.y * length, 0};
}

void PowerMeter::Draw(engine::DrawContext& ctx) {
    if (!Showing()) return;
    Vec3 from, to;
    Ends(from, to);
    const float fill = Fill();
    // A light rim round a dark track reads on the snow and on the desert alike.
    Vec3 along = (to - from) * (1.0f / length);
    const float r = thickness * 0.25f;
    Band(ctx, from - along * r, to + along * r, thickness + 2 * r, rim);
    Band(ctx, from, to, thickness, track);
    if (fill > 0) Band(ctx, from, from + (to - from) * fill, thickness, calm.Lerped(hot, fill));
}

}  // namespace environment
