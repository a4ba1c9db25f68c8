// The day's course in the game: DAILY on the start screen plays today's (UTC) round, counted
// in strokes on the heads-up display; its card shows each hole's strokes; the day's best is
// kept with its replay, the streak grows, and the start screen shows both. None of it touches
// the endless game's best.
#include <string>

#include "autoplay/autopilot.h"
#include "daily/daily_course.h"
#include "daily/daily_record.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/text.h"
#include "main_scene_fixture.h"
#include "replay/game_archive.h"

namespace {

// Drives the running game through its own start screen, with the clock pinned to one instant so
// that the day, its course and its streak come out the same on each run. The tests tap DAILY
// first, since that tap is what leaves a chosen course behind. They then take a stroke by hand or
// let the autopilot finish the round, and compare the widgets with the round, the saved record and
// the replay archive.
class DailyInGameTest : public MainSceneTest {
protected:
    void SetUp() override {
        // The clock is pinned before the base fixture's set-up, so anything that reads the day
        // during it already gets this one. At 23:30 UTC a zone one hour ahead is at 00:30 on the
        // 6th, so a day taken from local time there would differ from kToday.
        engine::WallClock::fixedNow = engine::UtcInstant(2027, 1, 5, 23, 30);
        MainSceneTest::SetUp();
    }
    // The fixed time and the chosen course outlive the fixture object, so both are cleared here or
    // the next test in the process would inherit them.
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::WallClock::fixedNow.reset();
        daily::ChosenCourse().reset();
    }

    // Must stay the UTC date of the instant pinned in SetUp; change the two together.
    const daily::Date kToday{2027, 1, 5};

    // An ASSERT in a helper returns from the helper alone, so the calling test still runs on after
    // a failure here.
    void TapDaily() {
        Frames(2);
        ASSERT_TRUE(Flow()->daily.button->ActiveInHierarchy());
        TapWidget(Flow()->daily.button);
        ASSERT_TRUE(RunUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Playing; }, 120));
    }

    // The built-in player plays the round to its end, and the game-over screen shows.
    void PlayTheRound() {
        autoplay::AutopilotConfig config;
        config.seed = kSeed;
        config.skill = 0.5f;
        config.stopAtGameOver = true;
        autoplay::Autopilot pilot(config);
        // The pilot acts before each frame it is meant to affect. The cap of 30000 frames turns a
        // round that never ends into a failure of the assertion below instead of a hang.
        for (int i = 0; i < 30000 && GM()->GetGameState() != game::GameState::GameOver; ++i) {
            pilot.BeforeFrame(E());
            Frames(1);
        }
        ASSERT_EQ(GM()->GetGameState(), game::GameState::GameOver);
        // The state reaches GameOver before the card has to be visible, so the card gets a wait of
        // its own.
        ASSERT_TRUE(RunUntil([&] { return Flow()->daily.card->ActiveInHierarchy(); }, 200));
    }

    std::string DailyLine() { return Flow()->daily.line->GetText(); }
};

TEST_F(DailyInGameTest, DailyPlaysTodaysRoundAndTheDisplayCountsStrokesTaken) {
    EXPECT_EQ(DailyLine(), "STREAK 0");
    TapDaily();
    ASSERT_TRUE(daily::ChosenCourse());
    EXPECT_EQ(daily::ChosenCourse()->date, kToday) << "the UTC day, whatever the local one";
    EXPECT_EQ(GameRound()->Seed(), daily::CourseFor(kToday).seed) << "the course follows from the date alone";
    EXPECT_EQ(GM()->rules.holesToPlay, daily::DailyCourse::kHoles);
    EXPECT_EQ(Flow()->hud.strokeRemainingText->GetText(), "0");
    WaitForRest();
    Drag({270, 600}, {252, 592});
    Frames(1);
    EXPECT_EQ(Flow()->hud.strokeRemainingText->GetText(), "1") << "a day's round shows the strokes taken";
}

TEST_F(DailyInGameTest, TheFinishedRoundShowsItsCardAndIsKeptWithItsReplay) {
    TapDaily();
    PlayTheRound();
    const std::vector<int>& holes = GameRound()->HoleStrokes();
    ASSERT_EQ(holes.size(), 9u) << "the round is over with its ninth hole";
    int total = 0;
    for (std::size_t i = 0; i < holes.size(); ++i) {
        EXPECT_EQ(Flow()->daily.cardStrokes[i]->GetText(), std::to_string(holes[i])) << "hole " << i + 1;
        EXPECT_LE(holes[i], daily::DailyCourse::kPickUpStrokes);
        total += holes[i];
    }
    // Each stroke counted on a hole is one recorded shot: a hole that reaches the pick-up limit
    // adds no penalty stroke to the total.
    EXPECT_EQ(total, static_cast<int>(GameRound()->Shots().size()));
    EXPECT_FALSE(Flow()->gameOver.summary->ActiveSelf()) << "the card takes the figures' place";
    // On a fresh save the first round is also the best: nine holes of 3 strokes would read TOTAL
    // 27, BEST 27, STREAK 1.
    EXPECT_EQ(Flow()->daily.cardLine->GetText(),
              "TOTAL " + std::to_string(total) + " \xc2\xb7 BEST " + std::to_string(total) + " \xc2\xb7 STREAK 1");

    const daily::DailyRecord record(E().Preferences());
    EXPECT_EQ(record.Best(kToday), total);
    EXPECT_EQ(record.Streak(kToday), 1);
    const std::optional<replay::Replay> kept = replay::GameArchive::Best({replay::ModeKind::Daily, kToday.Number()});
    ASSERT_TRUE(kept) << "the day's best is kept with its replay";
    EXPECT_EQ(kept->result.holes, 9u);
    EXPECT_EQ(kept->result.strokes, static_cast<std::uint32_t>(total));
    EXPECT_EQ(kept->seed, daily::CourseFor(kToday).seed);
    EXPECT_EQ(kept->shots.size(), GameRound()->Shots().size());
    EXPECT_EQ(Score()->HighScore(), 0) << "the day's holes are not the endless game's best";

    // HOME: the endless game's start screen, with today's best and the streak on DAILY.
    Flow()->GoHome();
    // Flow() is tested first because the condition is polled while the start screen is still
    // coming up.
    ASSERT_TRUE(RunUntil([&] { return Flow() && Flow()->daily.button->ActiveInHierarchy(); }, 60));
    Frames(2);
    EXPECT_FALSE(daily::ChosenCourse());
    EXPECT_EQ(GM()->rules.holesToPlay, 0);
    EXPECT_EQ(DailyLine(), "TODAY " + std::to_string(total) + " \xc2\xb7 STREAK 1");
}

TEST_F(DailyInGameTest, ARoundLeftPartWayIsNoRound) {
    TapDaily();
    WaitForRest();
    Drag({270, 600}, {252, 592});
    Flow()->GoHome();
    ASSERT_TRUE(RunUntil([&] { return Flow() && Flow()->daily.button->ActiveInHierarchy(); }, 60));
    const daily::DailyRecord record(E().Preferences());
    EXPECT_FALSE(record.Best(kToday));
    EXPECT_EQ(record.Streak(kToday), 0);
    EXPECT_FALSE(replay::GameArchive::Best({replay::ModeKind::Daily, kToday.Number()}));
    EXPECT_FALSE(replay::GameArchive::Best({})) << "nor is it kept as an endless game";
}

}  // namespace
