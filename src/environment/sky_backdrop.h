#pragma once
#include "engine/render/mesh_renderer.h"
#include "engine/render/render.h"

namespace environment {

// The sky behind the course: a vertical gradient from the sky material's "_Color" at the top to
// its "_Color2" at the bottom, and soft clouds that drift slower than the course as the camera
// travels. The hills in front of it are the backdrop tiles.
class SkyBackdrop : public engine::Renderer2D {
public:
    const engine::Material* skybox = nullptr;  // none: the two colours below
    engine::Color skyTop = engine::Color::Rgb(94, 170, 226);
    engine::Color skyBottom = engine::Color::Rgb(198, 232, 244);
    engine::Color cloud = engine::Color::Rgb(255, 255, 255, 220);

    void Draw(engine::DrawContext& ctx) override;

private:
    void DrawClouds(engine::DrawContext& ctx);
};

}  // namespace environment
