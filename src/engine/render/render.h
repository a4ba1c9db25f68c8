#pragma once
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {

class Camera;

inline SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// What a renderer needs to draw one frame: the SDL renderer, the camera and scratch buffers
// that are reused from frame to frame so that drawing allocates nothing in steady play.
class DrawContext {
public:
    SDL_Renderer* renderer = nullptr;
    const Camera* camera = nullptr;
    int width = 0, height = 0;
    Vec3 cameraPosition{};
    float pixelsPerUnit = 1;
    // How far game time has run past the latest physics step, as a fraction of a step: bodies
    // are drawn that far between their last two steps (see DrawnTransform).
    float stepFraction = 0;

    // World point -> renderer pixel (y down).
    SDL_FPoint ToPixel(Vec3 world) const {
        return {(world.x - cameraPosition.x) * pixelsPerUnit + width * 0.5f,
                height * 0.5f - (world.y - cameraPosition.y) * pixelsPerUnit};
    }
    // Queue pixel-space geometry; triangles reaching far off screen are clipped first so that the
    // renderer only ever sees coordinates near the view (the course reaches 10000 units down).
    void AddTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    void AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    void Flush();  // draws what was queued

private:
    void ClipAndAdd(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> clipA_, clipB_;
};

// Anything drawn in the world. Sorted by `sortingOrder`, then far (larger z) before near.
class Renderer2D : public Component {
public:
    int sortingOrder = 0;
    virtual void Draw(DrawContext& ctx) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Drawn after the world, in screen pixels (the user interface).
class OverlayRenderer : public Component {
public:
    int sortingOrder = 0;
    virtual void DrawOverlay(DrawContext& ctx) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Draws every registered renderer. One exists at a time, owned by the engine; renderers
// register with Current() while they are live.
class RenderSystem {
public:
    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    static RenderSystem& Current();
    void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    SDL_Renderer* Renderer() const { return renderer_; }
    void Register(Renderer2D* r);
    void Unregister(Renderer2D* r);
    void Register(OverlayRenderer* r);
    void Unregister(OverlayRenderer* r);
    // Clears with the main camera's background and draws every renderer. No-op without a renderer.
    void RenderFrame(int width, int height);
    // Writes the last drawn frame as PNG, whole or not at all; false with the reason in `error`.
    bool SaveScreenshot(const std::string& path, int width, int height, std::string& error) const;
    size_t RendererCount() const { return world_.size(); }

    // The backdrop is the world drawn below this sorting order (the sky, the ground and its
    // edge); the hook runs once it is drawn, before anything of play, e.g. to copy it.
    static constexpr int kBackdropOrderLimit = 2;
    void SetBackdropDrawnHook(std::function<void()> hook) { backdropDrawn_ = std::move(hook); }

private:
    SDL_Renderer* renderer_ = nullptr;
    std::vector<Renderer2D*> world_;
    std::vector<OverlayRenderer*> overlay_;
    DrawContext ctx_;
    std::function<void()> backdropDrawn_;
};

}  // namespace engine
