#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class DrawContext;
class Renderer2D;

// Everything a picture depends on, written down value by value. Two keys are equal when every
// value is bit for bit the same, so any change at all is seen (no hashing, no tolerance).
class LookKey {
public:
    void Clear() { values_.clear(); }
    void Add(float v);
    void Add(int v);
    void Add(Color c);
    void Add(Vec3 v);
    void Add(const void* p);
    bool operator==(const LookKey& other) const { return values_ == other.values_; }
    void Swap(LookKey& other) { values_.swap(other.values_); }

private:
    std::vector<uint32_t> values_;
};

// The backdrop of the world kept in a texture the size of the view: the renderers marked
// `inBackdrop` at the front of the drawing order are drawn into it, and only when what they
// show changes (the view moved or was resized, the tint or a member's look changed); every
// other frame the texture is copied as it is, without blending. The members must cover the view
// opaquely between them; what they leave uncovered shows the camera's background colour.
class BackdropLayer {
public:
    BackdropLayer() = default;
    ~BackdropLayer();
    BackdropLayer(const BackdropLayer&) = delete;
    BackdropLayer& operator=(const BackdropLayer&) = delete;

    // Draws the leading backdrop renderers of `sorted` (in drawing order) and returns how many
    // it drew, 0 when there are none or no texture can be made (then they are drawn directly).
    size_t Draw(DrawContext& ctx, const std::vector<Renderer2D*>& sorted, Color background, Uint32 format);
    // Lets the texture go; the next Draw makes a new one. For a renderer that goes away.
    void Release();
    uint64_t Redraws() const { return redraws_; }

private:
    bool EnsureTexture(SDL_Renderer* renderer, int width, int height, Uint32 format);
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int width_ = 0, height_ = 0;
    bool valid_ = false;  // the texture holds the picture of `key_`
    LookKey key_, next_;
    uint64_t redraws_ = 0;
};

}  // namespace engine
