/*
 * Moves a single focus among the buttons and clicks the focused one on confirm. Run reads the
 * frame's steps, asks Reachable for a fresh list of buttons and checks the old focus against it
 * before moving or clicking. Reachable and RingBounds both use PointerDispatch's hit test, so
 * keyboard and pointer agree on what is covered. The state is shared by all canvases and holds a
 * plain pointer, so Forget must be called before a focused button is destroyed.
 */
#include "engine/ui/keyboard_focus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {
namespace {

struct FocusState {
    Button* focused = nullptr;
    bool shown = false;  // a step was taken since the pointer was last used
};

FocusState& State() {
    static FocusState state;
    return state;
}

void Collect(const Transform& t, bool isRoot, std::vector<Button*>& out) {
    const GameObject& o = *t.gameObject();
    if (!isRoot && (!o.ActiveSelf() || o.Destroyed())) return;
    for (const auto& c : o.Components()) {
        if (!isRoot && dynamic_cast<const Canvas*>(c.get())) return;  // collected as a canvas of its own
        if (auto* b = dynamic_cast<Button*>(c.get()); b && b->Enabled() && b->interactable && b->focusable) out.push_back(b);
    }
    for (const Transform* child : t.Children()) Collect(*child, false, out);
}

Vec2 CentreOf(const Button* b) { return PlacementOf(b->transform()).Bounds().Center(); }

// Rows from the top, then left to right; centres within 12 pixels of height share a row.
bool ReadsBefore(Vec2 a, Vec2 b) {
    if (std::abs(a.y - b.y) > 12) return a.y > b.y;
    return a.x < b.x;
}

// Scores the distance ahead plus twice the distance aside. Going right, a button at (100, 0)
// scores 100 and beats one at (60, 30), which scores 60 + 2 * 30 = 120. Buttons behind or level
// are passed over, so the result can be null.
Button* Nearest(const std::vector<Button*>& buttons, Vec2 from, Vec2 way, const Button* except) {
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : buttons) {
        if (b == except) continue;
        Vec2 d = CentreOf(b) - from;
        float along = d.x * way.x + d.y * way.y;
        if (along <= 1) continue;
        float across = std::abs(d.x * way.y - d.y * way.x);
        float score = along + 2 * across;  // straight ahead beats a little nearer to the side
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

std::vector<Button*> KeyboardFocus::Reachable() {
    std::vector<Button*> all;
    for (const Canvas* canvas : Canvas::InDrawOrder()) Collect(canvas->transform(), true, all);
    std::vector<Button*> reachable;
    for (Button* b : all) {
        Rect bounds = PlacementOf(b->transform()).Bounds();
        if (bounds.w <= 0 || bounds.h <= 0) continue;
        // Only the centre is tested: a button covered there is left out even if its edges show.
        if (PointerDispatch::HitTest(bounds.Center()).button == b) reachable.push_back(b);
    }
    std::stable_sort(reachable.begin(), reachable.end(),
                     [](const Button* a, const Button* b) { return ReadsBefore(CentreOf(a), CentreOf(b)); });
    return reachable;
}

void KeyboardFocus::Run() {
    FocusState& s = State();
    Input& input = Runtime::Get().GetInput();
    if (input.RawButtonDown()) s.shown = false;  // the pointer is in use: no ring

    using Step = Input::Step;
    const bool arrows = !input.ArrowsClaimed();
    const bool confirm = !input.ConfirmClaimed() && input.StepThisFrame(Step::Confirm);
    // Next and Previous in the same frame cancel out.
    int walk = (input.StepThisFrame(Step::Next) ? 1 : 0) - (input.StepThisFrame(Step::Previous) ? 1 : 0);
    Vec2 way{};
    if (arrows) {
        if (input.StepThisFrame(Step::Up)) way = {0, 1};
        if (input.StepThisFrame(Step::Down)) way = {0, -1};
        if (input.StepThisFrame(Step::Left)) way = {-1, 0};
        if (input.StepThisFrame(Step::Right)) way = {1, 0};
    }
    const bool moving = walk != 0 || way.x != 0 || way.y != 0;
    if (!moving && !confirm) return;

    std::vector<Button*> buttons = Reachable();
    // `at` is used again for walking below, so `buttons` must not change in between. If nothing
    // was found, the focus is null and the branch that shows the ring returns first.
    auto at = std::find(buttons.begin(), buttons.end(), s.focused);
    if (at == buttons.end()) s.focused = nullptr;  // gone, hidden or covered: start afresh
    if (buttons.empty()) return;

    if (!s.shown || !s.focused) {
        // The first step only shows the ring: where the focus was, or on the first button.
        s.shown = true;
        if (!s.focused) s.focused = walk < 0 ? buttons.back() : buttons.front();
        return;
    }
    if (walk != 0) {
        const long n = static_cast<long>(buttons.size());
        const long i = (at - buttons.begin()) + walk;
        // Wraps both ways; the added n is needed because % keeps the sign. With 4 buttons, -1
        // becomes (-1 + 4) % 4 = 3, and 4 becomes 0.
        s.focused = buttons[static_cast<size_t>(((i % n) + n) % n)];
    } else if (moving) {
        if (Button* next = Nearest(buttons, CentreOf(s.focused), way, s.focused)) s.focused = next;
    } else if (s.focused->Armed()) {
        input.TakeGesture();  // the course must not read this frame's pointer as a shot
        s.focused->Click();
    }
}

Button* KeyboardFocus::Focused() { return State().focused; }

// Checks again, since the button may have been hidden or covered after Run. The ring then
// disappears but the focus is kept.
std::optional<Rect> KeyboardFocus::RingBounds() {
    const FocusState& s = State();
    if (!s.shown || !s.focused || !s.focused->IsActiveAndEnabled()) return std::nullopt;
    Rect bounds = PlacementOf(s.focused->transform()).Bounds();
    if (PointerDispatch::HitTest(bounds.Center()).button != s.focused) return std::nullopt;  // covered now
    return bounds;
}

void KeyboardFocus::Forget(const Button* button) {
    if (State().focused == button) State().focused = nullptr;
}

void KeyboardFocus::Reset() { State() = FocusState{}; }

}  // namespace engine::ui
