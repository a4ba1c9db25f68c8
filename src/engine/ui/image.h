#pragma once
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// A filled shape over its rectangle: a box with optionally rounded corners, a circle (an
// ellipse when the rectangle is not square), or a code-drawn sprite tinted with `color`.
class Image : public Graphic {
public:
    enum class Shape { Rect, Circle, Sprite };
    Shape shape = Shape::Rect;
    float cornerRadius = 0;             // reference pixels, for Rect
    const engine::Sprite* sprite = nullptr;  // for Sprite: unit square centred on the rectangle

    void Draw(DrawContext& ctx, const Placement& placement, const Paint& paint) override;
    bool AddLook(LookKey& key, const Placement& placement) const override;

private:
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace engine::ui
