#pragma once
#include "engine/render/render.h"
#include "engine/render/sprite.h"

namespace engine {

class DrawnTransform;

// Draws a Sprite at the object's transform; `color` tints it (multiplied per vertex).
class SpriteRenderer : public Renderer2D {
public:
    const Sprite* sprite = nullptr;
    Color color{};
    void Draw(DrawContext& ctx) override;
    // In the backdrop: which sprite and the tint. A sprite is taken as fixed once drawn; one
    // whose points or colours change must be a new sprite.
    void AddLook(LookKey& key) const override;

private:
    // Whether the sprite lies wholly outside the pixels being drawn (DrawContext::cull).
    bool OutsideCull(const DrawContext& ctx, const DrawnTransform& drawn);
    std::vector<SDL_Vertex> pixels_;
    const Sprite* boundsOf_ = nullptr;  // the sprite `low_` and `high_` bound, in its own space
    Vec2 low_{}, high_{};
};

}  // namespace engine
