// How the screens sit on the view: the start screen's parts each in their own band with the
// course's tee and flag in sight, a slim opaque heads-up display, and a menu row that makes room
// for every button added to it.
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "services/advertisement.h"
#include "scenes/main_scene_fixture.h"
#include "scenes/screen_widgets.h"

namespace {

using engine::ui::Rect;

bool Overlap(Rect a, Rect b) { return a.x < b.Right() && b.x < a.Right() && a.y < b.Top() && b.y < a.Top(); }
Rect BoundsOf(engine::GameObject* o) { return o->GetComponent<engine::ui::UIRect>()->ScreenBounds(); }

class ScreenLayoutTest : public MainSceneTest {
protected:
    ui::UIManager* Flow() { return E().FindObjectOfType<ui::UIManager>(); }
    // Where a world point shows, in view pixels (origin bottom-left).
    engine::Vec2 OnScreen(engine::Vec3 world) {
        engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

TEST_F(ScreenLayoutTest, TheStartScreenKeepsItsPartsApartAndTheTeeAndFlagInSight) {
    engine::Transform& title = Flow()->start.title->transform;
    std::vector<std::pair<std::string, Rect>> parts{
        {"best score", BoundsOf(Flow()->hud.header->transform.Find("BestPill")->gameObject())},
        {"ENDLESS", BoundsOf(title.Find("Endless")->gameObject())},
        {"FAIRWAY", BoundsOf(title.Find("Fairway")->gameObject())},
        {"hint", BoundsOf(title.Find("Hint")->gameObject())},
        {"PLAY", BoundsOf(Flow()->start.playBtn)},
        {"menu row", BoundsOf(Flow()->menuButtons)},
    };
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(parts[i].second, parts[j].second)) << parts[i].first << " and " << parts[j].first;

    // The ball on its tee and the flag with its cup, as points of the view: no part covers them.
    engine::Vec3 flag = GM()->holeCheckPoint->transform.Position();
    const std::pair<const char*, engine::Vec2> course[] = {
        {"ball", OnScreen(BallPos())}, {"cup", OnScreen(flag)}, {"flag top", OnScreen(flag + engine::Vec3{0, 1, 0})}};
    for (const auto& [what, at] : course) {
        EXPECT_TRUE(at.x >= 0 && at.x <= E().ScreenWidth() && at.y >= 0 && at.y <= E().ScreenHeight()) << what;
        for (const auto& [name, rect] : parts) EXPECT_FALSE(rect.Contains(at)) << name << " covers the " << what;
    }
}

TEST_F(ScreenLayoutTest, TheHeadsUpDisplayIsASlimOpaqueBand) {
    StartPlaying();
    const float height = static_cast<float>(E().ScreenHeight());
    std::vector<std::pair<const char*, engine::GameObject*>> pills{
        {"best score", Flow()->hud.header->transform.Find("BestPill")->gameObject()},
        {"score", Flow()->hud.score->gameObject()},
        {"strokes", Flow()->hud.strokeBox},
        {"wind", Flow()->hud.windBox},
        {"pause", Flow()->hud.pauseBtn},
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
        for (int i = 0; i < count; ++i)
            buttons.push_back(scenes::MenuButton("B", *row, "x", "CHARACTERS", nullptr, [] {}));
        const Rect area = row->ScreenBounds();
        for (int i = 0; i < count; ++i) {
            const Rect b = BoundsOf(buttons[i]);
            EXPECT_TRUE(b.x >= area.x - 0.5f && b.Right() <= area.Right() + 0.5f) << count << " buttons, #" << i;
            EXPECT_GE(b.w, 40) << "still a button to tap";
            if (i == 0) continue;
            EXPECT_GT(b.x, BoundsOf(buttons[i - 1]).Right()) << count << " buttons, #" << i;
            EXPECT_NEAR(b.x - BoundsOf(buttons[i - 1]).x, BoundsOf(buttons[1]).x - BoundsOf(buttons[0]).x, 0.5f);
        }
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
