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

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // How far along x the camera has travelled in the world as it was before any shift: the
    // hills and clouds drift with that, so a shift of the world does not move them.
    double TravelX(const engine::DrawContext& ctx) const { return shiftedX_ + ctx.cameraPosition.x; }
    double shiftedX_ = 0;  // the sum of the world's shifts along x
    void DrawHills(engine::DrawContext& ctx, float parallax, float baseY, float amplitude, float wavelength,
                   engine::Color color, float seed);
    void DrawClouds(engine::DrawContext& ctx);
};

}  // namespace environment
