#include "engine/render/render.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/backdrop_layer.h"
#include "engine/render/camera.h"
#include "engine/render/gradient_cache.h"
#include "engine/render/mask_cache.h"
#include "engine/render/png.h"
#include "engine/render/still_picture.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
RenderSystem* currentRenderSystem = nullptr;
}

RenderSystem::RenderSystem() {
    assert(currentRenderSystem == nullptr && "one render system at a time");
    currentRenderSystem = this;
}

RenderSystem::~RenderSystem() {
    // Textures belong to the SDL renderer, so it must still exist here, unless SetRenderer has
    // already moved away from it.
    ReleaseTextures();
    currentRenderSystem = nullptr;
}

RenderSystem& RenderSystem::Current() {
    assert(currentRenderSystem);
    return *currentRenderSystem;
}
namespace {

// Keep pixel coordinates within this distance of the view; SDL's software rasteriser works in
// fixed point and misbehaves far outside.
constexpr float kClipMargin = 64;

// Moves each channel towards the tint by the tint's alpha: 200 towards 0 at alpha 0.5 gives 100.
// The colour's own alpha stays, so a translucent shape covers as much as before.
SDL_Color TintedColor(SDL_Color c, Color tint) {
    auto mix = [&tint](Uint8 v, float t) {
        return static_cast<Uint8>(std::clamp(v + (t * 255.0f - v) * tint.a, 0.0f, 255.0f) + 0.5f);
    };
    return {mix(c.r, tint.r), mix(c.g, tint.g), mix(c.b, tint.b), c.a};
}

SDL_Vertex LerpVertex(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto lc = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(x + (y - x) * t + 0.5f); };
    return {{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
            {lc(a.color.r, b.color.r), lc(a.color.g, b.color.g), lc(a.color.b, b.color.b), lc(a.color.a, b.color.a)},
            {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// One Sutherland-Hodgman pass against the half plane axis-coordinate (<= or >=) limit.
void ClipEdge(const std::vector<SDL_Vertex>& in, std::vector<SDL_Vertex>& out, int axis, float limit, bool keepBelow) {
    out.clear();
    auto coord = [axis](const SDL_Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
    auto inside = [&](const SDL_Vertex& v) { return keepBelow ? coord(v) <= limit : coord(v) >= limit; };
    for (size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& cur = in[i];
        // For the first vertex this wraps to the last, so the closing edge is tested too. Empty
        // input never reaches the modulo, as the loop does not run.
        const SDL_Vertex& prev = in[(i + in.size() - 1) % in.size()];
        bool ci = inside(cur), pi = inside(prev);
        if (ci != pi) {
            // One end is inside and the other outside, so the coordinates differ and the divisor
            // is not zero. From -100 to 0 with the limit at -64, t is 0.36.
            float t = (limit - coord(prev)) / (coord(cur) - coord(prev));
            // The crossing goes in before the current vertex, which keeps the polygon's corners in
            // order for the next pass.
            out.push_back(LerpVertex(prev, cur, t));
        }
        if (ci) out.push_back(cur);
    }
}

// Stable and allocation-free; the lists are short and almost always already in order.
template <typename T, typename Less>
void InsertionSort(std::vector<T>& v, Less less) {
    // Only a strictly smaller element moves forward, so equal ones keep their order and do not
    // swap places on screen from frame to frame.
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t j = i; j > 0 && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}

}  // namespace

bool DrawContext::OutsideCull(SDL_FPoint min, SDL_FPoint max) const {
    return cull.w > 0 && (max.x < static_cast<float>(cull.x) || min.x > static_cast<float>(cull.x + cull.w) ||
                          max.y < static_cast<float>(cull.y) || min.y > static_cast<float>(cull.y + cull.h));
}

void DrawContext::AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    if (cull.w > 0 && OutsideCull({std::min({a.position.x, b.position.x, c.position.x}),
                                   std::min({a.position.y, b.position.y, c.position.y})},
                                  {std::max({a.position.x, b.position.x, c.position.x}),
                                   std::max({a.position.y, b.position.y, c.position.y})}))
        return;  // SDL would clip all of it away
    float lo = -kClipMargin, hiX = width + kClipMargin, hiY = height + kClipMargin;
    auto inRange = [&](const SDL_Vertex& v) {
        return v.position.x >= lo && v.position.x <= hiX && v.position.y >= lo && v.position.y <= hiY;
    };
    if (inRange(a) && inRange(b) && inRange(c)) {
        Push(a, b, c);
        return;
    }
    ClipAndAdd(a, b, c);
}

// Every triangle has vertices of its own: SDL's software renderer takes two triangles that share
// an edge for a rectangle when it can, and a textured rectangle is drawn from the texels its
// corners name, which for the blend texture are none.
//
// A batch goes one way throughout (see Way): a triangle that goes another way than those queued
// before it starts a batch of its own, so the order of drawing is kept.
void DrawContext::Push(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    Way way = Way::Opaque;
    // The bitwise and is 255 only when all three alphas are 255; a single 254 makes the triangle
    // translucent.
    if ((a.color.a & b.color.a & c.color.a) != 255) way = Way::Blend;
    if (way != way_ && !indices_.empty()) Flush();
    way_ = way;
    int base = static_cast<int>(verts_.size());
    verts_.push_back(a);
    verts_.push_back(b);
    verts_.push_back(c);
    indices_.push_back(base);
    indices_.push_back(base + 1);
    indices_.push_back(base + 2);
}

void DrawContext::ClipAndAdd(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    float lo = -kClipMargin, hiX = width + kClipMargin, hiY = height + kClipMargin;
    // Entirely off one side: nothing to draw.
    if ((a.position.x < lo && b.position.x < lo && c.position.x < lo) ||
        (a.position.y < lo && b.position.y < lo && c.position.y < lo) ||
        (a.position.x > hiX && b.position.x > hiX && c.position.x > hiX) ||
        (a.position.y > hiY && b.position.y > hiY && c.position.y > hiY))
        return;
    // The four passes swap input and output between the two buffers, so the result ends in clipA_.
    // Each pass can add one corner to the convex shape, so a triangle has at most seven
    // afterwards.
    clipA_.assign({a, b, c});
    ClipEdge(clipA_, clipB_, 0, lo, false);
    ClipEdge(clipB_, clipA_, 0, hiX, true);
    ClipEdge(clipA_, clipB_, 1, lo, false);
    ClipEdge(clipB_, clipA_, 1, hiY, true);
    // Splits the polygon into a fan around its first corner: five corners give (0,1,2), (0,2,3)
    // and (0,3,4). With fewer than three left, nothing is queued.
    for (size_t i = 1; i + 1 < clipA_.size(); ++i) Push(clipA_[0], clipA_[i], clipA_[i + 1]);
}

void DrawContext::AddTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    // One or two indices left over at the end are ignored.
    for (int i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // An index outside the vertex list drops its own triangle only; the rest are still drawn.
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        AddTriangle(vertices[a], vertices[b], vertices[c]);
    }
}

SDL_Color DrawContext::Tinted(SDL_Color c) const { return tint_.a > 0 ? TintedColor(c, tint_) : c; }

void DrawContext::FillVerticalGradient(SDL_FRect rect, SDL_Color top, SDL_Color bottom) {
    if (rect.w <= 0 || rect.h <= 0) return;
    if (alwaysBlend || !renderer) {  // the plain way: two triangles
        SDL_Vertex a{{rect.x, rect.y}, top, {0, 0}}, b{{rect.x + rect.w, rect.y}, top, {0, 0}};
        SDL_Vertex c{{rect.x + rect.w, rect.y + rect.h}, bottom, {0, 0}}, d{{rect.x, rect.y + rect.h}, bottom, {0, 0}};
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
        return;
    }
    Flush();  // what was queued before lies below
    if (tint_.a > 0) {
        top = TintedColor(top, tint_);
        bottom = TintedColor(bottom, tint_);
    }
    const bool opaque = top.a == 255 && bottom.a == 255;
    SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Whole rows, each the colour at its middle; rows of the same colour go in one rectangle.
    int first = static_cast<int>(std::ceil(rect.y - 0.5f)), end = static_cast<int>(std::ceil(rect.y + rect.h - 0.5f));
    if (cull.w > 0) {  // only part of the view is drawn: the rows outside it are clipped anyway
        first = std::max(first, cull.y);
        end = std::min(end, cull.y + cull.h);
    }
    auto colourAt = [&](int row) {
        const float t = std::clamp((static_cast<float>(row) + 0.5f - rect.y) / rect.h, 0.0f, 1.0f);
        auto mix = [t](Uint8 a, Uint8 b) { return static_cast<Uint8>(a + (b - a) * t + 0.5f); };
        return SDL_Color{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
    };
    const float left = std::round(rect.x), right = std::round(rect.x + rect.w);
    for (int row = first; row < end;) {
        const SDL_Color c = colourAt(row);
        int next = row + 1;
        while (next < end) {
            const SDL_Color n = colourAt(next);
            if (n.r != c.r || n.g != c.g || n.b != c.b || n.a != c.a) break;
            ++next;
        }
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        const SDL_FRect band{left, static_cast<float>(row), right - left, static_cast<float>(next - row)};
        SDL_RenderFillRectsF(renderer, &band, 1);
        row = next;
    }
}

void DrawContext::FillOpaqueRects(const SDL_FRect* rects, int count, SDL_Color color, bool tinted) {
    Flush();  // what was queued before lies below
    if (count <= 0 || !renderer) return;
    const SDL_Color c = tinted ? color : Tinted(color);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    // A few at a time: SDL copies a call's rectangles into a buffer on the stack only while they
    // take less than 128 bytes, and into one from the heap beyond.
    constexpr int kOnStack = 7;
    for (int i = 0; i < count; i += kOnStack) SDL_RenderFillRectsF(renderer, rects + i, std::min(kOnStack, count - i));
}

void DrawContext::Flush() {
    if (!indices_.empty() && renderer) {
        // The tint is read here and not when a triangle is queued, so the queue has to be flushed
        // before the tint changes.
        if (tint_.a > 0) {
            for (SDL_Vertex& v : verts_) v.color = TintedColor(v.color, tint_);
        }
        const int vertexCount = static_cast<int>(verts_.size()), indexCount = static_cast<int>(indices_.size());
        if (way_ == Way::Opaque && !alwaysBlend) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer, nullptr, verts_.data(), vertexCount, indices_.data(), indexCount);
        } else if (blendTexture && !alwaysBlend) {
            // SDL takes the blend mode of textured geometry from the texture, which RenderFrame
            // sets when it creates it, so the renderer's draw mode does not matter here.
            SDL_RenderGeometry(renderer, blendTexture, verts_.data(), vertexCount, indices_.data(), indexCount);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, nullptr, verts_.data(), vertexCount, indices_.data(), indexCount);
        }
    }
    // The queue is emptied even without a renderer. Clearing keeps the capacity for later batches.
    verts_.clear();
    indices_.clear();
    way_ = Way::Opaque;
}

// ---- registration

void Renderer2D::OnEnable() { RenderSystem::Current().Register(this); }
void Renderer2D::OnDisable() { RenderSystem::Current().Unregister(this); }
void OverlayRenderer::OnEnable() { RenderSystem::Current().Register(this); }
void OverlayRenderer::OnDisable() { RenderSystem::Current().Unregister(this); }

// A new renderer joins at the end, and the stable sort leaves it behind those that compare equal.
// Nothing checks for duplicates, but Unregister removes every entry of the pointer.
void RenderSystem::Register(Renderer2D* r) { world_.push_back(r); }
void RenderSystem::Unregister(Renderer2D* r) { std::erase(world_, r); }
void RenderSystem::Register(OverlayRenderer* r) { overlay_.push_back(r); }
void RenderSystem::Unregister(OverlayRenderer* r) { std::erase(overlay_, r); }

void RenderSystem::SetRenderer(SDL_Renderer* renderer, Uint32 targetFormat) {
    // This has to come before the pointer is replaced, while the old renderer still exists.
    // Setting the same renderer again keeps its textures.
    if (renderer != renderer_) ReleaseTextures();
    renderer_ = renderer;
    targetFormat_ = targetFormat;
    // The format is the caller's if given, then the window's, and ARGB8888 when there is no window
    // to ask.
    if (targetFormat_ == SDL_PIXELFORMAT_UNKNOWN && renderer)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer)) targetFormat_ = SDL_GetWindowPixelFormat(window);
    if (targetFormat_ == SDL_PIXELFORMAT_UNKNOWN) targetFormat_ = SDL_PIXELFORMAT_ARGB8888;
}

void RenderSystem::ReleaseTextures() {
    if (backdrop_) backdrop_->Release();
    if (masks_) masks_->Release();
    if (gradients_) gradients_->Release();
    if (still_) still_->Release();
    if (white_) SDL_DestroyTexture(white_);
    white_ = nullptr;
}

uint64_t RenderSystem::BackdropRedraws() const { return backdrop_ ? backdrop_->Redraws() : 0; }
uint64_t RenderSystem::BackdropMoves() const { return backdrop_ ? backdrop_->Moves() : 0; }
uint64_t RenderSystem::StillPictureMakes() const { return still_ ? still_->Makes() : 0; }

// The sheet the first overlay that draws anything lays over the whole view, if it starts with
// one; it is then drawn into the world as a tint (see OverlayRenderer::FirstDrawn).
Color RenderSystem::FoldLeadingCover() {
    ctx_.foldedCover = nullptr;
    for (const OverlayRenderer* r : overlay_) {
        const LeadingCover first = r->FirstDrawn();
        // Overlays that draw nothing are passed over, since they leave nothing beneath the sheet.
        // The list must already be sorted for the first hit to be the lowest one.
        if (first.kind == LeadingCover::Kind::Nothing) continue;
        // Anything else drawn first ends the search, because a later sheet would also cover that
        // overlay. An alpha of 0 or 1 is not folded either, and the overlay draws it itself.
        if (first.kind != LeadingCover::Kind::Tint || first.color.a <= 0 || first.color.a >= 1) break;
        ctx_.foldedCover = first.cover;
        return first.color;
    }
    return {0, 0, 0, 0};
}

void RenderSystem::PrepareContext(int width, int height) {
    Camera* cam = Camera::Main();
    ctx_.renderer = renderer_;
    ctx_.camera = cam;
    ctx_.width = width;
    ctx_.height = height;
    ctx_.stepFraction = Runtime::Exists() ? Runtime::Get().FixedStepFraction() : 0;
    if (!white_ && !direct_) {
        // One texel of white: translucent batches are drawn through it (see DrawContext::blendTexture).
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const Uint32 texel = 0xffffffff;
        if (white_) {
            SDL_UpdateTexture(white_, nullptr, &texel, 4);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
    }
    ctx_.blendTexture = direct_ ? nullptr : white_;
    ctx_.alwaysBlend = direct_;
    if (!masks_) masks_ = std::make_unique<MaskCache>();
    ctx_.masks = direct_ ? nullptr : masks_.get();
    if (!gradients_) gradients_ = std::make_unique<GradientCache>();
    ctx_.gradients = direct_ ? nullptr : gradients_.get();
    ctx_.targetFormat = targetFormat_;
    InsertionSort(overlay_, [](const OverlayRenderer* a, const OverlayRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    ctx_.foldedCover = nullptr;
    ctx_.SetTint({0, 0, 0, 0});
}

void RenderSystem::RenderFrame(int width, int height) {
    if (!renderer_) return;
    PrepareContext(width, height);
    const bool holdsStill = Camera::Main() && worldEffect_ && worldEffect_->HoldsStill();
    if (holdsStill && !direct_) {
        if (DrawStill(width, height)) return;
    } else if (still_ && !holdsStill) {
        still_->Release();  // the panel is gone: its picture is not needed again
    }
    ctx_.SetTint(direct_ ? Color{0, 0, 0, 0} : FoldLeadingCover());
    DrawWorld(width, height, /*throughEffect=*/worldEffect_ != nullptr);
    DrawOverlays(0, overlay_.size());
    ctx_.foldedCover = nullptr;
}

void RenderSystem::DrawWorld(int width, int height, bool throughEffect) {
    Camera* cam = Camera::Main();
    Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
    bg.a = 1;
    size_t drawn = 0;
    ++ctx_.pass;
    throughEffect = throughEffect && cam && worldEffect_ && worldEffect_->BeginWorld(renderer_, width, height, ToSdl(bg));
    if (cam) {
        ctx_.cameraPosition = cam->transform().Position();
        ctx_.pixelsPerUnit = static_cast<float>(height) / cam->ViewHeight();
        InsertionSort(world_, [](const Renderer2D* a, const Renderer2D* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->transform().Position().z > b->transform().Position().z;
        });
        if (!direct_) {
            if (!backdrop_) backdrop_ = std::make_unique<BackdropLayer>();
            const Color tint = ctx_.Tint();
            drawn = backdrop_->Draw(ctx_, world_, tint.a > 0 ? bg.Lerped({tint.r, tint.g, tint.b, 1}, tint.a) : bg,
                                    targetFormat_);
        }
    }
    if (drawn == 0) {
        // Nothing covers the view yet: start from the background, tinted like the rest.
        const Color tint = ctx_.Tint();
        SDL_Color c = ToSdl(tint.a > 0 ? bg.Lerped({tint.r, tint.g, tint.b, 1}, tint.a) : bg);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer_);
    }
    if (cam) {
        bool backdropDone = false;
        // The backdrop drawn directly stands where its kept picture would: on a whole pixel.
        const float cameraX = ctx_.cameraPosition.x, backdropX = BackdropLayer::SnappedCameraX(ctx_);
        size_t leadingBackdrop = 0;
        while (leadingBackdrop < world_.size() && world_[leadingBackdrop]->inBackdrop) ++leadingBackdrop;
        for (size_t i = drawn; i < world_.size(); ++i) {
            if (!backdropDone && world_[i]->sortingOrder >= kBackdropOrderLimit) {
                backdropDone = true;
                if (backdropDrawn_) backdropDrawn_();
            }
            ctx_.cameraPosition.x = i < leadingBackdrop ? backdropX : cameraX;
            world_[i]->Draw(ctx_);
            ctx_.Flush();
        }
        ctx_.cameraPosition.x = cameraX;
        if (!backdropDone && backdropDrawn_) backdropDrawn_();
    }
    if (throughEffect) worldEffect_->EndWorld();
    ctx_.SetTint({0, 0, 0, 0});
}

void RenderSystem::DrawOverlays(size_t from, size_t to) {
    for (size_t i = from; i < to && i < overlay_.size(); ++i) {
        overlay_[i]->DrawOverlay(ctx_);
        ctx_.Flush();
    }
}

bool RenderSystem::DrawStill(int width, int height) {
    if (!still_) still_ = std::make_unique<StillPicture>();
    // The top-most overlay that starts with a full-screen sheet is the panel's: what lies under
    // its sheet is kept, the sheet included; from it up, the overlays are drawn every frame.
    size_t live = 0;
    LeadingCover sheet{LeadingCover::Kind::Nothing, {}, nullptr};
    for (size_t i = overlay_.size(); i-- > 0;) {
        const LeadingCover first = overlay_[i]->FirstDrawn();
        if (first.kind == LeadingCover::Kind::Tint && first.color.a > 0 && first.color.a < 1) {
            live = i;
            sheet = first;
            break;
        }
    }
    LookKey& key = still_->next;
    key.Clear();
    key.Add(width);
    key.Add(height);
    key.Add(static_cast<int>(worldEffect_->Showings()));
    key.Add(static_cast<int>(live));
    key.Add(sheet.cover);
    key.Add(sheet.color);
    // Under the sheet the screens may still change a little (a count, a note appearing): the
    // picture is made again when they do.
    key.Add(static_cast<int>(Runtime::SceneChanges()));
    for (size_t i = 0; i < live; ++i) overlay_[i]->AddLook(key);
    if (!still_->Holds()) {
        if (!still_->Begin(renderer_, width, height, targetFormat_)) return false;
        DrawWorld(width, height, /*throughEffect=*/true);
        DrawOverlays(0, live);
        if (sheet.cover) {
            const SDL_Color c = ToSdl(sheet.color);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer_, nullptr);
        }
        still_->End();
    }
    still_->Draw(renderer_);
    if (backdropDrawn_) backdropDrawn_();
    ctx_.foldedCover = sheet.cover;
    DrawOverlays(live, overlay_.size());
    ctx_.foldedCover = nullptr;
    return true;
}

bool RenderSystem::SaveScreenshot(const std::string& path, int width, int height, std::string& error) const {
    if (!renderer_) {
        error = "nothing has been drawn";
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    // The null rectangle reads the whole target, so width and height must be its size for the
    // buffer to hold it. On a little-endian machine ABGR8888 lies in memory as R, G, B, A, the
    // order the PNG encoder expects.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), width * 4) != 0) {
        error = std::string("cannot read the frame back: ") + SDL_GetError();
        return false;
    }
    return WritePng(path, pixels.data(), width, height, width * 4, error);
}

}  // namespace engine
