/*
 * Finds the button or blocking graphic under the pointer by walking the canvases' trees from the
 * top down, and turns a press and a release on one button into a click. The held button stays in a
 * static state between frames, beside the frame number that limits Run to one pass per frame. Run
 * handles press, hover and release in that order, so a press and release seen in the same frame
 * still click. Keyboard focus runs last.
 */
#include "engine/ui/pointer_dispatch.h"

#include <cstdint>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {
namespace {

struct DispatchState {
    Button* held = nullptr;
    bool ran = false;
    std::uint64_t frame = 0;
};

DispatchState& State() {
    static DispatchState state;
    return state;
}

// Topmost first: later children over earlier ones, children over their parent.
PointerDispatch::Hit HitNode(const Transform& t, const Placement& parent, float alpha, Vec2 point, bool isRoot) {
    const GameObject& o = *t.gameObject();
    if (!isRoot && (!o.ActiveSelf() || o.Destroyed())) return {};
    const UIRect* rect = nullptr;
    Button* button = nullptr;
    for (const auto& c : o.Components()) {
        if (!isRoot && dynamic_cast<const Canvas*>(c.get())) return {};  // tested as a canvas of its own
        if (!rect) rect = dynamic_cast<const UIRect*>(c.get());
        if (!button) button = dynamic_cast<Button*>(c.get());
    }
    Placement here = parent;
    if (!isRoot && rect && rect->Enabled()) {
        here = rect->PlaceIn(parent);
        alpha *= rect->alpha;
        if (alpha <= 0) return {};  // faded out: nothing there to tap
    }
    const auto& children = t.Children();
    // Children are tried before this node's own bounds, so a child that hangs outside its parent's
    // rectangle can still be hit.
    for (size_t i = children.size(); i-- > 0;)
        if (auto hit = HitNode(*children[i], here, alpha, point, false); hit.Any()) return hit;
    if (!here.Contains(point)) return {};
    // A button that is not interactable is still a hit: Run takes the gesture but holds nothing,
    // so the tap does not fall through to what lies below.
    if (button && button->Enabled()) return {button, nullptr};
    for (const auto& c : o.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled() && g->blocksPointer) return {nullptr, g};
    return {};
}

}  // namespace

PointerDispatch::Hit PointerDispatch::HitTest(Vec2 screenPoint) {
    const auto& canvases = Canvas::InDrawOrder();
    for (size_t i = canvases.size(); i-- > 0;) {
        const Canvas* canvas = canvases[i];
        if (auto hit = HitNode(canvas->transform(), canvas->RootPlacement(), 1, screenPoint, true); hit.Any()) return hit;
    }
    return {};
}

void PointerDispatch::Run() {
    DispatchState& s = State();
    if (s.ran && s.frame == Time::frameCount) return;
    s.ran = true;
    s.frame = Time::frameCount;

    Input& input = Runtime::Get().GetInput();
    const Vec2 at = input.MousePosition();
    if (input.RawButtonDown()) {
        if (s.held) s.held->held_ = s.held->over_ = false;
        s.held = nullptr;
        Hit hit = HitTest(at);
        if (hit.Any()) input.TakeGesture();
        if (hit.button && hit.button->interactable && hit.button->Armed()) {
            s.held = hit.button;
            s.held->held_ = true;
        }
    }
    // Read again on each pass while held, so a pointer that slides off and comes back before the
    // release still clicks.
    if (s.held) s.held->over_ = PlacementOf(s.held->transform()).Contains(at);
    if (input.RawButtonUp() && s.held) {
        Button* button = s.held;
        // Let go before the handlers run, so a handler that asks for the held button finds none.
        s.held = nullptr;
        const bool inside = button->over_;
        button->held_ = button->over_ = false;
        // A button made non-interactable during the press does not click.
        if (inside && button->interactable) button->onClick.Raise();
    }
    KeyboardFocus::Run();
}

Button* PointerDispatch::HeldButton() { return State().held; }

void PointerDispatch::Forget(const Button* button) {
    if (State().held == button) State().held = nullptr;
}

void PointerDispatch::Reset() {
    State() = DispatchState{};
    KeyboardFocus::Reset();
}

}  // namespace engine::ui
