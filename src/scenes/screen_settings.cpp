#include <functional>
#include <utility>

#include "engine/ui/ui.h"
#include "environment/aim_preview.h"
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
    Overlay settings = OverlaySheet("Settings", canvas, {420, 550});
    Transform& sheet = settings.sheet->transform();
    Label("Heading", sheet, "SETTINGS", 38, pal::kInk, kTop, {400, 60}, {0, -30});
    flow->soundOnBtn = SheetButton("SoundOn", sheet, 100, "SOUND: ON", pal::kOn, flow, [flow] { flow->ToggleSound(); });
    flow->soundOffBtn =
        SheetButton("SoundOff", sheet, 100, "SOUND: OFF", pal::kOff, flow, [flow] { flow->ToggleSound(); });
    flow->musicOnBtn = SheetButton("MusicOn", sheet, 6, "MUSIC: ON", pal::kOn, flow, [flow] { flow->ToggleMusic(); });
    flow->musicOffBtn =
        SheetButton("MusicOff", sheet, 6, "MUSIC: OFF", pal::kOff, flow, [flow] { flow->ToggleMusic(); });
    // The dotted preview of the shot, on unless the player turned it off.
    auto* preview = settings.backdrop->AddComponent<environment::AimPreviewSwitch>();
    preview->onButton = SheetButton("PreviewOn", sheet, -88, "AIM PREVIEW: ON", pal::kOn, flow, [preview] { preview->Toggle(); });
    preview->offButton =
        SheetButton("PreviewOff", sheet, -88, "AIM PREVIEW: OFF", pal::kOff, flow, [preview] { preview->Toggle(); });
    SheetButton("Close", sheet, -196, "CLOSE", pal::kAccent, flow, [flow] { flow->HideSettingsUI(); });
    flow->settingsUI = settings.backdrop;
}

}  // namespace scenes
