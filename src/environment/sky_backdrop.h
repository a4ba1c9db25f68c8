#pragma once
#include "engine/render/backdrop_layer.h"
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

    SkyBackdrop() { inBackdrop = true; }
    void Draw(engine::DrawContext& ctx) override;
    void AddLook(engine::LookKey& key) const override;
    // Around the clouds, which drift at their own pace; the gradient is the same all along a row.
    void TravellingAreas(const engine::DrawContext& ctx, int columns, std::vector<SDL_Rect>& areas) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color TopColor() const { return skybox ? skybox->GetColor("_Color") : skyTop; }
    engine::Color BottomColor() const { return skybox ? skybox->GetColor("_Color2") : skyBottom; }
    // How far along x the camera has travelled in the world as it was before any shift: the
    // clouds drift with that, so a shift of the world does not move them.
    double TravelX(const engine::DrawContext& ctx) const { return shiftedX_ + ctx.cameraPosition.x; }
    double shiftedX_ = 0;  // the sum of the world's shifts along x
};

// Soft clouds of four puffs each across the top of the view, `offsetPixels` drifted to the left.
// Drifted by whole pixels, a cloud's puffs lie on the same fraction of a pixel wherever it is,
// and each translucent puff wholly in view is blended as one copy of its mask.
void DrawClouds(engine::DrawContext& ctx, float offsetPixels, engine::Color cloud);

}  // namespace environment
