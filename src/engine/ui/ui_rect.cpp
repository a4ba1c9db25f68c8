/*
 * Turns anchored rectangles into placements on the view. PlacementOf climbs from an object to its
 * canvas, or to the whole screen if it meets none, and on the way back each enabled UIRect places
 * itself in its parent's result. Rectangles are worked out without scale or rotation; those gather
 * in toScreen, which bounds apply and hit tests invert.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

bool Placement::Contains(Vec2 screenPoint) const {
    Affine2 back;
    if (!toScreen.Inverted(back)) return false;  // scaled to nothing
    return rect.Contains(back.Apply(screenPoint));
}

Rect Placement::Bounds() const {
    Vec2 corners[4] = {toScreen.Apply({rect.x, rect.y}), toScreen.Apply({rect.Right(), rect.y}),
                       toScreen.Apply({rect.Right(), rect.Top()}), toScreen.Apply({rect.x, rect.Top()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Placement Placement::ScaledAboutPivot(float scale) const {
    Placement p = *this;
    // The pivot is in local pixels, so the scaling is multiplied on the right, to act before the
    // existing map.
    p.toScreen = toScreen * Affine2::About(pivot, {scale, scale}, 0);
    return p;
}

void UIRect::Place(Vec2 anchor, Vec2 widgetSize, Vec2 pivotOffset) {
    anchorMin = anchorMax = pivot = anchor;
    size = widgetSize;
    offset = pivotOffset;
}

void UIRect::Stretch(Vec2 fromAnchor, Vec2 toAnchor) {
    anchorMin = fromAnchor;
    anchorMax = toAnchor;
    pivot = {0.5f, 0.5f};
    size = {};
    offset = {};
}

// For a parent at x 0, 540 wide with unit 1, Place with anchor x 1, width 100 and offset -20 puts
// the pivot at 520 and the rectangle from 420 to 520, 20 short of the right edge.
Placement UIRect::PlaceIn(const Placement& parent) const {
    const Rect& p = parent.rect;
    float u = parent.unit;
    float x0 = p.x + p.w * anchorMin.x, x1 = p.x + p.w * anchorMax.x;
    float y0 = p.y + p.h * anchorMin.y, y1 = p.y + p.h * anchorMax.y;
    // A negative size insets a stretched widget; the clamp stops a large inset from giving a
    // negative width.
    float w = std::max(0.0f, x1 - x0 + size.x * u);
    float h = std::max(0.0f, y1 - y0 + size.y * u);
    Vec2 pv{Lerp(x0, x1, pivot.x) + offset.x * u, Lerp(y0, y1, pivot.y) + offset.y * u};

    Placement out = parent;
    out.rect = {pv.x - pivot.x * w, pv.y - pivot.y * h, w, h};
    out.pivot = pv;
    const Transform& t = transform();
    if (t.localScale.x != 1 || t.localScale.y != 1 || t.localRotation != 0)
        out.toScreen = parent.toScreen * Affine2::About(pv, {t.localScale.x, t.localScale.y}, t.localRotation);
    return out;
}

Placement UIRect::ComputePlacement() const { return PlacementOf(transform()); }

Placement ScreenPlacement(float referenceWidth, float referenceHeight) {
    Placement p;
    float w = 0, h = 0;
    if (Runtime::Exists()) {
        w = static_cast<float>(Runtime::Get().ScreenWidth());
        h = static_cast<float>(Runtime::Get().ScreenHeight());
    }
    p.rect = {0, 0, w, h};
    p.pivot = p.rect.Center();
    // The tighter axis decides, so the reference view fits: 1080 by 1200 against 540 by 960 gives
    // min(2, 1.25) = 1.25.
    p.unit = (referenceWidth > 0 && referenceHeight > 0) ? std::min(w / referenceWidth, h / referenceHeight) : 1;
    p.viewHeight = h;
    return p;
}

Placement PlacementOf(const Transform& t) {
    GameObject* o = t.gameObject();
    // A canvas ends the climb even when its object has a parent.
    if (const Canvas* canvas = o->GetComponent<Canvas>()) return canvas->RootPlacement();
    Placement parent = t.Parent() ? PlacementOf(*t.Parent()) : ScreenPlacement();
    const UIRect* rect = o->GetComponent<UIRect>();
    return rect && rect->Enabled() ? rect->PlaceIn(parent) : parent;
}

}  // namespace engine::ui
