#pragma once
#include <SDL.h>

#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {

class Camera;
class BackdropLayer;
class GradientCache;
class MaskCache;
class StillPicture;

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
    // A vertical gradient over a rectangle of pixels, `top` colour at its top edge and `bottom`
    // at its bottom, drawn as bands of one colour a row or more tall: the software renderer fills
    // those at memory speed, where it works out a gradient triangle's colour pixel by pixel.
    void FillVerticalGradient(SDL_FRect rect, SDL_Color top, SDL_Color bottom);
    // Opaque rectangles of one colour, drawn at once after what was queued; the tint is laid on
    // the colour unless it is `tinted` already.
    void FillOpaqueRects(const SDL_FRect* rects, int count, SDL_Color color, bool tinted = false);
    // Draws what was queued (see Way).
    void Flush();

    // A colour laid over everything queued from now on, as if a translucent sheet of it lay on
    // top: each vertex's colour is mixed towards it by its alpha, the vertex's alpha unchanged.
    // Drawn that way, a translucent shape over the sheet's colour mix comes out as the sheet over
    // the shape would. An alpha of 0 is no tint.
    void SetTint(Color tint) { tint_ = tint; }
    Color Tint() const { return tint_; }
    // A colour as the tint lays it out (for what is drawn past the queue, like a mask's copy).
    SDL_Color Tinted(SDL_Color c) const;
    // A full-screen cover that an overlay lays first and the world's drawing took over (the
    // tint above): the overlay skips drawing it. Null when nothing was taken over.
    const void* foldedCover = nullptr;
    // A small white texture small translucent triangles are drawn with (see Way).
    SDL_Texture* blendTexture = nullptr;
    // Every batch blended, opaque or not, without the texture (the old way, to compare with).
    bool alwaysBlend = false;
    // When only part of the view is drawn (a strip of the kept backdrop), the pixels drawn:
    // triangles wholly outside them are dropped before they reach SDL. Empty: the whole view.
    SDL_Rect cull{0, 0, 0, 0};
    // Whether a box of pixels lies wholly outside `cull`.
    bool OutsideCull(SDL_FPoint min, SDL_FPoint max) const;
    // Shapes kept as textures to be blended as one copy (see MaskCache); null when drawing the
    // old way.
    MaskCache* masks = nullptr;
    // Opaque gradient strips to copy without blending (see GradientCache), in `targetFormat`;
    // null when drawing the old way.
    GradientCache* gradients = nullptr;
    Uint32 targetFormat = SDL_PIXELFORMAT_UNKNOWN;
    // Counts the world's drawings: what one renderer drew earlier in the same drawing is told
    // apart from what it drew in an earlier one.
    uint64_t pass = 0;

private:
    void ClipAndAdd(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    void Push(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> clipA_, clipB_;
    // How a triangle is drawn. Opaque ones without blending: a plain fill. Translucent ones are
    // blended; SDL's software renderer blends an untextured triangle by filling a temporary
    // surface of its size and blending that over (several heap allocations a triangle, but fast
    // per pixel), and a textured one straight into the target (no allocation, slower per pixel).
    // Every translucent triangle is drawn through the white texture: the large ones are few
    // enough (the shop's glow and shadow sit in the backdrop's texture) that the temporary
    // surfaces saved no measurable time, and they were the only allocations of a drawn frame.
    enum class Way { Opaque, Blend };
    Way way_ = Way::Opaque;
    Color tint_{0, 0, 0, 0};
};

class LookKey;

// Anything drawn in the world. Sorted by `sortingOrder`, then far (larger z) before near.
class Renderer2D : public Component {
public:
    int sortingOrder = 0;
    // Part of the backdrop: the renderers drawn first, behind everything else, that together
    // cover the whole view opaquely (the sky and what stands in it). They are drawn into a
    // texture that is only drawn again when the view or the look of one of them changes (see
    // BackdropLayer); a backdrop renderer drawn after one that is not is drawn directly.
    bool inBackdrop = false;
    virtual void Draw(DrawContext& ctx) = 0;
    // For a backdrop renderer: everything its picture depends on besides the view (the camera's
    // position and scale, the view's size) and its own transform, e.g. its colours.
    virtual void AddLook(LookKey& /*key*/) const {}
    // For a backdrop renderer that stays with the view: the areas of the view whose picture
    // changes as the view travels along x by `columns` pixels (to the right when positive), in
    // the view as it is now, both where it drew what changes in the kept picture (moved with
    // the world by those columns) and where it draws it now; the rest of its picture must look
    // the same wherever the view is (a vertical gradient does). The whole view unless it says
    // otherwise. A backdrop renderer that stays in the world is moved with it and is not asked.
    virtual void TravellingAreas(const DrawContext& ctx, int /*columns*/, std::vector<SDL_Rect>& areas) const {
        areas.push_back({0, 0, ctx.width, ctx.height});
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// What an overlay draws first in a frame, asked before the world is drawn.
struct LeadingCover {
    enum class Kind {
        Nothing,  // the overlay draws nothing at all this frame
        Tint,     // first a plain translucent sheet over the whole view, of `color`
        Other,    // anything else
    };
    Kind kind = Kind::Other;
    Color color{};
    const void* cover = nullptr;  // what draws the sheet, to be handed back in DrawContext::foldedCover
};

// Drawn after the world, in screen pixels (the user interface).
class OverlayRenderer : public Component {
public:
    int sortingOrder = 0;
    virtual void DrawOverlay(DrawContext& ctx) = 0;
    // When the first overlay that draws anything starts with a full-screen translucent sheet,
    // the world is drawn tinted by it instead (see DrawContext::SetTint), and the sheet is not
    // drawn: a full-screen blend less per frame, with the same picture.
    virtual LeadingCover FirstDrawn() const { return {}; }
    // For an overlay kept in the still picture under a panel (see StillPicture): what its
    // picture depends on besides the view, e.g. its texts.
    virtual void AddLook(LookKey& /*key*/) const {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Something the world is drawn through before the screens' widgets go on top (the blur).
class WorldEffect {
public:
    virtual ~WorldEffect() = default;
    // Redirects the world's drawing; false when it cannot, and the world is drawn as usual.
    virtual bool BeginWorld(SDL_Renderer* renderer, int width, int height, SDL_Color clear) = 0;
    virtual void EndWorld() = 0;
    // True when nothing moves behind the effect (it is on only while a panel stops play): the
    // world through it, the screens under the top-most dimming sheet and the sheet are then
    // drawn once and kept (see StillPicture).
    virtual bool HoldsStill() const { return false; }
    // Changes each time the effect is switched on, so a panel shown anew gets a new picture.
    virtual uint64_t Showings() const { return 0; }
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
    // The renderer to draw with, and the pixel format of what it draws on (for its textures; by
    // default the window's). The textures made for the previous renderer are let go first.
    void SetRenderer(SDL_Renderer* renderer, Uint32 targetFormat = SDL_PIXELFORMAT_UNKNOWN);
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
    // How many times the backdrop has been drawn into its texture.
    uint64_t BackdropRedraws() const;
    // How often the kept backdrop was moved with the view rather than drawn anew.
    uint64_t BackdropMoves() const;
    // How many times the still picture under a panel has been made.
    uint64_t StillPictureMakes() const;
    // Draws every frame straight to the target, as before the backdrop was kept in a texture
    // and opaque batches were drawn without blending (for comparing pictures).
    void SetDirectDrawing(bool direct) { direct_ = direct; }
    // The effect the world is drawn through, or none.
    void SetWorldEffect(WorldEffect* effect) { worldEffect_ = effect; }
    WorldEffect* WorldEffectInUse() const { return worldEffect_; }

    // The backdrop is the world drawn below this sorting order: the sky and the far hills, the
    // scenery behind the course (the ground with its holes, its edge and the flag come after);
    // the hook runs once it is drawn, before anything of the course or of play, e.g. to copy it.
    static constexpr int kBackdropOrderLimit = 0;
    void SetBackdropDrawnHook(std::function<void()> hook) { backdropDrawn_ = std::move(hook); }

private:
    void ReleaseTextures();
    Color FoldLeadingCover();
    void PrepareContext(int width, int height);
    // The world (through the effect when `throughEffect`), then the backdrop hook's call.
    void DrawWorld(int width, int height, bool throughEffect);
    void DrawOverlays(size_t from, size_t to);
    // Draws the frame from the still picture, making it first when its key changed; false when
    // it cannot (no texture), and the frame is drawn as usual.
    bool DrawStill(int width, int height);
    SDL_Renderer* renderer_ = nullptr;
    Uint32 targetFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    SDL_Texture* white_ = nullptr;
    std::unique_ptr<BackdropLayer> backdrop_;
    std::unique_ptr<MaskCache> masks_;
    std::unique_ptr<GradientCache> gradients_;
    std::unique_ptr<StillPicture> still_;
    bool direct_ = false;
    WorldEffect* worldEffect_ = nullptr;
    std::vector<Renderer2D*> world_;
    std::vector<OverlayRenderer*> overlay_;
    DrawContext ctx_;
    std::function<void()> backdropDrawn_;
};

}  // namespace engine
