// The aim's feedback: the dotted preview of the first part of the flight, its switch, and the
// arrow's colour from calm to hot, and its shape when the shot would be refused.
#include "environment/aim_preview.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/store/preferences.h"
#include "engine/ui/on_off_switch.h"
#include "game/player_controller.h"
#include "scenes/main_scene_fixture.h"
#include "scenes/scene_assets.h"

namespace {

class AimPreviewTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        StartPlaying();
        WaitForRest();
        preview = E().FindObjectOfType<environment::AimPreview>();
        ASSERT_NE(preview, nullptr);
    }
    // Presses and drags without letting go.
    void Aim(engine::Vec2 from, engine::Vec2 to) {
        E().GetInput().PointerDown(from);
        Frames(1);
        E().GetInput().PointerMove(to);
        Frames(2);
    }
    engine::Color ArrowColour() {
        return Ball()->arrow->transform.Find("Body")->gameObject()->GetComponent<engine::SpriteRenderer>()->color;
    }
    const engine::Sprite* ArrowPart(const char* name) {
        return Ball()->arrow->transform.Find(name)->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite;
    }
    environment::AimPreview* preview = nullptr;
};

TEST_F(AimPreviewTest, TheDotsFollowTheShotWhileAimingOnly) {
    EXPECT_FALSE(preview->Showing()) << "no aim, no dots";
    Aim({300, 500}, {200, 420});  // pulled back down-left: the shot goes up and right
    ASSERT_TRUE(preview->Showing());
    engine::Vec3 ball = BallPos();
    engine::Vec3 first = preview->DotPosition(1), last = preview->DotPosition(preview->dots);
    EXPECT_GT(first.x, ball.x);
    EXPECT_GT(first.y, ball.y);
    EXPECT_GT(last.x, first.x) << "further along the flight";
    // Gravity bends it: the second half rises less than the first.
    engine::Vec3 mid = preview->DotPosition(preview->dots / 2);
    EXPECT_LT(last.y - mid.y, mid.y - ball.y);
    // The wind is the player's to read: it does not move the dots.
    GameRound()->HoleWind().Set(4);
    Frames(1);
    EXPECT_EQ(preview->DotPosition(1).x, first.x);
    E().GetInput().PointerMove({298, 498});  // back into the dead zone
    Frames(1);
    EXPECT_FALSE(preview->Showing());
    E().GetInput().PointerUp({298, 498});
    Frames(1);
}

TEST_F(AimPreviewTest, TheSettingsSwitchTurnsThePreviewOffAndIsKept) {
    ASSERT_TRUE(environment::AimPreview::IsOn()) << "on by default";
    E().FindObjectOfType<ui::UIManager>()->ShowSettingsUI();
    Frames(1);
    auto* toggle = E().FindObjectOfType<ui::UIManager>()->settings.aimPreview;
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->onButton->ActiveInHierarchy());
    TapWidget(toggle->onButton);
    Frames(1);
    EXPECT_EQ(E().Preferences().GetInt("AimPreviewPreference", -1), 0);
    EXPECT_TRUE(toggle->offButton->ActiveInHierarchy()) << "the switch shows its new state";
    E().FindObjectOfType<ui::UIManager>()->HideSettingsUI();
    Frames(1);
    Aim({300, 500}, {200, 420});
    EXPECT_FALSE(preview->Showing());
    E().GetInput().PointerUp({200, 420});
    Frames(1);
    StartEngine(kSeed, data_.Path());  // a new run on the same save
    EXPECT_FALSE(environment::AimPreview::IsOn()) << "the choice is kept";
}

TEST_F(AimPreviewTest, TheDotsAreRingedWithTheOutline) {
    EXPECT_EQ(preview->ringColor, scenes::palette::kOutline) << "the legibility test counts on the ring";
    EXPECT_GT(preview->ringWidth, 0);
}

TEST_F(AimPreviewTest, TheArrowGoesFromCalmToHotWithTheForce) {
    Aim({300, 500}, {285, 488});  // a putt
    engine::Color calm = ArrowColour();
    E().GetInput().PointerMove({20, 40});  // a full drive, past the cap
    Frames(2);
    engine::Color hot = ArrowColour();
    auto gap = [](engine::Color a, engine::Color b) { return std::fabs(a.g - b.g) + std::fabs(a.b - b.b); };
    EXPECT_LT(gap(calm, Ball()->def.canShootColor), gap(calm, Ball()->def.hotShotColor)) << "a putt is calm";
    EXPECT_NEAR(hot.g, Ball()->def.hotShotColor.g, 0.01f);
    EXPECT_NEAR(hot.b, Ball()->def.hotShotColor.b, 0.01f);
    E().GetInput().PointerUp({100, 300});
    Frames(1);
}

// Colour is not the only cue: a refused aim has a dashed, barred arrow, and letting it go
// shakes the ball's picture for a moment while the ball itself stays on its path.
TEST_F(AimPreviewTest, ARefusedAimHasItsOwnShapeAndItsReleaseShakesTheBall) {
    const scenes::SceneAssets& assets = scenes::Assets();
    Aim({300, 500}, {240, 470});
    EXPECT_EQ(ArrowPart("Body"), &assets.arrowBody);
    EXPECT_EQ(ArrowPart("Head"), &assets.arrowHead);
    E().GetInput().PointerUp({240, 470});
    ASSERT_TRUE(RunUntil([&] { return !Ball()->canDrag; }, 30)) << "the shot is on its way";

    Aim({300, 500}, {200, 450});  // while it rolls
    EXPECT_EQ(ArrowPart("Body"), &assets.refusedArrowBody);
    EXPECT_EQ(ArrowPart("Head"), &assets.refusedArrowHead);
    engine::Transform* picture = Ball()->transform().Find("Visual");
    engine::Transform* edge = Ball()->transform().Find("Edge");
    E().GetInput().PointerUp({200, 450});
    EXPECT_TRUE(RunUntil([&] { return std::fabs(picture->localPosition.x) > 0.01f; }, 30)) << "no shake";
    EXPECT_EQ(edge->localPosition.x, picture->localPosition.x) << "the outline shakes with the ball";
    EXPECT_TRUE(RunUntil([&] { return picture->localPosition.x == 0 && edge->localPosition.x == 0; }, 120))
        << "the picture comes back onto the ball";
}

// The dots are the ball's middle: they end before the ball, with its whole size, would first
// touch the ground, whether a putt into the slope or a lob over the hills.
TEST_F(AimPreviewTest, TheDotsEndWhereTheBallWouldFirstTouchTheGround) {
    const float radius = Ball()->cCollider->radius;
    const int ground = Ball()->def.groundLayer;
    auto touches = [&](engine::Vec3 p) { return E().Physics().OverlapCircle(p.xy(), radius - 0.01f, ground) != nullptr; };
    struct Case {
        const char* name;
        engine::Vec2 to;
    };
    int cut = 0;
    for (Case c : {Case{"a putt along the ground", {200, 500}}, Case{"a low chip", {150, 470}},
                   Case{"a lob", {220, 300}}, Case{"back into the slope", {420, 540}}}) {
        SCOPED_TRACE(c.name);
        Aim({300, 500}, c.to);
        ASSERT_TRUE(preview->Showing());
        const int shown = preview->ShownDots();
        const engine::Vec3 ball = BallPos();
        for (int i = 1; i <= shown; ++i) {
            engine::Vec3 p = preview->DotPosition(i);
            if (engine::Distance(p, ball) >= radius) EXPECT_FALSE(touches(p)) << "dot " << i << " clears the ground";
        }
        if (shown < preview->dots) {
            ++cut;
            // Somewhere on the way to the next dot the ball meets the ground.
            engine::Vec3 a = preview->DotPosition(shown == 0 ? 1 : shown), b = preview->DotPosition(shown + 1);
            bool met = false;
            for (int k = 0; k <= 8; ++k) met = met || touches(engine::Lerp(a, b, static_cast<float>(k) / 8));
            EXPECT_TRUE(met || shown == 0) << "cut short only where the ball would land";
        }
        E().GetInput().PointerUp({300, 500});
        Frames(1);
    }
    EXPECT_GE(cut, 1) << "a putt along the ground meets it within the preview";
    EXPECT_EQ(GameRound()->Strokes(), 5);
}

}  // namespace
