#pragma once
#include "engine/render/backdrop_layer.h"
#include "engine/render/render.h"

namespace environment {

// The sky behind the course: a vertical gradient, soft clouds and two rows of distant hills
// that drift slower than the course as the camera travels (parallax).
class SkyBackdrop : public engine::Renderer2D {
public:
    engine::Color skyTop = engine::Color::Rgb(94, 170, 226);
    engine::Color skyBottom = engine::Color::Rgb(198, 232, 244);
    engine::Color farHills = engine::Color::Rgb(150, 204, 170);
    engine::Color nearHills = engine::Color::Rgb(118, 186, 132);
    engine::Color cloud = engine::Color::Rgb(255, 255, 255, 220);

    SkyBackdrop() { inBackdrop = true; }
    void Draw(engine::DrawContext& ctx) override;
    void AddLook(engine::LookKey& key) const override;

private:
    void DrawHills(engine::DrawContext& ctx, float parallax, float baseY, float amplitude, float wavelength,
                   engine::Color color, float seed);
    void DrawClouds(engine::DrawContext& ctx);
};

}  // namespace environment
