#pragma once
#include <vector>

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

private:
    // A band under a level surface: its top-left and bottom-left corners and its right side.
    struct Flat {
        SDL_FPoint topLeft, bottomLeft;
        float right;
    };
    static void FillFlat(engine::DrawContext& ctx, const Flat& f, SDL_Color edge, SDL_Color ground);
    std::vector<SDL_Vertex> copied_;  // the columns copied from the gradient strip
    std::vector<Flat> flat_;
};

}  // namespace environment
