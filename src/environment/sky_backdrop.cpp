#include "environment/sky_backdrop.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/world_shift.h"
#include "engine/render/mask_cache.h"

namespace environment {

using engine::ToSdl;

namespace {

// Where the clouds lie, as fractions of the view's height.
constexpr float kCloudsTop = 0.12f, kCloudsDrop = 0.14f;
constexpr float kCloudSize = 0.035f, kCloudSizeChange = 0.012f;
constexpr uint64_t kCloudMaskBit = uint64_t{1} << 63;  // of a mask's key: a cloud's puff

// `masked`: a translucent puff wholly in view is blended as one copy of its mask, drawn once
// from the same fan on the same fraction of a pixel (SDL blends a translucent triangle pixel by
// pixel); one reaching out of the view is drawn as triangles, clipped as before.
void DrawPuff(engine::DrawContext& ctx, SDL_FPoint c, float r, SDL_Color col, bool masked, int cloud, int puff) {
    constexpr int kSeg = 18;
    const float left = std::floor(c.x - r) - 1, top = std::floor(c.y - 0.7f * r) - 1;
    const float right = std::ceil(c.x + r) + 1, bottom = std::ceil(c.y + 0.7f * r) + 1;
    masked = masked && ctx.masks && col.a < 255 && left >= 0 && top >= 0 && right <= static_cast<float>(ctx.width) &&
             bottom <= static_cast<float>(ctx.height);
    const SDL_FPoint origin = masked ? SDL_FPoint{left, top} : SDL_FPoint{0, 0};
    static thread_local std::vector<SDL_Vertex> fan;
    fan.clear();
    SDL_Vertex m{{c.x - origin.x, c.y - origin.y}, col, {0, 0}};
    for (int i = 0; i < kSeg; ++i) {
        float a0 = 6.2831853f * i / kSeg, a1 = 6.2831853f * (i + 1) / kSeg;
        SDL_Vertex v0{{c.x + r * std::cos(a0) - origin.x, c.y + r * 0.7f * std::sin(a0) - origin.y}, col, {0, 0}};
        SDL_Vertex v1{{c.x + r * std::cos(a1) - origin.x, c.y + r * 0.7f * std::sin(a1) - origin.y}, col, {0, 0}};
        fan.insert(fan.end(), {m, v0, v1});
    }
    if (masked) {
        const int width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
        // The cloud, the puff and the view's size name the mask: the fraction of a pixel it lies
        // on follows from them.
        const uint64_t key = kCloudMaskBit | static_cast<uint64_t>(static_cast<uint32_t>(cloud)) << 24 |
                             static_cast<uint64_t>(puff) << 20 |
                             static_cast<uint64_t>((ctx.width * 4099 + ctx.height) & 0xfffff);
        if (SDL_Texture* mask = ctx.masks->Get(ctx.renderer, key, width, height, fan)) {
            ctx.Flush();  // what was queued lies below
            engine::MaskCache::Draw(ctx.renderer, mask, static_cast<int>(left), static_cast<int>(top), width, height,
                                    ctx.Tinted(col));
            return;
        }
        for (SDL_Vertex& v : fan) v.position = {v.position.x + origin.x, v.position.y + origin.y};
    }
    for (size_t i = 0; i + 2 < fan.size(); i += 3) ctx.AddTriangle(fan[i], fan[i + 1], fan[i + 2]);
}

}  // namespace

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
    // On whole pixels, so that the clouds' puffs can be kept as masks.
    DrawClouds(ctx, std::round(static_cast<float>(TravelX(ctx) * ctx.pixelsPerUnit * 0.08f)), cloud);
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

void DrawClouds(engine::DrawContext& ctx, float offset, engine::Color cloud) {
    float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
    SDL_Color col = ToSdl(cloud);
    float spacing = w * 0.75f;
    int first = static_cast<int>(std::floor((offset - w) / spacing));
    const bool masked = offset == std::round(offset);
    if (ctx.masks && masked) {
        // Clouds that drifted out of view do not come back: their masks go.
        ctx.masks->ForgetIf([first](uint64_t key) {
            if (!(key & kCloudMaskBit)) return false;
            const auto k = static_cast<int32_t>(static_cast<uint32_t>(key >> 24));
            return k < first || k >= first + 4;
        });
    }
    for (int k = first; k < first + 4; ++k) {
        // Each cloud's look comes from its index, so it stays the same as it drifts by.
        float fk = static_cast<float>(k);
        float cx = (fk * spacing + w * 0.5f) - offset;
        float cy = h * (kCloudsTop + kCloudsDrop * (0.5f + 0.5f * std::sin(fk * 2.7f)));
        float size = h * (kCloudSize + kCloudSizeChange * std::sin(fk * 1.9f));
        float puffs[4][3] = {{0, 0, 1}, {-1.1f, 0.25f, 0.75f}, {1.1f, 0.2f, 0.8f}, {0.4f, -0.45f, 0.8f}};
        for (int puff = 0; puff < 4; ++puff) {
            const float* p = puffs[puff];
            DrawPuff(ctx, {cx + p[0] * size, cy + p[1] * size}, size * p[2], col, masked, k, puff);
        }
    }
}

}  // namespace environment
