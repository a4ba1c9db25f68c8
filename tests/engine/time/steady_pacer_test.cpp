// A recorded game in a window keeps to the wall clock on a fast screen: over ten seconds of
// draws it runs ten seconds of the game's frames, and at 60 Hz a frame at every draw even when
// the draws jitter.
#include "engine/time/steady_pacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct ScreenCase {
    const char* name;
    double hertz;
    double jitterSeconds;  // each draw early or late by this much, alternately
    int framesInTenSeconds;
};

TEST(SteadyPacer, RunsTheGameAtItsOwnPaceOnFastScreensAndAFrameADrawOnSlowOnes) {
    const ScreenCase cases[] = {
        {"60 Hz", 60.0, 0.0, 600},     {"60 Hz jittering 3 ms", 60.0, 0.003, 600},
        {"59.94 Hz", 59.94, 0.0, 599}, {"62.5 Hz (16 ms sleeps)", 62.5, 0.0, 600},
        {"120 Hz", 120.0, 0.0, 600},   {"144 Hz", 144.0, 0.0, 600},
        {"90 Hz jittering 2 ms", 90.0, 0.002, 600},
        {"30 Hz: a frame a draw, the game slowed", 30.0, 0.0, 300},
    };
    for (const ScreenCase& c : cases) {
        engine::SteadyPacer pacer;
        const int draws = static_cast<int>(std::lround(10.0 * c.hertz));
        int frames = 0;
        bool ranAtEveryDraw = true;
        for (int i = 0; i < draws; ++i) {
            const double jitter = (i % 2 == 0 ? 1.0 : -1.0) * c.jitterSeconds;
            const bool due = pacer.FrameDue(1.0 / c.hertz + jitter, kFrame);
            frames += due ? 1 : 0;
            ranAtEveryDraw = ranAtEveryDraw && due;
        }
        EXPECT_NEAR(frames, c.framesInTenSeconds, 2) << c.name;
        if (c.hertz <= 60.0 && c.hertz != 59.94) EXPECT_TRUE(ranAtEveryDraw) << c.name;
    }
}

TEST(SteadyPacer, AStallIsNotRacedAfterAndAClockSteppingBackRunsNothing) {
    engine::SteadyPacer pacer;
    EXPECT_TRUE(pacer.FrameDue(kFrame, kFrame));
    EXPECT_TRUE(pacer.FrameDue(2.0, kFrame));       // after a two-second stall, one frame at this draw
    EXPECT_TRUE(pacer.FrameDue(0.001, kFrame));     // and one owed at the next,
    EXPECT_FALSE(pacer.FrameDue(0.001, kFrame));    // but not the stall's hundred and twenty
    EXPECT_TRUE(pacer.FrameDue(kFrame, kFrame));
    EXPECT_FALSE(pacer.FrameDue(-5.0, kFrame));
    EXPECT_TRUE(pacer.FrameDue(kFrame, kFrame));
}

}  // namespace
