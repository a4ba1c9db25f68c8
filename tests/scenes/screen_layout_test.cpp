// How the screens sit on the view: the start screen's parts each in their own band with the
// course's tee and flag in sight, a slim opaque heads-up display, and a menu row that makes room
// for every button added to it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "services/advertisement.h"
#include "scenes/main_scene_fixture.h"
#include "scenes/screen_widgets.h"

namespace {

using engine::ui::Rect;

// Edges are compared strictly, so rectangles that merely touch do not overlap: if one ends at x =
// 10 and the next starts at 10, the test 10 < 10 fails and the pair counts as apart.
bool Overlap(Rect a, Rect b) { return a.x < b.Right() && b.x < a.Right() && a.y < b.Top() && b.y < a.Top(); }
Rect BoundsOf(engine::GameObject* o) { return o->GetComponent<engine::ui::UIRect>()->ScreenBounds(); }

class ScreenLayoutTest : public MainSceneTest {
protected:
    ui::UIManager* Flow() { return E().FindObjectOfType<ui::UIManager>(); }
    // Where a world point shows, in view pixels (origin bottom-left).
    engine::Vec2 OnScreen(engine::Vec3 world) {
        // The z of the projected point is dropped, since the widgets are compared in two
        // dimensions.
        engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

TEST_F(ScreenLayoutTest, TheStartScreenKeepsItsPartsApart) {
    engine::Transform& title = Flow()->start.title->transform;
    std::vector<std::pair<std::string, Rect>> parts{
        {"best score", BoundsOf(Flow()->hud.header->transform.Find("BestPill")->gameObject())},
        {"DAILY", BoundsOf(Flow()->daily.button)},
        {"ENDLESS", BoundsOf(title.Find("Endless")->gameObject())},
        {"FAIRWAY", BoundsOf(title.Find("Fairway")->gameObject())},
        {"hint", BoundsOf(title.Find("Hint")->gameObject())},
        {"PLAY", BoundsOf(Flow()->start.playBtn)},
        {"LEVELS", BoundsOf(Flow()->start.levelsbtn)},
        {"menu row", BoundsOf(Flow()->menuButtons)},
    };
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(parts[i].second, parts[j].second)) << parts[i].first << " and " << parts[j].first;
}

// Every widget that shows something (a text, a panel, a picture), on every canvas, but the shades
// that lie over the whole view.
void ShownWidgets(const engine::Transform& t, Rect view, std::vector<std::pair<std::string, Rect>>& found) {
    const engine::GameObject* o = t.gameObject();
    if (!o->ActiveInHierarchy()) return;
    auto* self = const_cast<engine::GameObject*>(o);
    if (o->GetComponent<engine::ui::UIRect>() && (o->GetComponent<engine::ui::Text>() ||
                                                  o->GetComponent<engine::ui::Panel>() ||
                                                  o->GetComponent<engine::ui::Image>())) {
        const Rect r = BoundsOf(self);
        if (r.w * r.h < 0.8f * view.w * view.h) found.emplace_back(o->name, r);
    }
    for (const engine::Transform* child : t.Children()) ShownWidgets(*child, view, found);
}

// The first hole as the start screen shows it: a seed, and whether the start screen came back
// through HOME after a game (the course then holds another first hole).
struct StartCourse {
    uint64_t seed;
    bool afterHome;
};

class StartScreenCourseTest : public ScreenLayoutTest, public ::testing::WithParamInterface<StartCourse> {
protected:
    // A world rectangle as view pixels.
    Rect OnScreen(engine::Vec2 lo, engine::Vec2 hi) {
        const engine::Vec2 a = ScreenLayoutTest::OnScreen({lo.x, lo.y, 0}), b = ScreenLayoutTest::OnScreen({hi.x, hi.y, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

// The tee with its ball, the cup and the whole flag stay in sight: in the view, and under no widget
// of the start screen. Seeds 2 and 12 once hid half the flag under +50 COINS, and seed 21 after
// HOME its cup under AWARDS; 148 and 275 raise the flag as high as the first hole goes.
TEST_P(StartScreenCourseTest, TheTeeTheCupAndTheFlagStayInSight) {
    const StartCourse course = GetParam();
    StartEngine(course.seed);
    if (course.afterHome) {
        StartPlaying();
        GM()->GameOverCompletely();
        ASSERT_TRUE(RunUntil([&] { return Flow()->gameOver.homeBtn->ActiveInHierarchy(); }, 600));
        E().RunSeconds(1);  // HOME takes taps a moment after it shows
        TapWidget(Flow()->gameOver.homeBtn);
        ASSERT_TRUE(RunUntil([&] { return Flow() && Flow()->start.playBtn && Flow()->start.playBtn->ActiveInHierarchy(); }, 600));
    }
    Frames(2);
    ASSERT_EQ(GM()->GetGameState(), game::GameState::Prepare);

    const engine::Vec3 ball = BallPos(), cup = GM()->holeCheckPoint->transform.Position();
    constexpr float r = 0.3f;  // the ball's radius
    const std::pair<const char*, Rect> marks[] = {
        {"ball", OnScreen({ball.x - r, ball.y - r}, {ball.x + r, ball.y + r})},
        {"cup", OnScreen({cup.x - 0.5f, cup.y - 0.5f}, {cup.x + 0.5f, cup.y})},
        {"flag", OnScreen({cup.x - 0.04f, cup.y}, {cup.x + 1.3f, cup.y + 4.2f})},
    };
    const Rect view{0, 0, static_cast<float>(E().ScreenWidth()), static_cast<float>(E().ScreenHeight())};
    std::vector<std::pair<std::string, Rect>> widgets;
    for (const engine::ui::Canvas* canvas : engine::ui::Canvas::InDrawOrder())
        ShownWidgets(canvas->transform(), view, widgets);
    ASSERT_GT(widgets.size(), 15u) << "the start screen's widgets";
    for (const auto& [what, mark] : marks) {
        EXPECT_TRUE(mark.x >= 0 && mark.Right() <= view.w && mark.y >= 0 && mark.Top() <= view.h) << what;
        for (const auto& [name, rect] : widgets) EXPECT_FALSE(Overlap(rect, mark)) << name << " covers the " << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StartScreenCourseTest,
                         ::testing::Values(StartCourse{2, false}, StartCourse{12, false}, StartCourse{21, true},
                                           StartCourse{2, true}, StartCourse{12, true}, StartCourse{1, false},
                                           StartCourse{14, false}, StartCourse{20, false}, StartCourse{27, false},
                                           StartCourse{31, false}, StartCourse{148, false}, StartCourse{275, false},
                                           StartCourse{41, true}),
                         [](const auto& info) {
                             return "seed" + std::to_string(info.param.seed) + (info.param.afterHome ? "AfterHome" : "");
                         });

TEST_F(ScreenLayoutTest, TheHeadsUpDisplayIsASlimOpaqueBand) {
    StartPlaying();
    const float height = static_cast<float>(E().ScreenHeight());
    std::vector<std::pair<const char*, engine::GameObject*>> pills{
        {"best score", Flow()->hud.header->transform.Find("BestPill")->gameObject()},
        {"score", Flow()->hud.score->gameObject()},
        {"strokes", Flow()->hud.strokeBox},
        {"wind", Flow()->hud.windBox},
        {"pause", Flow()->hud.pauseBtn->transform.Find("Face")->gameObject()},
    };
    for (const auto& [name, o] : pills) {
        ASSERT_TRUE(o->ActiveInHierarchy()) << name;
        EXPECT_GE(BoundsOf(o).y, height * 0.86f) << name << " keeps to the top seventh of the view";
        EXPECT_EQ(o->GetComponent<engine::ui::Panel>()->color.a, 1.0f) << name << " lets nothing show through";
    }
}

TEST_F(ScreenLayoutTest, AMenuRowMakesRoomForEveryButtonAddedToIt) {
    for (int count : {1, 4, 6, 8}) {
        engine::ui::UIRect* row = scenes::Widget("Row", Flow()->menuButtons->transform, scenes::kCentre, {520, 112});
        std::vector<engine::GameObject*> buttons;
        // No frame runs between adding the last button and reading the bounds, so the row has to
        // be laid out correctly without one.
        for (int i = 0; i < count; ++i)
            buttons.push_back(scenes::MenuButton("B", *row, "x", "CHARACTERS", nullptr, [] {}));
        const Rect area = row->ScreenBounds();
        for (int i = 0; i < count; ++i) {
            const Rect b = BoundsOf(buttons[i]);
            EXPECT_TRUE(b.x >= area.x - 0.5f && b.Right() <= area.Right() + 0.5f) << count << " buttons, #" << i;
            EXPECT_GE(b.w, 40) << "still a button to tap";
            if (i == 0) continue;
            EXPECT_GT(b.x, BoundsOf(buttons[i - 1]).Right()) << count << " buttons, #" << i;
            // Every step from one button to the next must match the step between the first two,
            // within half a pixel; a row may not squeeze just its last buttons.
            EXPECT_NEAR(b.x - BoundsOf(buttons[i - 1]).x, BoundsOf(buttons[1]).x - BoundsOf(buttons[0]).x, 0.5f);
        }
        // The row goes at once, so that the next count starts without it under the menu.
        E().DestroyImmediate(row->gameObject());
    }
}

// Every caption shown on a canvas, by the object's name, outside the branch `except`.
void ShownCaptions(const engine::Transform& t, const engine::GameObject* except,
                   std::vector<std::pair<std::string, Rect>>& found) {
    const engine::GameObject* o = t.gameObject();
    if (o == except || !o->ActiveInHierarchy()) return;
    if (auto* text = o->GetComponent<engine::ui::Text>(); text && !text->GetText().empty())
        found.emplace_back(o->name + " \"" + text->GetText() + "\"", BoundsOf(const_cast<engine::GameObject*>(o)));
    for (const engine::Transform* child : t.Children()) ShownCaptions(*child, except, found);
}

// The note of a video that did not finish shows on both screens whose menu row offers the video,
// clear of every caption there (on the start screen it once covered the menu row's).
TEST_F(ScreenLayoutTest, TheNoteOfAnUnfinishedVideoCoversNoCaption) {
    for (const bool gameOver : {false, true}) {
        SCOPED_TRACE(gameOver ? "game over" : "start screen");
        if (gameOver) {
            StartPlaying();
            GM()->GameOverCompletely();
            Frames(3);
            ASSERT_EQ(GM()->GetGameState(), game::GameState::GameOver);
        }
        services::Advertisement::SetMode(services::AdsMode::Skip);
        TapWidget(Flow()->menuButtons->transform.Find("VideoButton")->gameObject());
        ASSERT_TRUE(RunUntil([&] { return !services::Advertisement::IsShowing(); }, 600));
        Frames(2);
        ASSERT_TRUE(Flow()->videoNote.note->ActiveInHierarchy());
        const Rect note = BoundsOf(Flow()->videoNote.note);
        std::vector<std::pair<std::string, Rect>> captions;
        for (const engine::ui::Canvas* canvas : engine::ui::Canvas::InDrawOrder())
            if (canvas->gameObject()->name == "HUD") ShownCaptions(canvas->transform(), Flow()->videoNote.note, captions);
        EXPECT_GT(captions.size(), 5u);
        for (const auto& [name, rect] : captions) EXPECT_FALSE(Overlap(note, rect)) << "the note covers " << name;
    }
}

}  // namespace
