#include "environment/sky_backdrop.h"

#include <algorithm>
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

// Where cloud `k` stands in a view `w` by `h` pixels, the clouds drifted `offset` pixels left:
// its middle and its size. Each cloud's look comes from its index, so it stays the same as it
// drifts by.
struct CloudPlace {
    float x, y, size;
};
CloudPlace PlaceOfCloud(int k, float w, float h, float offset) {
    const float fk = static_cast<float>(k), spacing = w * 0.75f;
    return {(fk * spacing + w * 0.5f) - offset, h * (kCloudsTop + kCloudsDrop * (0.5f + 0.5f * std::sin(fk * 2.7f))),
            h * (kCloudSize + kCloudSizeChange * std::sin(fk * 1.9f))};
}
// The first of the four clouds drawn.
int FirstCloud(float offset, float w) { return static_cast<int>(std::floor((offset - w) / (w * 0.75f))); }
// The clouds' drift for the camera's travel along x: on whole pixels, so that their puffs can
// be kept as masks.
float CloudOffset(double travelX, float pixelsPerUnit) {
    return std::round(static_cast<float>(travelX * pixelsPerUnit * 0.08f));
}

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
    DrawClouds(ctx, CloudOffset(TravelX(ctx), ctx.pixelsPerUnit), cloud);
}

void SkyBackdrop::AddLook(engine::LookKey& key) const {
    // Takes the colours through the same getters as Draw(), so a change of the material's colours
    // changes the key as well.
    for (engine::Color c : {TopColor(), BottomColor(), cloud}) key.Add(c);
}

void SkyBackdrop::TravellingAreas(const engine::DrawContext& ctx, int columns, std::vector<SDL_Rect>& areas) const {
    // Only the clouds stay with the view (drifting at their own pace): each is drawn again where
    // the kept picture had it, moved with the world, and where it is now. The drift of the kept
    // picture is worked out again from the view's travel, which may land a pixel apart.
    const float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
    const double travel = TravelX(ctx);
    const float now = CloudOffset(travel, ctx.pixelsPerUnit);
    const float was = CloudOffset(travel - columns / static_cast<double>(ctx.pixelsPerUnit), ctx.pixelsPerUnit);
    const int first = std::min(FirstCloud(was, w), FirstCloud(now, w)), last = std::max(FirstCloud(was, w), FirstCloud(now, w)) + 3;
    for (int k = first; k <= last; ++k) {
        // The puffs' reach (see DrawClouds), a pixel each way for their rounding and two for the
        // kept picture's drift; then and now, in one box.
        const CloudPlace then = PlaceOfCloud(k, w, h, was), at = PlaceOfCloud(k, w, h, now);
        const float reach = 1.9f * at.size;
        const int left = static_cast<int>(std::floor(std::min(then.x - columns, at.x) - reach)) - 4;
        const int right = static_cast<int>(std::ceil(std::max(then.x - columns, at.x) + reach)) + 4;
        const int top = static_cast<int>(std::floor(at.y - 1.01f * at.size)) - 3;
        const int bottom = static_cast<int>(std::ceil(at.y + 0.8f * at.size)) + 3;
        areas.push_back({left, top, right - left, bottom - top});
    }
}

void DrawClouds(engine::DrawContext& ctx, float offset, engine::Color cloud) {
    float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
    SDL_Color col = ToSdl(cloud);
    const int first = FirstCloud(offset, w);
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
        const CloudPlace place = PlaceOfCloud(k, w, h, offset);
        const float cx = place.x, cy = place.y, size = place.size;
        float puffs[4][3] = {{0, 0, 1}, {-1.1f, 0.25f, 0.75f}, {1.1f, 0.2f, 0.8f}, {0.4f, -0.45f, 0.8f}};
        for (int puff = 0; puff < 4; ++puff) {
            const float* p = puffs[puff];
            DrawPuff(ctx, {cx + p[0] * size, cy + p[1] * size}, size * p[2], col, masked, k, puff);
        }
    }
}

}  // namespace environment
