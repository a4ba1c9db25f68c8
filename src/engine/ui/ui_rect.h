#pragma once
#include <SDL.h>

#include "engine/core/object.h"
#include "engine/ui/geometry.h"

namespace engine::ui {

// The game's screens are laid out for this view; widgets scale with the real one.
constexpr float kReferenceWidth = 540;
constexpr float kReferenceHeight = 960;

// Where a widget ends up: its laid-out rectangle in local pixels, and the map from local pixels
// to view pixels (origin bottom-left) that carries the scale and rotation of it and its parents.
struct Placement {
    Rect rect;
    Vec2 pivot;          // the point the widget scales and turns about, local pixels
    Affine2 toScreen;
    float unit = 1;      // view pixels per reference pixel
    float viewHeight = 0;

    bool Contains(Vec2 screenPoint) const;
    Rect Bounds() const;  // axis-aligned box around the placed rectangle, view pixels
    // Local pixels -> renderer pixels (y down).
    SDL_FPoint ToPixel(Vec2 local) const {
        Vec2 s = toScreen.Apply(local);
        return {s.x, viewHeight - s.y};
    }
    Placement ScaledAboutPivot(float scale) const;
};

// The rectangle of a widget, anchored in its parent's rectangle (or the screen). Sizes and
// offsets are reference pixels of the 540x960 view and scale with the real view, so a screen
// looks the same in any window of the game's shape. The object's local scale and rotation
// scale and turn the widget about its pivot, children included; its local position is unused.
class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // 0..1 across the parent's rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};      // 0..1 across this rectangle
    Vec2 size{100, 100};         // added to the span between the anchors
    Vec2 offset{};               // from the anchor point to the pivot
    float alpha = 1;             // opacity of this widget and everything under it

    // A fixed-size widget hanging from one point of its parent, e.g. anchor (0.5, 1) is the
    // middle of the top edge; the pivot is the same point of the widget.
    void Place(Vec2 anchor, Vec2 widgetSize, Vec2 pivotOffset = {});
    // A widget that stretches over the part of the parent between two anchors.
    void Stretch(Vec2 fromAnchor = {0, 0}, Vec2 toAnchor = {1, 1});

    Placement PlaceIn(const Placement& parent) const;
    Placement ComputePlacement() const;
    Rect ScreenBounds() const { return ComputePlacement().Bounds(); }
    bool Contains(Vec2 screenPoint) const { return ComputePlacement().Contains(screenPoint); }
};

// The whole view as the top of a layout, with `unit` from the view's size.
Placement ScreenPlacement(float referenceWidth = kReferenceWidth, float referenceHeight = kReferenceHeight);
// The placement of an object of a widget tree: its canvas's view for the canvas itself, its
// own rectangle when it has one, its parent's placement when it only groups other widgets.
Placement PlacementOf(const Transform& t);

}  // namespace engine::ui
