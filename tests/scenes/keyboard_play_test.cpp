// Playing the real Main scene without the pointer: the focus ring walked with Tab and the
// arrows, Enter pressing the focused button, the arrows aiming with the preview and Space
// shooting; and a game controller (a virtual one SDL adds) doing the same.
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>

#include "engine/platform/keys_and_pads.h"
#include "engine/ui/button.h"
#include "engine/ui/keyboard_focus.h"
#include "scenes/main_scene_fixture.h"
#include "support/virtual_pad.h"

namespace {

using Step = engine::Input::Step;
using engine::ui::KeyboardFocus;

class KeyboardPlayTest : public MainSceneTest {
protected:
    void Press(Step step) {
        E().GetInput().StepTaken(step);
        Frames(1);
    }
    // Holds the directions for a number of frames, as a held key or stick does.
    void Hold(engine::Vec2 steer, int frames) {
        for (int i = 0; i < frames; ++i) {
            E().GetInput().SetSteer(steer);
            Frames(1);
        }
        E().GetInput().SetSteer({});
    }
    bool FocusOn(engine::Vec2 point) {
        auto ring = KeyboardFocus::RingBounds();
        return ring && ring->Contains(point);
    }
    // Tabs until the ring holds the point; false when a whole round never reaches it.
    bool TabTo(engine::Vec2 point) {
        for (int i = 0; i < 30 && !FocusOn(point); ++i) Press(Step::Next);
        return FocusOn(point);
    }
};

TEST_F(KeyboardPlayTest, TabWalksEveryButtonOfTheStartScreenAndEnterPressesPlay) {
    EXPECT_FALSE(KeyboardFocus::RingBounds()) << "no ring before a key is used";
    Press(Step::Next);
    ASSERT_TRUE(KeyboardFocus::RingBounds());
    std::set<engine::ui::Button*> seen;
    engine::ui::Button* first = KeyboardFocus::Focused();
    for (int i = 0; i < 40; ++i) {
        seen.insert(KeyboardFocus::Focused());
        Press(Step::Next);
        if (KeyboardFocus::Focused() == first) break;
    }
    EXPECT_EQ(KeyboardFocus::Focused(), first) << "Tab comes round again";
    EXPECT_EQ(seen.size(), KeyboardFocus::Reachable().size());
    EXPECT_GE(seen.size(), 8u) << "PLAY, LEVELS, GIFT, BALLS and the menu row";
    Press(Step::Previous);
    EXPECT_NE(KeyboardFocus::Focused(), first);
    // The arrows go to the neighbour that way: from PLAY down to the row below it.
    ASSERT_TRUE(TabTo(kPlayButton));
    Press(Step::Down);
    EXPECT_FALSE(FocusOn(kPlayButton));
    EXPECT_LT(KeyboardFocus::RingBounds()->Center().y, kPlayButton.y);
    Press(Step::Up);
    EXPECT_TRUE(FocusOn(kPlayButton));
    Press(Step::Confirm);
    Frames(1);
    EXPECT_EQ(GM()->GetGameState(), game::GameState::Playing);
}

TEST_F(KeyboardPlayTest, AnOpenPanelKeepsTheFocusOnItsOwnButtons) {
    StartPlaying();
    const auto inPlay = KeyboardFocus::Reachable();
    ASSERT_EQ(inPlay.size(), 1u) << "in play only the pause button";
    Press(Step::Next);
    Press(Step::Confirm);
    ASSERT_TRUE(Flow()->IsPaused());
    const auto paused = KeyboardFocus::Reachable();
    ASSERT_FALSE(paused.empty());
    for (auto* b : paused) EXPECT_NE(b, inPlay.front()) << "the pause button lies under the menu";
    // The arrows move the focus in the menu: the ball is not aimed while paused.
    Press(Step::Next);
    auto* before = KeyboardFocus::Focused();
    Press(Step::Down);
    Press(Step::Up);
    EXPECT_EQ(KeyboardFocus::Focused(), before);
    EXPECT_FALSE(Ball()->IsAiming());
}

TEST_F(KeyboardPlayTest, TheArrowsAimWithThePreviewAndSpaceShoots) {
    StartPlaying();
    WaitForRest();
    Hold({0, 1}, 10);
    ASSERT_TRUE(Ball()->IsAiming()) << "the arrow and the preview show";
    const engine::Vec2 start = Ball()->AimForce();
    EXPECT_GT(start.x, 0);
    EXPECT_GT(start.y, 0) << "the first aim goes up the course";
    Hold({0, 1}, 20);
    EXPECT_GT(Ball()->AimForce().Length(), start.Length()) << "up sets more force";
    Hold({1, 0}, 20);
    const engine::Vec2 turned = Ball()->AimForce();
    EXPECT_LT(turned.y / turned.x, start.y / start.x) << "right turns the shot lower and to the right";
    EXPECT_FALSE(KeyboardFocus::RingBounds()) << "the arrows aimed, they did not move the focus";

    const int strokes = GameRound()->Strokes();
    Press(Step::Confirm);
    EXPECT_EQ(GameRound()->Strokes(), strokes - 1);
    EXPECT_FALSE(Ball()->IsAiming());
    EXPECT_EQ(GM()->GetGameState(), game::GameState::Playing) << "Space shot; it did not press pause";
}

TEST_F(KeyboardPlayTest, HeldLongEnoughTheArrowsReachTheFullForceOfATouchDrag) {
    StartPlaying();
    WaitForRest();
    const float fullForce = Ball()->def.force * Ball()->def.maxDrag;
    for (int frame = 0; frame < 1200 && Ball()->AimPower() < 1; ++frame) {
        E().GetInput().SetSteer({0, 1});
        Frames(1);
    }
    ASSERT_TRUE(Ball()->IsKeyAiming());
    EXPECT_FLOAT_EQ(Ball()->AimPower(), 1) << "up held reaches the cap of a drag";
    Hold({0, 1}, 30);
    EXPECT_NEAR(Ball()->AimForce().Length(), fullForce, fullForce * 1e-3f) << "and stops there";
    Hold({0, -1}, 30);
    EXPECT_LT(Ball()->AimPower(), 1) << "down takes force off again";
    const int strokes = GameRound()->Strokes();
    Press(Step::Confirm);
    EXPECT_EQ(GameRound()->Strokes(), strokes - 1);
}

TEST_F(KeyboardPlayTest, APressOfThePointerTakesOverFromAKeyAim) {
    StartPlaying();
    WaitForRest();
    Hold({0, 1}, 10);
    ASSERT_TRUE(Ball()->IsKeyAiming());
    const int strokes = GameRound()->Strokes();
    Drag({270, 600}, {200, 560});
    EXPECT_FALSE(Ball()->IsKeyAiming());
    EXPECT_EQ(GameRound()->Strokes(), strokes - 1) << "the drag shot as a drag does";
}

// A virtual controller through the same path a real one takes: SDL's events into the input.
class ControllerPlayTest : public KeyboardPlayTest {
protected:
    void SetUp() override {
        KeyboardPlayTest::SetUp();
        std::string error;
        ASSERT_TRUE(pad_.Attach(error)) << error;
        PadFrames(1);
        ASSERT_EQ(pads_.OpenControllers(), 1);
    }
    void TearDown() override {
        pad_.Release();  // before the engine shuts SDL down
        KeyboardPlayTest::TearDown();
    }
    void PadFrames(int n) {
        for (int i = 0; i < n; ++i) {
            SDL_GameControllerUpdate();
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) pads_.Feed(ev, E().GetInput());
            pads_.FeedHeld(E().GetInput());
            Frames(1);
        }
    }
    void Tap(SDL_GameControllerButton button) {
        pad_.Button(button, true);
        PadFrames(1);
        pad_.Button(button, false);
        PadFrames(1);
    }

    testing_support::VirtualPad pad_;
    engine::KeysAndPads pads_;
};

TEST_F(ControllerPlayTest, AStartsAGameTheStickAimsAndAShoots) {
    Tap(SDL_CONTROLLER_BUTTON_A);  // shows the ring, on PLAY
    ASSERT_TRUE(FocusOn(kPlayButton));
    Tap(SDL_CONTROLLER_BUTTON_A);
    PadFrames(2);
    ASSERT_EQ(GM()->GetGameState(), game::GameState::Playing);
    ASSERT_TRUE(RunUntil([&] { return BallAtRest(); }, 900));
    Frames(8);
    ASSERT_TRUE(RunUntil([&] { return BallAtRest(); }, 900));

    pad_.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // up: more force
    PadFrames(15);
    pad_.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    PadFrames(1);
    ASSERT_TRUE(Ball()->IsAiming());
    const int strokes = GameRound()->Strokes();
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(GameRound()->Strokes(), strokes - 1);
}

}  // namespace
