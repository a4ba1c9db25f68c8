#pragma once
#include "engine/math/math.h"

namespace engine::ui {

class Button;
class Graphic;

// Hands the primary pointer to the widgets of the live canvases, once per frame. A press goes
// to the topmost visible button under it (canvases by sorting order, then children over their
// parents and later siblings over earlier ones) or stops at a graphic that blocks the pointer;
// either way the gesture is taken from the course until the release. The release clicks the
// pressed button when it lands on it.
//
// The course reads the pointer in its own updates, so the routing must come first in the
// frame: the first canvas to update runs it, and a frame hook may call Run() earlier still;
// later calls in the same frame do nothing.
class PointerDispatch {
public:
    static void Run();

    struct Hit {
        Button* button = nullptr;    // the button that takes a press here
        Graphic* blocker = nullptr;  // or the graphic that stops it
        bool Any() const { return button || blocker; }
    };
    static Hit HitTest(Vec2 screenPoint);

    static Button* HeldButton();
    static void Forget(const Button* button);  // it is going away
    static void Reset();                       // no press, not run in this frame
};

}  // namespace engine::ui
