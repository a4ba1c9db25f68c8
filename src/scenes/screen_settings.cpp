#include <functional>
#include <utility>

#include "engine/ui/ui.h"
#include "scenes/palette.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Transform;
namespace pal = palette;

namespace {

GameObject* SheetButton(const char* name, Transform& sheet, float y, const char* text, Color face,
                        ui::UIManager* flow, std::function<void()> fn) {
    return MakeButton(name, sheet, kCentre, {300, 72}, {0, y}, text, 28, face, pal::kWhite, flow, std::move(fn));
}

}  // namespace

// Sound and music, each shown by the one of its two buttons that matches its state.
void BuildSettingsPanel(Transform& canvas, ui::UIManager* flow) {
    Overlay settings = OverlaySheet("Settings", canvas, {420, 460});
    Transform& sheet = settings.sheet->transform();
    Label("Heading", sheet, "SETTINGS", 38, pal::kInk, kTop, {400, 60}, {0, -30});
    flow->soundOnBtn = SheetButton("SoundOn", sheet, 60, "SOUND: ON", pal::kOn, flow, [flow] { flow->ToggleSound(); });
    flow->soundOffBtn =
        SheetButton("SoundOff", sheet, 60, "SOUND: OFF", pal::kOff, flow, [flow] { flow->ToggleSound(); });
    flow->musicOnBtn = SheetButton("MusicOn", sheet, -34, "MUSIC: ON", pal::kOn, flow, [flow] { flow->ToggleMusic(); });
    flow->musicOffBtn =
        SheetButton("MusicOff", sheet, -34, "MUSIC: OFF", pal::kOff, flow, [flow] { flow->ToggleMusic(); });
    SheetButton("Close", sheet, -150, "CLOSE", pal::kAccent, flow, [flow] { flow->HideSettingsUI(); });
    flow->settingsUI = settings.backdrop;
}

}  // namespace scenes
