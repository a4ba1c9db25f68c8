#include "engine/ui/ui.h"
#include "replay/game_archive.h"
#include "replay/watch.h"
#include "scenes/palette.h"
#include "scenes/scene_object.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace engine::ui;
namespace pal = palette;

namespace {

// The watch's controls: REPLAY under the header, where the strokes and the wind would not be
// covered (between them), and the row of speeds, SKIP and BACK along the bottom edge.
constexpr float kTagTop = 160;
constexpr Vec2 kControlSize{92, kMinTarget};
constexpr float kControlGap = 10, kControlsBottom = 24;
// WATCH and WATCH BEST either side of SHARE on the game-over screen (its middle 767 from the top).
constexpr Vec2 kWatchSize{130, kMinTarget};
constexpr float kWatchRowMiddle = 767, kWatchX = 185;

}  // namespace

void BuildWatchControls(Transform& canvas, ui::UIManager* flow) {
    auto* driver = Create("Watch")->AddComponent<replay::WatchDriver>();
    driver->litFace = pal::kAccent;
    driver->unlitFace = pal::kPill;

    UIRect* controls = Widget("WatchControls", canvas, kCentre, {540, 960});
    UIRect* tag = Widget("ReplayTag", controls->transform(), kTop, {180, 46}, {0, -kTagTop});
    Pill(tag, pal::kOn, 23);
    Label("Text", tag->transform(), "REPLAY", 26, pal::kWhite, kCentre, {180, 40});
    driver->endNote =
        Label("EndNote", controls->transform(), "END OF THE REPLAY", 30, pal::kWhite, kTop, {540, 44}, {0, -(kTagTop + 60)})->gameObject();

    const struct {
        const char* name;
        const char* label;
        std::function<void()> handler;
    } row[] = {
        {"Speed1", "1x", [] { replay::Watch::SetSpeed(1); }},
        {"Speed2", "2x", [] { replay::Watch::SetSpeed(2); }},
        {"Speed4", "4x", [] { replay::Watch::SetSpeed(4); }},
        {"Skip", "SKIP", [] { replay::Watch::SkipToEnd(); }},
        {"Back", "BACK", [] { replay::Watch::Leave(); }},
    };
    const float width = 5 * kControlSize.x + 4 * kControlGap;
    for (std::size_t i = 0; i < std::size(row); ++i) {
        const float x = -width * 0.5f + kControlSize.x * 0.5f + static_cast<float>(i) * (kControlSize.x + kControlGap);
        GameObject* b = MakeButton(row[i].name, controls->transform(), kBottom, kControlSize, {x, kControlsBottom + kControlSize.y * 0.5f},
                                   row[i].label, 26, i == 4 ? pal::kOff : pal::kPill, pal::kWhite, flow, row[i].handler);
        b->GetComponent<UIRect>()->pivot = {0.5f, 0.5f};
        if (i < 3) driver->speedButtons[i] = b;
        if (i == 3) driver->skipButton = b;
    }
    driver->controls = controls->gameObject();
    driver->controls->SetActive(false);

    // On the game-over screen of a game played: that game again, and the best one of its kind.
    auto watchButton = [&](const char* name, const char* label, float x, std::function<void()> handler) {
        GameObject* b = MakeButton(name, canvas, kTop, kWatchSize, {x, -kWatchRowMiddle}, label, 20, pal::kOn, pal::kWhite,
                                   flow, std::move(handler));
        b->GetComponent<UIRect>()->pivot = {0.5f, 0.5f};
        b->SetActive(false);
        return b;
    };
    driver->watchButton = watchButton("WatchButton", "WATCH", -kWatchX, [] {
        if (const std::optional<replay::Replay>& last = replay::GameArchive::LastGame()) replay::Watch::Begin(*last);
    });
    driver->watchBestButton = watchButton("WatchBestButton", "WATCH BEST", kWatchX, [] {
        if (std::optional<replay::Replay> best = replay::GameArchive::Best(replay::GameArchive::CurrentMode()))
            replay::Watch::Begin(*best);
    });
}

}  // namespace scenes
