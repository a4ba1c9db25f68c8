#pragma once
// A game played as a player plays it, for the screens' tests: shots dragged at view pixels from
// the resting ball, the ball put in the cup, seconds of game time rather than frames.
#include <functional>

#include "course/course_fixture.h"

class PlayedGameTest : public CourseTest {
protected:
    ui::UIManager* Flow() { return E().FindObjectOfType<ui::UIManager>(); }

    // Runs until `done` holds, for at most this many seconds of game time.
    bool RunFor(const std::function<bool()>& done, float seconds) {
        return RunUntil(done, static_cast<int>(seconds / engine::Time::FrameInterval()) + 1);
    }
    // Waits until the ball may be shot: at rest, with no camera travel on.
    void WaitUntilShootable() {
        WaitForRest();
        ASSERT_TRUE(RunFor([&] { return Ball()->canHit && BallAtRest(); }, 20));
    }
    // A shot from where the ball rests, dragged from the middle of the view: the ball flies the
    // other way. A ball that rolls on slowly after the rest test took it for still refuses the
    // shot; it is tried again once the ball is still. Returns where the shot was struck.
    engine::Vec3 Shoot(engine::Vec2 back) {
        for (int tries = 0; tries < 5; ++tries) {
            WaitUntilShootable();
            int strokes = GameRound()->Strokes();
            engine::Vec3 struck = BallPos();
            Drag({270, 600}, {270 + back.x, 600 + back.y});
            if (GameRound()->Strokes() == strokes - 1) return struck;
        }
        ADD_FAILURE() << "the shot is never taken";
        return BallPos();
    }
    // A putt that rests on the course; its length from where it was struck to where it stopped.
    float Putt() {
        engine::Vec3 struck = Shoot({-18, -8});
        WaitForRest();
        return engine::Distance(struck, BallPos());
    }
    // Puts the ball in the cup of the hole being played and waits for the hole to count; returns
    // where the ball lay in the cup.
    engine::Vec3 Sink() {
        int score = GameRound()->Score();
        DropIntoHole();
        engine::Vec3 inCup = BallPos();
        EXPECT_TRUE(RunFor([&] { return GameRound()->Score() == score + 1; }, 2)) << "the hole counts";
        return inCup;
    }
    void WaitForGameOverScreen() {
        ASSERT_TRUE(RunFor([&] { return Flow()->gameOver.restartBtn->ActiveSelf(); }, 3));
    }
};
