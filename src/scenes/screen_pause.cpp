#include "engine/ui/ui.h"
#include "scenes/palette.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
namespace pal = palette;

// Resume hands back to the game; home goes back to the start screen. The screen flow opens and
// closes the menu.
GameObject* BuildPauseMenu(Transform& canvas, ui::UIManager* flow) {
    Overlay pause = OverlaySheet("PauseMenu", canvas, {400, 330});
    Transform& sheet = pause.sheet->transform();
    Label("Heading", sheet, "PAUSED", 40, pal::kInk, kTop, {380, 60}, {0, -56});
    MakeButton("Resume", sheet, kCentre, {280, 72}, {0, 10}, "RESUME", 28, pal::kAccent, pal::kWhite, flow,
               [flow] { flow->TogglePause(); });
    MakeButton("Home", sheet, kCentre, {280, 72}, {0, -88}, "HOME", 28, pal::kOff, pal::kWhite, flow, [flow] { flow->GoHome(); });
    pause.backdrop->SetActive(false);
    flow->pauseMenu = pause.backdrop;
    return pause.backdrop;
}

}  // namespace scenes
