#pragma once
#include "engine/render/backdrop_layer.h"
#include "engine/render/render.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

// What a widget tree hands down to the widgets under a node while it is drawn.
struct Paint {
    float alpha = 1;  // product of the opacities above
    float shade = 1;  // colour factor; a held button darkens itself and its label

    SDL_Color Apply(Color c) const {
        return ToSdl({c.r * shade, c.g * shade, c.b * shade, c.a * alpha});
    }
};

// Something a canvas draws: after the widgets above it in the tree and before those below.
// It fills its object's rectangle (its parent's when it has none).
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    // Presses that land on it stop here: no widget below takes them and the course never sees
    // them. Set this on dialog backgrounds so that taps on the dialog don't reach the HUD.
    bool blocksPointer = false;

    virtual void Draw(DrawContext& ctx, const Placement& placement, const Paint& paint) = 0;
    // Writes down everything its picture depends on besides its placement and paint (its
    // colour, shape, text...), for a widget whose picture is kept (see KeptPicture); false when
    // it cannot tell, and the widget is drawn every frame.
    virtual bool AddLook(LookKey& /*key*/, const Placement& /*placement*/) const { return false; }
};

}  // namespace engine::ui
