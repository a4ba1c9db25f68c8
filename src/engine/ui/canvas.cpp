#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/render/backdrop_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/text.h"

namespace engine::ui {

std::vector<Canvas*>& Canvas::Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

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
    OverlayRenderer::OnDisable();
    std::erase(Registry(), this);
    if (Registry().empty()) PointerDispatch::Reset();
}

void Canvas::Update() { PointerDispatch::Run(); }

void Canvas::DrawOverlay(DrawContext& ctx) {
    const Placement root = RootPlacement();
    DrawGraphics(ctx, *gameObject(), root, Paint{});
    for (const Transform* child : transform().Children()) DrawNode(ctx, *child, root, Paint{});
}

bool Canvas::Enter(const Transform& t, const Placement& parent, Paint& paint, Placement& here) {
    const GameObject& o = *t.gameObject();
    if (!o.ActiveSelf() || o.Destroyed()) return false;
    const UIRect* rect = nullptr;
    const Button* button = nullptr;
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
        here = here.ScaledAboutPivot(button->pressedScale);
        paint.shade *= button->pressedShade;
    }
    return true;
}

void Canvas::DrawNode(DrawContext& ctx, const Transform& t, const Placement& parent, Paint paint) {
    Placement here;
    if (!Enter(t, parent, paint, here)) return;
    DrawGraphics(ctx, *t.gameObject(), here, paint);
    for (const Transform* child : t.Children()) DrawNode(ctx, *child, here, paint);
}

void Canvas::AddLook(LookKey& key) const { key.Add(static_cast<int>(Text::Changes())); }

LeadingCover Canvas::FirstDrawn() const {
    LeadingCover found{LeadingCover::Kind::Nothing, {}, nullptr};
    const Placement root = RootPlacement();
    FindFirst(transform(), root, Paint{}, found, true);
    return found;
}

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
        const bool fullScreen = here.toScreen.b == 0 && here.toScreen.c == 0 && box.x <= screen.x + 0.5f &&
                                box.y <= screen.y + 0.5f && box.Right() >= screen.Right() - 0.5f &&
                                box.Top() >= screen.Top() - 0.5f;
        if (image && image->shape == Image::Shape::Rect && image->cornerRadius * here.unit < 0.5f && fullScreen) {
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
    for (const auto& c : o.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled() && g != ctx.foldedCover) g->Draw(ctx, here, paint);
}

}  // namespace engine::ui
