#pragma once
#include <optional>
#include <vector>

#include "engine/ui/geometry.h"

namespace engine::ui {

class Button;

// The focus of the keyboard and the game controller: one button of the live screens that
// Enter, Space or the A button presses. Tab (and the shoulder buttons) walk the buttons in
// reading order, the arrows (and the pad or stick) go to the nearest one that way. Only a
// button a tap could reach takes the focus: one a panel covers is passed over, so the focus
// stays on the top-most screen. The ring around it shows from the first step until the
// pointer is used again.
class KeyboardFocus {
public:
    // Once per frame, right after the pointer's routing (PointerDispatch::Run calls it).
    static void Run();

    static Button* Focused();
    // The ring to draw, in view pixels with the origin at the bottom-left; none when hidden.
    static std::optional<Rect> RingBounds();
    // The buttons the focus can go to now, in reading order.
    static std::vector<Button*> Reachable();
    static void Forget(const Button* button);  // it is going away
    static void Reset();
};

}  // namespace engine::ui
