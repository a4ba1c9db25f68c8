#include <string>

#include "engine/ui/ui.h"
#include "scenes/palette.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "scenes/start_layout.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::Transform;
using engine::Vec2;
using namespace engine::ui;
namespace pal = palette;

namespace {

// DAILY sits right of PLAY, in its band; it hangs from the title's middle.
constexpr Vec2 kDailySize{190, start_layout::kPlayHeight};
constexpr Vec2 kDailyAt{130, -(start_layout::kPlayMiddle - start_layout::kTitleMiddle)};

// The card fills the place of the game's figures: nine tiles in a row, the line under them.
constexpr float kCardWidth = 440, kCardTop = 438;
constexpr Vec2 kHoleTile{44, 76};
constexpr float kHoleGap = 5;

}  // namespace

// DAILY on the start screen: today's course, with today's best and the streak under its name.
void BuildDailyButton(ui::UIManager* flow) {
    if (!flow->start.title) return;
    engine::GameObject* daily = MakeButton("DailyButton", flow->start.title->transform, kCentre, kDailySize, kDailyAt, "",
                                           20, pal::kOn, pal::kWhite, flow, [flow] { flow->PlayDaily(); });
    Label("Caption", daily->transform, "DAILY", 28, pal::kWhite, kCentre, {180, 36}, {0, 10});
    flow->daily.line = Label("Record", daily->transform, "", 15, pal::kWhite, kCentre, {180, 22}, {0, -20});
    flow->daily.button = daily;
}

// The day's card on the game-over screen: each hole's strokes ("-" for one not reached), and a
// line with the round's total, the day's best and the streak.
void BuildDailyCard(Transform& canvas, ui::UIManager* flow) {
    UIRect* card = Widget("DailyCard", canvas, kTop, {kCardWidth, kHoleTile.y + 44}, {0, -kCardTop});
    for (int i = 0; i < ui::DailyWidgets::kCardHoles; ++i) {
        const std::string name = "Hole" + std::to_string(i + 1);
        UIRect* tile = Widget(name.c_str(), card->transform(), kTopLeft, kHoleTile, {i * (kHoleTile.x + kHoleGap) + 2, 0});
        Pill(tile, pal::kPill, 12);
        Label("Number", tile->transform(), std::to_string(i + 1).c_str(), 15, pal::kAccent, kTop, {kHoleTile.x, 22}, {0, -6});
        flow->daily.cardStrokes[static_cast<std::size_t>(i)] =
            Label("Strokes", tile->transform(), "-", 26, pal::kWhite, kBottom, {kHoleTile.x, 36}, {0, 6});
    }
    UIRect* line = Widget("Line", card->transform(), kBottom, {kCardWidth, 36});
    Pill(line, pal::kPill, 18);
    flow->daily.cardLine = Label("Text", line->transform(), "", 18, pal::kWhite, kCentre, {kCardWidth - 20, 30});
    flow->daily.card = card->gameObject();
    flow->daily.card->SetActive(false);
}

}  // namespace scenes
