#pragma once
#include <memory>
#include <vector>

#include "engine/render/render.h"
#include "engine/ui/graphic.h"
#include "engine/ui/kept_picture.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

// The root of a widget tree, covering the whole view. It draws its tree over the world in
// hierarchy order, each object's graphics before its children's, and skips hidden branches.
// `sortingOrder` layers whole canvases: a dialog canvas with a higher order is drawn over the
// HUD and takes presses first. A canvas inside another canvas's tree is drawn by itself.
//
// Pointer routing runs in the Update of the first canvas each frame (see PointerDispatch),
// so create a canvas before the objects that read the pointer, or let the frame call
// PointerDispatch::Run() before the updates.
class Canvas : public OverlayRenderer {
public:
    float referenceWidth = kReferenceWidth;
    float referenceHeight = kReferenceHeight;

    Placement RootPlacement() const { return ScreenPlacement(referenceWidth, referenceHeight); }
    void DrawOverlay(DrawContext& ctx) override;
    // A full-screen plain box as the first thing drawn (a screen's dimming backdrop) is handed
    // to the world as a tint.
    LeadingCover FirstDrawn() const override;
    // Any text of any canvas set anew (see Text::Changes).
    void AddLook(LookKey& key) const override;

    // The live canvases, bottom first: the order they are drawn in.
    static const std::vector<Canvas*>& InDrawOrder();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Where a node of the tree is drawn and with what paint; false when it is not drawn at all.
    static bool Enter(const Transform& t, const Placement& parent, Paint& paint, Placement& here);
    // The first graphic drawn under `t`; false when nothing under it is drawn.
    static bool FindFirst(const Transform& t, const Placement& here, const Paint& paint, LeadingCover& found,
                          bool isRoot);
    void DrawNode(DrawContext& ctx, const Transform& t, const Placement& parent, Paint paint);
    void DrawGraphics(DrawContext& ctx, const GameObject& o, const Placement& here, const Paint& paint);
    static std::vector<Canvas*>& Registry();

    // A widget whose picture is kept (see KeptPicture): drawn from the layer, its picture made
    // first when its look changed; false when it is to be drawn as usual.
    bool DrawKept(DrawContext& ctx, KeptPicture& kept, const Transform& t, const Placement& here, const Paint& paint);
    // Writes down the look of the branch under `t` and where it lies, and puts aside the
    // branches whose animation runs; false when a graphic cannot tell its look.
    bool AddBranchLook(const Transform& t, const Placement& here, const Paint& paint, LookKey& key, Rect& bounds);
    // Draws the branch under `t` without the branches put aside.
    void DrawKeptBranch(DrawContext& ctx, const Transform& t, const Placement& here, const Paint& paint);
    // A branch left out of a kept picture, drawn over its copy.
    struct LiveBranch {
        const Transform* branch;
        Placement parent;
        Paint paint;
    };
    std::vector<LiveBranch> live_;
    std::vector<SDL_Rect> keptThisDrawing_;  // the areas copied from the layer so far
    std::unique_ptr<KeptLayer> layer_;
    uint64_t drawings_ = 0;
    bool drawingKept_ = false;
};

}  // namespace engine::ui
