#include <functional>
#include <utility>

#include "engine/ui/pixel_image.h"
#include "engine/ui/ui.h"
#include "replay/game_archive.h"
#include "scenes/palette.h"
#include "scenes/scene_object.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "sharing/screenshot_sharer.h"
#include "ui/share_ui_controller.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::Transform;
using engine::Vec2;
using namespace engine::ui;
namespace pal = palette;

namespace {

// The sheet: the picture and the clip side by side at the game's 9:16, a caption under each,
// two lines that say what happened and where the files are, and the buttons two by two.
constexpr Vec2 kSheetSize{500, 872};
constexpr float kSheetDown = 41;  // the sheet grew downwards for its third row: its top stays where it was
constexpr Vec2 kFrameSize{210, 374};
constexpr float kFrameTop = 92, kFrameX = 114, kFrameInset = 6;
constexpr float kStatusTop = 516, kPlaceTop = 546;
constexpr Vec2 kButtonSize{220, 66};
constexpr float kButtonsTop = 598, kButtonRowGap = 16, kButtonX = 114;

// A framed view of captured pixels, with its caption under it.
PixelImage* Frame(const char* name, Transform& sheet, float x, const char* caption) {
    UIRect* frame = Widget(name, sheet, kTop, kFrameSize, {x, -kFrameTop});
    Pill(frame, pal::kInk, 14);
    UIRect* view = Widget("View", frame->transform(), kCentre, {kFrameSize.x - 2 * kFrameInset, kFrameSize.y - 2 * kFrameInset});
    auto* pixels = view->gameObject()->AddComponent<PixelImage>();
    Label("Caption", frame->transform(), caption, 18, pal::kInk, kBottom, {kFrameSize.x, 28}, {0, -34});
    return pixels;
}

engine::GameObject* SheetButton(const char* name, Transform& sheet, int column, int row, const char* label,
                                engine::Color face, ui::UIManager* flow, std::function<void()> handler) {
    Vec2 at{column == 0 ? -kButtonX : kButtonX, -(kButtonsTop + row * (kButtonSize.y + kButtonRowGap))};
    return MakeButton(name, sheet, kTop, kButtonSize, at, label, 22, face, pal::kWhite, flow, std::move(handler));
}

}  // namespace

void BuildSharePanel(Transform& canvas, ui::UIManager* flow) {
    // What is shared is recorded by a single instance that outlives the scene: the ring it
    // records into is made once.
    Create("ScreenshotSharer")->AddComponent<sharing::ScreenshotSharer>();
    auto* share = Create("ShareUIController")->AddComponent<ui::ShareUIController>();

    Overlay overlay = OverlaySheet("ShareUI", canvas, kSheetSize);
    overlay.sheet->offset = {0, -kSheetDown};
    Transform& sheet = overlay.sheet->transform();
    Label("Heading", sheet, "SHARE", 38, pal::kInk, kTop, {400, 56}, {0, -24});
    share->picture = Frame("Picture", sheet, -kFrameX, "PICTURE");
    share->clip = Frame("Clip", sheet, kFrameX, "LAST SHOT");
    share->status = Label("Status", sheet, "", 18, pal::kInk, kTop, {470, 28}, {0, -kStatusTop});
    share->place = Label("Place", sheet, "", 16, pal::kOff, kTop, {470, 26}, {0, -kPlaceTop});
    share->place->fontFace = kSymbolFace;

    SheetButton("SavePicture", sheet, 0, 0, "SAVE PICTURE", pal::kAccent, flow, [share] { share->SavePicture(); });
    SheetButton("SaveClip", sheet, 1, 0, "SAVE CLIP", pal::kAccent, flow, [share] { share->SaveClip(); });
    SheetButton("CopyMessage", sheet, 0, 1, "COPY MESSAGE", pal::kOn, flow, [share] { share->CopyMessage(); });
    SheetButton("Close", sheet, 1, 1, "CLOSE", pal::kOff, flow, [flow] { flow->HideShareUI(); });
    SheetButton("SaveReplay", sheet, 0, 2, "SAVE REPLAY", pal::kAccent, flow, [share] { share->SaveReplay(); });
    share->replayBytes = [] {
        const std::optional<replay::Replay>& last = replay::GameArchive::LastGame();
        return last ? replay::Encode(*last) : std::vector<std::uint8_t>{};
    };

    share->screen = overlay.backdrop;
    flow->share.panel = overlay.backdrop;
    flow->share.controller = share;
    overlay.backdrop->SetActive(false);
}

}  // namespace scenes
