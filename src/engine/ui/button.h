#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine::ui {

// A tappable widget over its object's rectangle (its parent's when it has none). A click is a
// press that starts on the button and ends on it; while held with the pointer over it, the
// button and its children are drawn smaller and darker. The press is taken from the course,
// so tapping a button never aims the ball. Hidden or disabled buttons take nothing.
class Button : public Component {
public:
    Event<> onClick;          // game code binds its handlers here
    bool interactable = true; // false: still covers what is below, but never clicks
    bool focusable = true;    // false: the keyboard's focus ring passes it by (a screen-wide tap)
    float pressedScale = 0.94f;
    float pressedShade = 0.8f;
    // Seconds after the button shows during which a press does nothing: a tap meant for what
    // stood there a moment ago must not land on it.
    float armDelay = 0;
    bool Armed() const;

    bool IsHeld() const { return held_; }               // a press began here and goes on
    bool ShowsPressed() const { return held_ && over_; }
    // As if tapped, for code that drives a screen without the pointer.
    void Click();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PointerDispatch;
    bool held_ = false;
    bool over_ = false;
    double shownAt_ = 0;
};

}  // namespace engine::ui
