#include "engine/ui/ui.h"
#include "scenes/palette.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "ui/screenshot_notice.h"
#include "ui/status_note.h"

namespace scenes {

using namespace engine::ui;
namespace pal = palette;

// On a canvas of its own above every screen, the phone services' ones included; it takes no
// press. The note sits under the heads-up display, where nothing of play is covered for long.
void BuildScreenshotNotice() {
    Canvas* canvas = CreateCanvas("ScreenshotNotice", 20000);
    engine::Transform& top = canvas->transform();
    auto* notice = canvas->gameObject()->AddComponent<ui::ScreenshotNotice>();

    UIRect* flash = CreateWidget("Flash", top);
    flash->Stretch();
    flash->gameObject()->AddComponent<Image>()->color = pal::kWhite;
    auto* fade = flash->gameObject()->AddComponent<Animator>();
    fade->unscaledTime = true;
    fade->AddState("Flash", AnimationClip::Fade(0.85f, 0, 0.35f));
    flash->gameObject()->SetActive(false);
    notice->flash = flash->gameObject();

    UIRect* holder = Widget("ScreenshotNote", top, kTop, {508, 74}, {0, -140});
    auto* note = holder->gameObject()->AddComponent<ui::StatusNote>();
    note->showSeconds = 3;
    UIRect* card = Widget("Card", holder->transform(), kCentre, {508, 74});
    Pill(card, pal::kPill, 22)->shadow = true;
    note->line = Label("Line", card->transform(), "", 18, pal::kAccent, kTop, {490, 28}, {0, -9});
    note->detail = Label("Folder", card->transform(), "", 15, pal::kWhite, kBottom, {490, 26}, {0, 10});
    note->detail->fontFace = kSymbolFace;
    auto* pop = card->gameObject()->AddComponent<Animator>();
    pop->unscaledTime = true;
    pop->AddState("Show", AnimationClip::Pop(1.08f, 0.3f));
    note->note = card->gameObject();
    note->note->SetActive(false);
    notice->note = note;
}

}  // namespace scenes
