#include "environment/sky_backdrop.h"

#include <cmath>

#include "engine/core/world_shift.h"

namespace environment {

using engine::ToSdl;

void SkyBackdrop::OnEnable() {
    Renderer2D::OnEnable();
    engine::WorldShift::Shifted.Subscribe(this, [this](engine::Vec3 offset) { shiftedX_ += offset.x; });
}

void SkyBackdrop::OnDisable() {
    engine::WorldShift::Shifted.Unsubscribe(this);
    Renderer2D::OnDisable();
}

void SkyBackdrop::Draw(engine::DrawContext& ctx) {
    float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
    ctx.FillVerticalGradient({0, 0, w, h}, ToSdl(TopColor()), ToSdl(BottomColor()));
    DrawClouds(ctx);
}

void SkyBackdrop::AddLook(engine::LookKey& key) const {
    for (engine::Color c : {TopColor(), BottomColor(), cloud}) key.Add(c);
}

void SkyBackdrop::TravellingRows(const engine::DrawContext& ctx, int& top, int& bottom) const {
    // A cloud's centre lies between kCloudsTop and kCloudsTop + kCloudsDrop of the height; its
    // puffs reach up to 1.01 of its size above that (0.45 + 0.7 * 0.8) and 0.78 below (0.25 + 0.7 * 0.75).
    const float h = static_cast<float>(ctx.height), size = h * (kCloudSize + kCloudSizeChange);
    top = static_cast<int>(std::floor(h * kCloudsTop - 1.01f * size)) - 2;
    bottom = static_cast<int>(std::ceil(h * (kCloudsTop + kCloudsDrop) + 0.8f * size)) + 2;
}

void SkyBackdrop::DrawClouds(engine::DrawContext& ctx) {
    float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
    float offset = static_cast<float>(TravelX(ctx) * ctx.pixelsPerUnit * 0.08f);
    SDL_Color col = ToSdl(cloud);
    float spacing = w * 0.75f;
    int first = static_cast<int>(std::floor((offset - w) / spacing));
    for (int k = first; k < first + 4; ++k) {
        // Each cloud's look comes from its index, so it stays the same as it drifts by.
        float fk = static_cast<float>(k);
        float cx = fk * spacing - offset + w * 0.5f;
        float cy = h * (kCloudsTop + kCloudsDrop * (0.5f + 0.5f * std::sin(fk * 2.7f)));
        float size = h * (kCloudSize + kCloudSizeChange * std::sin(fk * 1.9f));
        float puffs[4][3] = {{0, 0, 1}, {-1.1f, 0.25f, 0.75f}, {1.1f, 0.2f, 0.8f}, {0.4f, -0.45f, 0.8f}};
        for (auto& p : puffs) {
            SDL_FPoint c{cx + p[0] * size, cy + p[1] * size};
            float r = size * p[2];
            constexpr int kSeg = 18;
            SDL_Vertex m{c, col, {0, 0}};
            for (int i = 0; i < kSeg; ++i) {
                float a0 = 6.2831853f * i / kSeg, a1 = 6.2831853f * (i + 1) / kSeg;
                SDL_Vertex v0{{c.x + r * std::cos(a0), c.y + r * 0.7f * std::sin(a0)}, col, {0, 0}};
                SDL_Vertex v1{{c.x + r * std::cos(a1), c.y + r * 0.7f * std::sin(a1)}, col, {0, 0}};
                ctx.AddTriangle(m, v0, v1);
            }
        }
    }
}

}  // namespace environment
