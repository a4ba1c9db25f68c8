// The round's rules on their own: what a sunk hole earns under the scene's rules as they stand,
// the continue offered once, the strokes' running out reported once for each time.
#include "game/round.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/random.h"

namespace {

TEST(RoundTest, ASunkHoleEarnsWhatTheRulesSayAsTheyStandAndEachHoleKeepsItsWind) {
    engine::Random::Seed(7);
    game::RoundRules rules;
    rules.minWind = 1;
    rules.maxWind = 4;
    game::Round round;
    round.Begin(rules);
    EXPECT_EQ(round.Seed(), 7u);
    EXPECT_EQ(round.Strokes(), 5);
    std::vector<int> scores;
    game::Round::ScoreChanged.Subscribe(this, [&](int score) { scores.push_back(score); });
    round.TakeShot({{1, 0}, 40, 12});
    round.HoleSunk();
    round.DrawHoleWind();
    rules.strokesPerSunkHole = 9;  // the rules are read as they stand, not as they were at the start
    round.HoleSunk();
    round.DrawHoleWind();
    game::Round::ScoreChanged.Unsubscribe(this);
    EXPECT_EQ(round.Strokes(), 5 - 1 + 3 + 9);
    EXPECT_EQ(round.Score(), 2);
    EXPECT_EQ(scores, (std::vector<int>{1, 2}));
    ASSERT_EQ(round.HoleWinds().size(), 2u);
    EXPECT_EQ(round.HoleWinds().back(), round.HoleWind().Force());
    ASSERT_EQ(round.Shots().size(), 1u);
    EXPECT_EQ(round.Shots()[0].releaseStep, 12u);
}

TEST(RoundTest, TheContinueIsOfferedOnceAndRunningOutIsReportedOnceEachTime) {
    game::RoundRules rules;
    rules.startStrokes = 1;
    game::Round round;
    round.Begin(rules);
    EXPECT_FALSE(round.TakeContinueOffer()) << "not before play starts";
    round.OpenContinueOffer();
    EXPECT_TRUE(round.TakeContinueOffer());
    EXPECT_FALSE(round.TakeContinueOffer()) << "one offer a game";

    EXPECT_FALSE(round.ReportOutOfStrokes()) << "a stroke is left";
    round.TakeShot({});
    EXPECT_TRUE(round.ReportOutOfStrokes());
    EXPECT_FALSE(round.ReportOutOfStrokes()) << "reported already";
    round.TakeContinue();
    EXPECT_EQ(round.Strokes(), rules.continueStrokes);
    EXPECT_FALSE(round.OutOfStrokesReported());
    for (int i = 0; i < rules.continueStrokes; ++i) round.TakeShot({});
    EXPECT_TRUE(round.ReportOutOfStrokes()) << "running out again after the continue is reported again";
}

}  // namespace
