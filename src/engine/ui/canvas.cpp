/*
 * Draws a tree of widgets over the world and spares repainting those that rarely change.
 * DrawOverlay starts at the canvas's own object and DrawNode goes down from there, with Enter
 * working out each node's placement and paint or reporting its branch hidden. For a widget with a
 * KeptPicture, DrawKept compares a key of the branch's look with the stored one, repaints its part
 * of the layer if that no longer holds, copies it to the frame and draws running animations on
 * top. FindFirst makes the same walk without drawing, so visibility rules belong in Enter, which
 * all the walks share.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/backdrop_layer.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/text.h"

namespace engine::ui {

std::vector<Canvas*>& Canvas::Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Sorts on each call, since sortingOrder is a public field that can change unannounced. With
// orders 0, 5, 0 the last canvas moves before the 5 and stops at the first 0, because the
// comparison is strict.
const std::vector<Canvas*>& Canvas::InDrawOrder() {
    // Stable and allocation-free, like the render system's own sort, so canvases of one order
    // stay in the order they were shown, which is also the order they are drawn in.
    auto& v = Registry();
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t j = i; j > 0 && v[j]->sortingOrder < v[j - 1]->sortingOrder; --j) std::swap(v[j], v[j - 1]);
    return v;
}

void Canvas::OnEnable() {
    OverlayRenderer::OnEnable();
    if (Registry().empty()) PointerDispatch::Reset();  // a fresh engine or scene starts clean
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    // Only the texture goes. The KeptLayer and its count of textures live on, so a picture made
    // before cannot match the texture made after the canvas is enabled again.
    if (layer_) layer_->Release();
    OverlayRenderer::OnDisable();
    std::erase(Registry(), this);
    if (Registry().empty()) PointerDispatch::Reset();
}

void Canvas::Update() { PointerDispatch::Run(); }

void Canvas::DrawOverlay(DrawContext& ctx) {
    // Drawn the plain way (to compare), the layer is neither used nor touched.
    if (!ctx.alwaysBlend) ++drawings_;
    keptThisDrawing_.clear();
    const Placement root = RootPlacement();
    // The root does not go through Enter, which would refuse it for having a Canvas.
    DrawGraphics(ctx, *gameObject(), root, Paint{});
    for (const Transform* child : transform().Children()) DrawNode(ctx, *child, root, Paint{});
}

// Changes `paint` in place, even on some paths that return false, so callers pass a copy for each
// child. Opacities multiply down the tree: 0.5 under 0.5 gives 0.25.
bool Canvas::Enter(const Transform& t, const Placement& parent, Paint& paint, Placement& here) {
    const GameObject& o = *t.gameObject();
    if (!o.ActiveSelf() || o.Destroyed()) return false;
    const UIRect* rect = nullptr;
    const Button* button = nullptr;
    // All components are looked at before anything is placed, so their order on the object does
    // not matter. A nested canvas ends the branch even when it is disabled.
    for (const auto& c : o.Components()) {
        if (dynamic_cast<const Canvas*>(c.get())) return false;  // a canvas of its own draws this branch
        if (!rect) rect = dynamic_cast<const UIRect*>(c.get());
        if (!button) button = dynamic_cast<const Button*>(c.get());
    }
    here = parent;
    if (rect && rect->Enabled()) {
        here = rect->PlaceIn(parent);
        paint.alpha *= rect->alpha;
        if (paint.alpha <= 0) return false;  // faded out, children too
    }
    if (button && button->Enabled() && button->ShowsPressed()) {
        // Must follow PlaceIn, so that the press scales the button's own rectangle, and its
        // children with it.
        here = here.ScaledAboutPivot(button->pressedScale);
        paint.shade *= button->pressedShade;
    }
    return true;
}

void Canvas::DrawNode(DrawContext& ctx, const Transform& t, const Placement& parent, Paint paint) {
    Placement here;
    if (!Enter(t, parent, paint, here)) return;
    if (!drawingKept_ && !ctx.alwaysBlend)
        if (auto* kept = t.gameObject()->GetComponent<KeptPicture>(); kept && kept->Enabled())
            if (DrawKept(ctx, *kept, t, here, paint)) return;
    DrawGraphics(ctx, *t.gameObject(), here, paint);
    for (const Transform* child : t.Children()) DrawNode(ctx, *child, here, paint);
}

namespace {

bool Animated(const GameObject& o) {
    const Animator* animator = o.GetComponent<Animator>();
    return animator && animator->Enabled() && animator->IsPlaying();
}

void AddPlacement(LookKey& key, const Placement& p) {
    key.Add(Vec3{p.rect.x, p.rect.y, p.rect.w});
    key.Add(p.rect.h);
    key.Add(Vec3{p.toScreen.a, p.toScreen.b, p.toScreen.c});
    key.Add(Vec3{p.toScreen.d, p.toScreen.tx, p.toScreen.ty});
    key.Add(p.unit);
    key.Add(p.viewHeight);
}

// An `a` without size counts as nothing yet, which lets a default Rect start the sum. Only `a` is
// tested: {0, 0, 10, 10} with an empty `b` at (20, 5) gives {0, 0, 20, 10}.
Rect Union(const Rect& a, const Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Top(), b.Top()) - y};
}

// Areas that only touch do not overlap: one ending at x = 10 and one starting there can both be
// kept.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// Must visit and skip the same nodes as DrawKeptBranch, or the picture could change without its
// key changing. After a false return, `live_` may hold entries that the caller has to drop.
bool Canvas::AddBranchLook(const Transform& t, const Placement& here, const Paint& paint, LookKey& key, Rect& bounds) {
    key.Add(&t);
    AddPlacement(key, here);
    key.Add(paint.alpha);
    key.Add(paint.shade);
    bounds = Union(bounds, here.Bounds());
    for (const auto& c : t.gameObject()->Components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->Enabled())
            if (!g->AddLook(key, here)) return false;
    for (const Transform* child : t.Children()) {
        Paint childPaint = paint;
        Placement there;
        if (!Enter(*child, here, childPaint, there)) {
            key.Add(0);  // hidden: showing it changes the look
            continue;
        }
        if (Animated(*child->gameObject())) {
            // Stored with the parent's placement and paint, not the child's, because DrawNode will
            // call Enter again. Storing the child's would apply its opacity, rectangle and press
            // twice.
            live_.push_back({child, here, paint});
            continue;
        }
        if (!AddBranchLook(*child, there, childPaint, key, bounds)) return false;
    }
    return true;
}

void Canvas::DrawKeptBranch(DrawContext& ctx, const Transform& t, const Placement& here, const Paint& paint) {
    DrawGraphics(ctx, *t.gameObject(), here, paint);
    for (const Transform* child : t.Children()) {
        Paint childPaint = paint;
        Placement there;
        if (!Enter(*child, here, childPaint, there) || Animated(*child->gameObject())) continue;
        DrawKeptBranch(ctx, *child, there, childPaint);
    }
}

bool Canvas::DrawKept(DrawContext& ctx, KeptPicture& kept, const Transform& t, const Placement& here,
                      const Paint& paint) {
    const uint64_t lastDrawn = kept.drawnAt_;
    kept.drawnAt_ = drawings_;
    // Fading or animating itself, it would be made anew on every frame: drawn as usual.
    if (!ctx.renderer || paint.alpha < 1 || Animated(*t.gameObject())) {
        // Zero matches no texture, as the count is at least 1 once Reach has succeeded, so the
        // next kept drawing makes the picture anew.
        kept.layerMade_ = 0;
        return false;
    }
    // `live_` serves as a stack: a kept widget inside a live branch adds its entries above these
    // and removes them before returning.
    const size_t firstLive = live_.size();
    auto drawAsUsual = [&] {
        live_.resize(firstLive);
        kept.layerMade_ = 0;  // its pixels in the layer may be drawn over meanwhile
        return false;
    };
    // Built apart from key_, which goes on describing the pixels in the layer until a new picture
    // replaces them.
    LookKey& key = kept.next_;
    key.Clear();
    key.Add(ctx.width);
    key.Add(ctx.height);
    Rect bounds;
    if (!AddBranchLook(t, here, paint, key, bounds)) return drawAsUsual();
    // The branch's pixels and one more all round, for what a shape's edge reaches, within the view.
    const int left = std::max(0, static_cast<int>(std::floor(bounds.x)) - 1);
    // Flips from y up to y down. In a view 100 high, bounds from y = 10.5 to 20.25 give top =
    // floor(79.75) - 1 = 78 and bottom = ceil(89.5) + 1 = 91.
    const int top = std::max(0, static_cast<int>(std::floor(here.viewHeight - bounds.Top())) - 1);
    const int right = std::min(ctx.width, static_cast<int>(std::ceil(bounds.Right())) + 1);
    const int bottom = std::min(ctx.height, static_cast<int>(std::ceil(here.viewHeight - bounds.y)) + 1);
    const SDL_Rect area{left, top, right - left, bottom - top};
    if (area.w <= 0 || area.h <= 0) return drawAsUsual();
    // Kept widgets share the layer, so they must not lie on one another.
    for (const SDL_Rect& other : keptThisDrawing_)
        if (Overlap(area, other)) return drawAsUsual();
    if (!layer_) layer_ = std::make_unique<KeptLayer>();
    // Comes before Made() is compared below: growing the texture raises that count and so outdates
    // every picture drawn into the old one.
    if (!layer_->Reach(ctx.renderer, area, ctx.targetFormat)) return drawAsUsual();
    key.Add(static_cast<int>(area.x));
    key.Add(static_cast<int>(area.y));
    key.Add(static_cast<int>(area.w));
    key.Add(static_cast<int>(area.h));
    // Left out of the last drawing, its pixels in the layer may since have been drawn over.
    const bool holds = kept.layerMade_ == layer_->Made() && lastDrawn + 1 == drawings_ && key == kept.key_;
    if (!holds) {
        ctx.Flush();  // what was queued goes on the frame
        if (!layer_->Begin(area)) {
            // End also follows a failed Begin, to put back the frame's target and viewport.
            layer_->End();
            return drawAsUsual();
        }
        drawingKept_ = true;
        DrawKeptBranch(ctx, t, here, paint);
        // Sends the queued shapes out while the layer is still the target; after End they would
        // land on the frame.
        ctx.Flush();
        drawingKept_ = false;
        layer_->End();
        kept.key_.Swap(kept.next_);
        kept.area_ = area;
        kept.layerMade_ = layer_->Made();
        ++kept.makes_;
    }
    // CopyOut goes straight to the renderer, so whatever is queued beneath the widget has to be
    // drawn first.
    ctx.Flush();
    layer_->CopyOut(area);
    keptThisDrawing_.push_back(area);
    // The animated branches over it, in their order.
    const size_t endLive = live_.size();
    for (size_t i = firstLive; i < endLive; ++i) {
        // A copy, not a reference: DrawNode may reach another kept widget, which can grow `live_`
        // and move its elements.
        const LiveBranch b = live_[i];
        DrawNode(ctx, *b.branch, b.parent, b.paint);
    }
    live_.resize(firstLive);
    return true;
}

void Canvas::AddLook(LookKey& key) const { key.Add(static_cast<int>(Text::Changes())); }

LeadingCover Canvas::FirstDrawn() const {
    LeadingCover found{LeadingCover::Kind::Nothing, {}, nullptr};
    const Placement root = RootPlacement();
    FindFirst(transform(), root, Paint{}, found, true);
    return found;
}

// Looks at a node's own graphics before its children, in drawing order, and stops at the first
// that counts. `found` stays Nothing when there is none.
bool Canvas::FindFirst(const Transform& t, const Placement& parent, const Paint& parentPaint, LeadingCover& found,
                       bool isRoot) {
    Paint paint = parentPaint;
    Placement here = parent;
    if (!isRoot && !Enter(t, parent, paint, here)) return false;
    for (const auto& c : t.gameObject()->Components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !g->Enabled()) continue;
        auto* image = dynamic_cast<const Image*>(g);
        if (image && image->shape == Image::Shape::Rect && paint.Apply(image->color).a == 0) continue;  // draws nothing
        found.kind = LeadingCover::Kind::Other;
        const Rect screen = ScreenPlacement().Bounds(), box = here.Bounds();
        // Rotation or skew rules a box out, and half a pixel of slack absorbs rounding: on a view
        // 1280 wide, a box from 0.4 to 1279.6 still covers it.
        const bool fullScreen = here.toScreen.b == 0 && here.toScreen.c == 0 && box.x <= screen.x + 0.5f &&
                                box.y <= screen.y + 0.5f && box.Right() >= screen.Right() - 0.5f &&
                                box.Top() >= screen.Top() - 0.5f;
        if (image && image->shape == Image::Shape::Rect && image->cornerRadius * here.unit < 0.5f && fullScreen) {
            // Taken from the colour already shaded, faded and converted for SDL, so the tint
            // equals what drawing the box would have used.
            const SDL_Color q = paint.Apply(image->color);
            found = {LeadingCover::Kind::Tint, Color::Rgb(q.r, q.g, q.b, q.a), image};
        }
        return true;
    }
    for (const Transform* child : t.Children())
        if (FindFirst(*child, here, paint, found, false)) return true;
    return false;
}

void Canvas::DrawGraphics(DrawContext& ctx, const GameObject& o, const Placement& here, const Paint& paint) {
    // The graphic the context names as foldedCover is left out, so it does not darken the view a
    // second time.
    for (const auto& c : o.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled() && g != ctx.foldedCover) g->Draw(ctx, here, paint);
}

}  // namespace engine::ui
