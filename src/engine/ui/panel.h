#pragma once
#include "engine/ui/graphic.h"

namespace engine::ui {

// The background of a group of widgets: a rounded box, optionally with a soft drop shadow.
// Its children are laid out inside its rectangle and drawn over it.
class Panel : public Graphic {
public:
    Panel() { color = Color::Rgb(255, 255, 255); }  // opaque: a see-through panel shows its own shadow

    float cornerRadius = 24;  // reference pixels
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.22f};
    Vec2 shadowOffset{0, -6};  // reference pixels (y up: negative drops it below)

    void Draw(DrawContext& ctx, const Placement& placement, const Paint& paint) override;
    bool AddLook(LookKey& key, const Placement& placement) const override;
};

}  // namespace engine::ui
