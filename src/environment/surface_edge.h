#pragma once
#include "engine/render/render.h"

namespace engine {
struct Material;
}

namespace environment {

// A band of lighter grass along the top of the terrain mesh on the same object. The mesh is
// drawn in columns of two triangles, each column's first triangle starting with its surface
// edge from left to right.
class SurfaceEdge : public engine::Renderer2D {
public:
    float thickness = 0.45f;
    engine::Color color = engine::Color::Rgb(140, 214, 92);
    const engine::Material* material = nullptr;  // its "_Color" in place of `color`: the theme's

    void Draw(engine::DrawContext& ctx) override;
};

}  // namespace environment
