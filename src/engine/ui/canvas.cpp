#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/pointer_dispatch.h"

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

void Canvas::DrawNode(DrawContext& ctx, const Transform& t, const Placement& parent, Paint paint) {
    const GameObject& o = *t.gameObject();
    if (!o.ActiveSelf() || o.Destroyed()) return;
    const UIRect* rect = nullptr;
    const Button* button = nullptr;
    for (const auto& c : o.Components()) {
        if (dynamic_cast<const Canvas*>(c.get())) return;  // a canvas of its own draws this branch
        if (!rect) rect = dynamic_cast<const UIRect*>(c.get());
        if (!button) button = dynamic_cast<const Button*>(c.get());
    }
    Placement here = parent;
    if (rect && rect->Enabled()) {
        here = rect->PlaceIn(parent);
        paint.alpha *= rect->alpha;
        if (paint.alpha <= 0) return;  // faded out, children too
    }
    if (button && button->Enabled() && button->ShowsPressed()) {
        here = here.ScaledAboutPivot(button->pressedScale);
        paint.shade *= button->pressedShade;
    }
    DrawGraphics(ctx, o, here, paint);
    for (const Transform* child : t.Children()) DrawNode(ctx, *child, here, paint);
}

void Canvas::DrawGraphics(DrawContext& ctx, const GameObject& o, const Placement& here, const Paint& paint) {
    for (const auto& c : o.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled()) g->Draw(ctx, here, paint);
}

}  // namespace engine::ui
