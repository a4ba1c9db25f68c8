/*
 * Keeps a ring buffer of recent drawn positions and turns it into a ribbon of quads that changes
 * width and colour with age. Each draw first records the current position, which also drops
 * expired points, then joins the remaining points from oldest to newest and on to the object
 * itself. While enabled, it shifts its stored points whenever the world is moved.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/world_shift.h"
#include "engine/render/drawn_transform.h"
#include "engine/time/time.h"

namespace engine {

void TrailRenderer::OnEnable() {
    Renderer2D::OnEnable();
    // The points lie in the world: they move back with it.
    WorldShift::Shifted.Subscribe(this, [this](Vec3 offset) {
        for (int i = 0; i < count_; ++i) {
            Point& p = points_[(head_ + i) % kCapacity];
            // Only x and y move with the world; the stored depth stays as it was.
            p.position = p.position - Vec3{offset.x, offset.y, 0};
        }
    });
}

void TrailRenderer::OnDisable() {
    WorldShift::Shifted.Unsubscribe(this);
    Renderer2D::OnDisable();
}

void TrailRenderer::Record(Vec3 drawnPosition) {
    double now = Time::time;
    // Points are stored in time order, so expiry can stop at the first one young enough. A `time`
    // of 0 or less drains them all.
    while (count_ > 0 && (time <= 0 || now - points_[head_].time > time)) {
        head_ = (head_ + 1) % kCapacity;
        --count_;
    }
    if (time <= 0) return;
    if (count_ > 0) {
        const Point& last = points_[(head_ + count_ - 1) % kCapacity];
        // Skipping a close point leaves no gap, since Draw adds the live position as the ribbon's
        // end.
        if (Distance(last.position, drawnPosition) < minVertexDistance) return;
    }
    // When full, the oldest point gives up its slot to the new one.
    if (count_ == kCapacity) {
        head_ = (head_ + 1) % kCapacity;
        --count_;
    }
    points_[(head_ + count_) % kCapacity] = {drawnPosition, now};
    ++count_;
}

void TrailRenderer::Draw(DrawContext& ctx) {
    const Vec3 head = DrawnTransform(transform(), ctx.stepFraction).Position();
    Record(head);
    if (count_ < 1) return;
    double now = Time::time;
    // A ribbon from the oldest point to the object as drawn.
    auto pointAt = [&](int i) { return i < count_ ? points_[(head_ + i) % kCapacity] : Point{head, now}; };
    // The last pass pairs the newest stored point with the live head, so even one point can give a
    // segment.
    for (int i = 0; i < count_; ++i) {
        Point a = pointAt(i), b = pointAt(i + 1);
        Vec2 d = (b.position - a.position).xy();
        float len = d.Length();
        // A point recorded this frame coincides with the head; dividing by that zero length would
        // spoil the normal.
        if (len < 1e-4f) continue;
        Vec2 n{-d.y / len, d.x / len};
        // Age runs from 0 (new) to 1 (expired): with `time` 0.5, a point 0.25 s old gives 0.5.
        auto ageT = [&](const Point& p) { return time > 0 ? static_cast<float>(std::clamp((now - p.time) / time, 0.0, 1.0)) : 1.0f; };
        float ta = ageT(a), tb = ageT(b);
        // Fresh points carry the start colour and width, old ones fade to the end values.
        float wa = Lerp(startWidth, endWidth, ta) * 0.5f, wb = Lerp(startWidth, endWidth, tb) * 0.5f;
        SDL_Color ca = ToSdl(startColor.Lerped(endColor, ta)), cb = ToSdl(startColor.Lerped(endColor, tb));
        Vec3 na{n.x * wa, n.y * wa, 0}, nb{n.x * wb, n.y * wb, 0};
        SDL_Vertex v0{ctx.ToPixel(a.position + na), ca, {0, 0}}, v1{ctx.ToPixel(a.position - na), ca, {0, 0}};
        SDL_Vertex v2{ctx.ToPixel(b.position - nb), cb, {0, 0}}, v3{ctx.ToPixel(b.position + nb), cb, {0, 0}};
        ctx.AddTriangle(v0, v1, v2);
        ctx.AddTriangle(v0, v2, v3);
    }
}

}  // namespace engine
