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
    // The band the clouds drift in; the gradient is the same all along a row.
    void TravellingRows(const engine::DrawContext& ctx, int& top, int& bottom) const override;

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
    void DrawClouds(engine::DrawContext& ctx);
    void DrawPuff(engine::DrawContext& ctx, SDL_FPoint centre, float radius, SDL_Color color, int cloud, int puff);
    static constexpr uint64_t kCloudMaskBit = uint64_t{1} << 63;  // of a mask's key: a cloud's puff
    int firstCloud_ = 0;  // the first cloud in view when the masks were last sorted out
    // Where the clouds lie, as fractions of the view's height.
    static constexpr float kCloudsTop = 0.12f, kCloudsDrop = 0.14f;
    static constexpr float kCloudSize = 0.035f, kCloudSizeChange = 0.012f;
};

}  // namespace environment
