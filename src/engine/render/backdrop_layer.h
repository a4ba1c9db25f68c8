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
// show changes (the view was resized, the tint or a member's look changed); every other frame
// the texture is copied as it is, without blending. The members must cover the view opaquely
// between them; what they leave uncovered shows the camera's background colour.
//
// When the view only travels along x (the glide from hole to hole), the kept picture is moved
// rather than drawn again: the texture is a ring of columns, the columns the view leaves are
// drawn anew as those it reaches, and only the rows of members that stay with the view but
// change as it travels (the sky's drifting clouds, see Renderer2D::TravellingAreas) are drawn
// again in the areas they name. For the moved picture to be the picture drawn afresh, the backdrop is drawn
// with the camera's x on a whole pixel of the view (SnappedCameraX), drawn directly too.
class BackdropLayer {
public:
    // The camera's x on the nearest whole pixel of the view, which the backdrop is drawn from.
    static float SnappedCameraX(const DrawContext& ctx);
    // That pixel, counted from the origin of the world as it was before any shift.
    static int64_t CameraColumn(const DrawContext& ctx);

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

    uint64_t Moves() const { return moves_; }

private:
    // Where a member's origin and unit axes lie, in the world and from the camera.
    struct Place {
        float worldX[3];
        float fromCameraX[3], fromCameraY[3];
    };
    bool EnsureTexture(SDL_Renderer* renderer, int width, int height, Uint32 format);
    void NotePlaces(const DrawContext& ctx, const std::vector<Renderer2D*>& sorted, size_t members,
                    std::vector<Place>& places) const;
    // Whether every member is where the picture was drawn, or has moved with the world along x
    // only; and into `travelling_`, the areas that members staying with the view draw
    // differently as it travels `columns` pixels.
    bool PlacesHold(const DrawContext& ctx, const std::vector<Renderer2D*>& sorted, size_t members, int columns);
    void DrawWhole(DrawContext& ctx, const std::vector<Renderer2D*>& sorted, size_t members, Color background);
    // Draws the members over view pixels `area` into the ring, where those columns lie.
    void DrawArea(DrawContext& ctx, const std::vector<Renderer2D*>& sorted, size_t members, Color background,
                  SDL_Rect area);
    void DrawPiece(DrawContext& ctx, const std::vector<Renderer2D*>& sorted, size_t members, Color background,
                   SDL_Rect area, int ringX);
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int width_ = 0, height_ = 0;
    bool valid_ = false;  // the texture holds the picture of `key_`
    LookKey key_, next_;
    std::vector<Place> places_, nextPlaces_;  // as the picture was drawn whole; as they are now
    int64_t column_ = 0;  // the whole pixel the camera's x stood on when the picture was drawn or moved
    int origin_ = 0;   // the texture's column that holds the view's left edge
    uint64_t redraws_ = 0, moves_ = 0;
    std::vector<SDL_Rect> travelling_;
};

}  // namespace engine
