// The shot chooser on small courses drawn by hand: it finds a shot into the hole (or next to
// it) whatever the wind, and every drag it picks fits on the screen.
#include "autoplay/shot_chooser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "autoplay/shot_force.h"
#include "autoplay/shot_sim.h"
#include "autoplay/small_course.h"

namespace {

using autoplay::DragLimits;
using autoplay::ShotSetup;
using test_courses::Course;
using engine::Vec2;

struct CourseCase {
    const char* name;
    float holeX, wind, hill;
};

TEST(ShotChooser, FindsTheHoleOnSmallCourses) {
    const CourseCase cases[] = {
        {"calm", 14, 0, 0},
        {"wind from the right", 18, 3.5f, 0},
        {"wind from the left", 18, -3.5f, 0},
        {"a hill on the way", 20, 0, 6},
        {"a short hole", 6, 1.5f, 0},
    };
    for (const CourseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShotSetup setup = Course(c.holeX, c.wind, c.hill);
        autoplay::ShotChooser chooser(7, 1.0f);
        autoplay::ShotChoice choice = chooser.Choose(setup, DragLimits{});
        EXPECT_GT(choice.simulations, 0);
        const auto& out = choice.predicted;
        EXPECT_FALSE(out.reset || out.lost);
        EXPECT_TRUE(out.sunk || std::fabs(out.rest.x - setup.hole.bottom.x) < 1.5f)
            << "rests at " << out.rest.x << ", " << out.rest.y;
        // The choice is what the scratch world plays for its drag, every time.
        autoplay::ShotSimulator sim(setup);
        auto again = sim.Simulate(autoplay::ShotForce(choice.drag, setup.forcePerUnit));
        EXPECT_EQ(again.sunk, out.sunk);
        EXPECT_EQ(again.rest, out.rest);
    }
}

// The best shot from one spot is always the same; once it has come back to where it was played
// from, the next ones from there are varied, each differently, and still played as predicted.
TEST(ShotChooser, AShotThatEndedWhereItStartedIsNotPlayedAgain) {
    ShotSetup setup = Course(20, 0, 6);
    autoplay::ShotChooser chooser(7, 1.0f);
    const autoplay::ShotChoice best = chooser.Choose(setup, DragLimits{});
    const autoplay::ShotChoice same = chooser.Choose(setup, DragLimits{});
    EXPECT_EQ(same.angle, best.angle);
    EXPECT_EQ(same.dragLength, best.dragLength);
    std::vector<autoplay::ShotChoice> varied;
    for (int repeats = 1; repeats <= 4; ++repeats) {
        SCOPED_TRACE(repeats);
        autoplay::ShotChoice c = chooser.Choose(setup, DragLimits{}, repeats);
        EXPECT_FALSE(c.angle == best.angle && c.dragLength == best.dragLength) << "the same shot again";
        for (const auto& earlier : varied) EXPECT_FALSE(c.angle == earlier.angle && c.dragLength == earlier.dragLength);
        autoplay::ShotSimulator sim(setup);
        EXPECT_EQ(sim.Simulate(autoplay::ShotForce(c.drag, setup.forcePerUnit)).rest, c.predicted.rest);
        varied.push_back(c);
    }
}

// Shots that rolled back down to where they were played from are struck harder each time; those
// put back on the tee after going out are not.
TEST(ShotChooser, AShotThatRolledBackIsStruckHarder) {
    const ShotSetup setup = Course(20, 0, 6);
    for (int rollBacks = 1; rollBacks <= 3; ++rollBacks) {
        SCOPED_TRACE(rollBacks);
        autoplay::ShotChooser wentOut(7, 0.5f), rolledBack(7, 0.5f);  // the same aiming errors
        const autoplay::ShotChoice out = wentOut.Choose(setup, DragLimits{}, 3, 0);
        const autoplay::ShotChoice back = rolledBack.Choose(setup, DragLimits{}, 3, rollBacks);
        EXPECT_EQ(back.angle, out.angle);
        const float harder = out.dragLength * (1 + 0.25f * static_cast<float>(rollBacks));
        EXPECT_FLOAT_EQ(back.dragLength, std::min(harder, autoplay::MaxDragLength(back.angle, DragLimits{})));
        EXPECT_GT(back.dragLength, out.dragLength);
    }
}

TEST(ShotChooser, EveryDragFitsTheLimits) {
    ShotSetup setup = Course(20, 0);
    const DragLimits tight{3, 2};
    for (float skill : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE("skill " + std::to_string(skill));
        autoplay::ShotChooser chooser(3, skill);
        for (int i = 0; i < 5; ++i) {
            autoplay::ShotChoice c = chooser.Choose(setup, tight);
            EXPECT_LE(std::fabs(c.drag.x), tight.maxX + 1e-3f);
            EXPECT_LE(std::fabs(c.drag.y), tight.maxY + 1e-3f);
        }
    }
}

TEST(ShotSimulator, ATrialCutShortGivesTheVerdictOfTheWholeShot) {
    // Drags from far too short to far too long, over a hill with a dip behind it and past the cup.
    for (float wind : {0.0f, 2.5f}) {
        ShotSetup setup = Course(20, wind, 6);
        autoplay::ShotSimulator sim(setup);
        int cut = 0, sunk = 0;
        for (float angle : {35.0f, 60.0f, 80.0f}) {
            for (float length = 4; length < 26; length += 0.75f) {
                SCOPED_TRACE("wind " + std::to_string(wind) + " angle " + std::to_string(angle) + " drag " + std::to_string(length));
                Vec2 force = autoplay::ShotForce(autoplay::DragForShot(angle, length), setup.forcePerUnit);
                auto whole = sim.Simulate(force);
                auto decided = sim.Simulate(force, autoplay::ShotSimulator::Until::Decided);
                EXPECT_EQ(decided.sunk, whole.sunk);
                EXPECT_LE(decided.frames, whole.frames);
                cut += decided.frames < whole.frames;
                sunk += whole.sunk;
            }
        }
        EXPECT_GT(cut, 20);  // most misses were told apart early
        EXPECT_GT(sunk, 0);
    }
}

TEST(ShotSimulator, ABallThatLeavesTheViewGoesBackToTheTee) {
    ShotSetup setup = Course(14, 0);
    setup.viewRight = 8;
    autoplay::ShotSimulator sim(setup);
    // A long flat drive: off the right edge long before the hole.
    const Vec2 drive = autoplay::ShotForce(autoplay::DragForShot(20, 15), setup.forcePerUnit);
    auto out = sim.Simulate(drive);
    EXPECT_TRUE(out.reset);
    EXPECT_GE(out.last.x, setup.viewRight);
    // Played out, it settles again by the tee; a search stops at the reset.
    EXPECT_NEAR(out.rest.x, setup.tee.x, 0.05f);
    EXPECT_NEAR(out.rest.y, setup.tee.y, 0.05f);
    auto decided = sim.Simulate(drive, autoplay::ShotSimulator::Until::Decided);
    EXPECT_TRUE(decided.reset && decided.decided);
    EXPECT_EQ(decided.rest, setup.tee);
    EXPECT_EQ(decided.last, out.last);
}

}  // namespace
