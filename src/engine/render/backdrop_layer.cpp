/*
 * Keeps the leading backdrop members as one picture in a view-sized texture and copies it to the
 * frame, redrawing only what changed. Draw builds a key and a list of member places and compares
 * them with those of the last whole drawing. It then leaves the texture alone, draws the columns
 * that came into view, or draws everything again. Columns are found through origin_, so a step
 * along x changes an index and moves no pixels. The camera's x is rounded to a whole pixel while
 * members draw and put back before Draw returns.
 */
#include "engine/render/backdrop_layer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "engine/core/world_shift.h"
#include "engine/render/render.h"

namespace engine {

// Stored as bits, so 0.0f and -0.0f count as different, while a NaN equals the same NaN and does
// not force a redraw every frame.
void LookKey::Add(float v) { values_.push_back(std::bit_cast<uint32_t>(v)); }
void LookKey::Add(int v) { values_.push_back(static_cast<uint32_t>(v)); }
void LookKey::Add(Color c) {
    Add(c.r);
    Add(c.g);
    Add(c.b);
    Add(c.a);
}
void LookKey::Add(Vec3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
}
// The address fills two values. It is widened to 64 bits before the shift, because shifting a
// 32-bit uintptr_t by 32 is undefined.
void LookKey::Add(const void* p) {
    auto bits = reinterpret_cast<uintptr_t>(p);
    values_.push_back(static_cast<uint32_t>(bits));
    values_.push_back(static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32));
}

BackdropLayer::~BackdropLayer() { Release(); }

// The key, places and origin stay as they were. Clearing valid_ is enough, as it makes the next
// Draw go through DrawWhole, which sets them anew.
void BackdropLayer::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
    valid_ = false;
}

bool BackdropLayer::EnsureTexture(SDL_Renderer* renderer, int width, int height, Uint32 format) {
    // A texture can be used only with the renderer that made it, so another renderer means a new
    // texture even at the same size.
    if (texture_ && owner_ == renderer && width_ == width && height_ == height) return true;
    Release();
    texture_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) return false;
    // The copy to the frame replaces what is there, whatever alpha the members left in the
    // texture.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    owner_ = renderer;
    width_ = width;
    height_ = height;
    return true;
}

// Turns the rounded column back into a camera x. With 100 pixels per unit, a camera at 1.234 and a
// shift of 1000, the column is 100123 and the result 1001.23 - 1000 = 1.23. The subtraction is
// done in double, before narrowing, to keep the fraction.
float BackdropLayer::SnappedCameraX(const DrawContext& ctx) {
    return static_cast<float>(static_cast<double>(CameraColumn(ctx)) / ctx.pixelsPerUnit - WorldShift::ShiftedX());
}

int64_t BackdropLayer::CameraColumn(const DrawContext& ctx) {
    // Counted in the world as it was before any shift, so that a shift does not move the backdrop.
    const double travelled = static_cast<double>(ctx.cameraPosition.x) + WorldShift::ShiftedX();
    return std::llround(travelled * ctx.pixelsPerUnit);
}

void BackdropLayer::NotePlaces(const DrawContext& ctx, const std::vector<Renderer2D*>& sorted, size_t members,
                               std::vector<Place>& places) const {
    places.resize(members);
    for (size_t i = 0; i < members; ++i) {
        const Transform& t = sorted[i]->transform();
        // The origin and the ends of two unit axes show a turn or a change of scale as well as a
        // move.
        const Vec3 points[3] = {t.TransformPoint({0, 0, 0}), t.TransformPoint({1, 0, 0}), t.TransformPoint({0, 1, 0})};
        for (int k = 0; k < 3; ++k) {
            places[i].worldX[k] = points[k].x;
            places[i].fromCameraX[k] = points[k].x - ctx.cameraPosition.x;
            places[i].fromCameraY[k] = points[k].y - ctx.cameraPosition.y;
        }
    }
}

bool BackdropLayer::PlacesHold(const DrawContext& ctx, const std::vector<Renderer2D*>& sorted, size_t members,
                               int columns) {
    travelling_.clear();
    if (places_.size() != members) return false;
    // A member that follows the camera (the sky, or the hills kept at its height) is a little off
    // from where it was by float rounding alone: a 64th of a pixel is not seen.
    const float near = 1.0f / (64 * ctx.pixelsPerUnit);
    // At 100 pixels per unit the tolerance is 1/6400 of a unit.
    auto same = [near](float a, float b) { return std::fabs(a - b) <= near; };
    for (size_t i = 0; i < members; ++i) {
        const Place& was = places_[i];
        const Place& now = nextPlaces_[i];
        bool inWorld = true, withView = true;
        for (int k = 0; k < 3; ++k) {
            if (!same(now.fromCameraY[k], was.fromCameraY[k])) return false;  // moved up or down in the view
            inWorld = inWorld && now.worldX[k] == was.worldX[k];
            withView = withView && same(now.fromCameraX[k], was.fromCameraX[k]);
        }
        // Tested before withView, since a member standing still in the world needs no travelling
        // areas, even when the camera has not moved either.
        if (inWorld) continue;  // moves with the picture
        if (!withView) return false;
        if (columns != 0) sorted[i]->TravellingAreas(ctx, columns, travelling_);
    }
    const SDL_Rect view{0, 0, ctx.width, ctx.height};
    // Trims each area to the view in place and drops those outside it, so DrawArea gets only
    // columns that the ring holds.
    std::erase_if(travelling_, [&view](SDL_Rect& r) { return !SDL_IntersectRect(&r, &view, &r); });
    return true;
}

void BackdropLayer::DrawPiece(DrawContext& ctx, const std::vector<Renderer2D*>& sorted, size_t members,
                              Color background, SDL_Rect area, int ringX) {
    // The view's pixels drawn where the ring keeps them: shifted by a whole number of columns,
    // and only inside the piece.
    const SDL_Rect viewport{ringX - area.x, 0, ctx.width, ctx.height};
    SDL_RenderSetViewport(ctx.renderer, &viewport);
    // Clip and fill are relative to the viewport, so both take view pixels although they land at
    // ringX in the texture.
    SDL_RenderSetClipRect(ctx.renderer, &area);
    SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_NONE);
    SDL_Color c = ToSdl(background);
    SDL_SetRenderDrawColor(ctx.renderer, c.r, c.g, c.b, 255);
    // The ring's old columns are still there, so they are overwritten with opaque background
    // before the members draw.
    SDL_RenderFillRect(ctx.renderer, &area);
    ctx.cull = area;
    for (size_t i = 0; i < members; ++i) {
        sorted[i]->Draw(ctx);
        ctx.Flush();
    }
    ctx.cull = {0, 0, 0, 0};
    SDL_RenderSetClipRect(ctx.renderer, nullptr);
    SDL_RenderSetViewport(ctx.renderer, nullptr);
}

void BackdropLayer::DrawArea(DrawContext& ctx, const std::vector<Renderer2D*>& sorted, size_t members,
                             Color background, SDL_Rect area) {
    if (area.w <= 0 || area.h <= 0) return;
    // With a width of 800 and origin_ 790, an area at x 0 that is 30 wide starts at ring column
    // 790. Its first 10 columns go there, and the other 20 go to ring column 0 with the viewport
    // at -10.
    const int ringX = (area.x + origin_) % width_;
    const int first = std::min(area.w, width_ - ringX);  // the columns before the ring wraps
    DrawPiece(ctx, sorted, members, background, {area.x, area.y, first, area.h}, ringX);
    if (first < area.w) DrawPiece(ctx, sorted, members, background, {area.x + first, area.y, area.w - first, area.h}, 0);
}

void BackdropLayer::DrawWhole(DrawContext& ctx, const std::vector<Renderer2D*>& sorted, size_t members,
                              Color background) {
    // View column and texture column are the same again, so no viewport is needed here.
    origin_ = 0;
    SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_NONE);
    SDL_Color c = ToSdl(background);
    SDL_SetRenderDrawColor(ctx.renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(ctx.renderer);
    for (size_t i = 0; i < members; ++i) {
        sorted[i]->Draw(ctx);
        ctx.Flush();
    }
}

size_t BackdropLayer::Draw(DrawContext& ctx, const std::vector<Renderer2D*>& sorted, Color background, Uint32 format) {
    size_t members = 0;
    while (members < sorted.size() && sorted[members]->inBackdrop) ++members;
    if (members == 0 || !ctx.renderer || ctx.width <= 0 || ctx.height <= 0) return 0;
    if (!EnsureTexture(ctx.renderer, ctx.width, ctx.height, format)) return 0;

    // This must come before the snapping below. Rounding shifts the camera by up to half a pixel,
    // which would exceed the tolerance in PlacesHold for members that follow it.
    NotePlaces(ctx, sorted, members, nextPlaces_);  // from the camera as it stands
    const float exactX = ctx.cameraPosition.x;
    const int64_t column = CameraColumn(ctx);
    ctx.cameraPosition.x = SnappedCameraX(ctx);

    // Everything but where the camera stands along x and where the members are.
    next_.Clear();
    next_.Add(ctx.width);
    next_.Add(ctx.height);
    next_.Add(ctx.pixelsPerUnit);
    next_.Add(ctx.Tint());
    next_.Add(background);
    for (size_t i = 0; i < members; ++i) {
        const Renderer2D* r = sorted[i];
        // With the address in the key, a member replaced or moved in the order also causes a whole
        // redraw.
        next_.Add(static_cast<const void*>(r));
        next_.Add(r->sortingOrder);
        r->AddLook(next_);
    }

    const int64_t step = column - column_;
    // A step of a full width or more shares no column with the kept picture. The test also keeps
    // the cast to int in range.
    const bool near = std::llabs(step) < width_;
    const bool holds = valid_ && next_ == key_ && PlacesHold(ctx, sorted, members, near ? static_cast<int>(step) : 0);
    const bool still = holds && step == 0;
    const bool moves = holds && step != 0 && std::llabs(step) < width_;
    if (!still) {
        // The frame may itself be going to a texture (the blurred world): come back to it.
        SDL_Texture* previousTarget = SDL_GetRenderTarget(ctx.renderer);
        if (SDL_SetRenderTarget(ctx.renderer, texture_) != 0) {
            // The kept picture is untouched and still valid; returning 0 leaves the members to the
            // caller.
            ctx.cameraPosition.x = exactX;
            return 0;
        }
        if (moves) {
            const int columns = static_cast<int>(step);
            // Set before DrawArea, which reads it. Adding the width covers a negative remainder:
            // at width 800, origin_ 10 and a step of -30 give -20, then 780.
            origin_ = ((origin_ + columns) % width_ + width_) % width_;
            if (columns > 0)
                DrawArea(ctx, sorted, members, background, {ctx.width - columns, 0, columns, ctx.height});
            else
                DrawArea(ctx, sorted, members, background, {0, 0, -columns, ctx.height});
            for (const SDL_Rect& area : travelling_) DrawArea(ctx, sorted, members, background, area);
            ++moves_;
        } else {
            DrawWhole(ctx, sorted, members, background);
            key_.Swap(next_);
            // Not updated on moves, so small drifts within the tolerance cannot add up unnoticed
            // over many steps.
            places_.swap(nextPlaces_);  // moves are measured from here
            ++redraws_;
        }
        SDL_SetRenderTarget(ctx.renderer, previousTarget);
        // Updated after moves as well, because the next step counts from what the ring now shows.
        column_ = column;
        valid_ = true;
    }
    ctx.cameraPosition.x = exactX;
    // The ring from the view's left edge to the texture's end, then the columns that wrapped.
    const SDL_Rect right{origin_, 0, width_ - origin_, height_}, rightTo{0, 0, width_ - origin_, height_};
    // With a width of 800 and origin_ 780, texture columns 780 to 799 go to view columns 0 to 19,
    // and the second copy puts 0 to 779 at 20 to 799.
    SDL_RenderCopy(ctx.renderer, texture_, &right, &rightTo);
    if (origin_ > 0) {
        const SDL_Rect left{0, 0, origin_, height_}, leftTo{width_ - origin_, 0, origin_, height_};
        SDL_RenderCopy(ctx.renderer, texture_, &left, &leftTo);
    }
    return members;
}

}  // namespace engine
