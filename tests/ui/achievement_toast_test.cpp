// A new achievement shows for a moment of play as a note under the heads-up display: its title,
// one achievement at a time, held while the game is paused and gone when the game ends; presses
// on it still reach the course.
#include <functional>
#include <string>

#include "engine/ui/text.h"
#include "environment/play_callouts.h"
#include "progression/achievement_unlocker.h"
#include "services/game_services.h"
#include "sound/sound_manager.h"
#include "ui/achievement_toast.h"
#include "ui/played_game_fixture.h"

namespace {

using ui::AchievementToast;

class AchievementToastTest : public PlayedGameTest {
protected:
    void SetUp() override {
        PlayedGameTest::SetUp();
        ASSERT_TRUE(RunUntil([] { return services::GameServices::IsInitialized(); }, 10));
        Frames(3);  // the callbacks come a frame later
    }
    AchievementToast* Toast() { return E().FindObjectOfType<AchievementToast>(); }
    bool NoteShown() { return Toast()->note->ActiveSelf(); }
    std::string NoteTitle() { return Toast()->title->GetText(); }
    // Game seconds until `done` holds; a failure and -1 when it does not within `limit`.
    double SecondsUntil(const std::function<bool()>& done, float limit) {
        double from = engine::Time::time;
        if (!RunFor(done, limit)) {
            ADD_FAILURE() << "not within " << limit << " s";
            return -1;
        }
        return engine::Time::time - from;
    }
    static engine::ui::Rect Bounds(engine::GameObject* o) {
        return o->GetComponent<engine::ui::UIRect>()->ScreenBounds();
    }
    static bool Overlap(engine::ui::Rect a, engine::ui::Rect b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    static constexpr double kFrameSlack = 1.5 / 30;  // a frame and a half at the slower frame rate
};

// Sunk with one putt: the first award shows beside the celebration of a hole in one, apart from it.
TEST_F(AchievementToastTest, TheFirstHoleShowsItsAwardForAMomentAndOnlyTheFirstTime) {
    StartPlaying();
    Putt();
    Sink();
    ASSERT_TRUE(RunFor([&] { return NoteShown(); }, 0.5f)) << "the award the first hole earns";
    EXPECT_EQ(NoteTitle(), "First Hole") << "the title the achievements list gives it";
    auto* callouts = E().FindObjectOfType<environment::PlayCallouts>();
    ASSERT_TRUE(callouts->holeInOneLabel->ActiveSelf());
    auto note = Bounds(Toast()->note);
    for (engine::GameObject* callout : {callouts->holeInOneLabel, callouts->bonusLabel, callouts->outLabel})
        EXPECT_FALSE(Overlap(note, Bounds(callout))) << callout->name;
    EXPECT_GT(sound::SoundManager::Instance()->unlock.simultaneousPlayCount, 0) << "with the unlock sound";
    EXPECT_NEAR(SecondsUntil([&] { return !NoteShown(); }, 4), AchievementToast::kShowSeconds, kFrameSlack);

    // The same award in the next game is nothing new.
    GM()->RestartGame(0.2f);
    ASSERT_TRUE(RunFor([&] { return GameRound()->Score() == 0 && GM()->GetGameState() == game::GameState::Playing; }, 2));
    Putt();
    Sink();
    EXPECT_FALSE(RunFor([&] { return NoteShown(); }, 1));
}

// The note sits under the boxes of the heads-up display, over nothing of it.
TEST_F(AchievementToastTest, TheNoteSitsUnderTheHeadsUpDisplay) {
    StartPlaying();
    GameRound()->AddScore(1);
    ASSERT_TRUE(RunFor([&] { return NoteShown(); }, 0.5f));
    ui::UIManager* f = Flow();
    auto note = Bounds(Toast()->note);
    for (engine::GameObject* hud : {f->hud.header, f->hud.score->gameObject(), f->hud.strokeBox, f->hud.windBox})
        EXPECT_LT(note.y + note.h, Bounds(hud).y) << hud->name << " is above the note";
}

// Two awards close together: the second waits until the first has had its moment.
TEST_F(AchievementToastTest, ASecondAwardWaitsItsTurn) {
    progression::AchievementUnlocker::Instance()->achievements = {{"first_hole", 1}, {"five_holes", 2}};
    StartPlaying();
    GameRound()->AddScore(1);
    Frames(1);
    GameRound()->AddScore(1);
    ASSERT_TRUE(RunFor([&] { return NoteShown() && Toast()->Waiting() == 1; }, 0.5f));
    EXPECT_EQ(NoteTitle(), "First Hole");
    EXPECT_NEAR(SecondsUntil([&] { return NoteTitle() == "Warming Up"; }, 4), AchievementToast::kShowSeconds,
                kFrameSlack);
    EXPECT_TRUE(NoteShown());
    EXPECT_NEAR(SecondsUntil([&] { return !NoteShown(); }, 4), AchievementToast::kShowSeconds, kFrameSlack);
}

// What the game does while the note shows: play on, pause, or end.
TEST_F(AchievementToastTest, ThePauseHoldsTheNoteAndTheEndOfTheGameTakesIt) {
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        bool shownStraightAfter, shownThreeSecondsLater;
    };
    auto tapPause = [&] { TapWidget(Flow()->hud.pauseBtn); };
    auto endGame = [&] {
        GameRound()->TakeContinueOffer();
        GM()->GameOver();
    };
    for (const Case& c : {Case{"play on", [] {}, true, false}, Case{"pause", tapPause, true, true},
                          Case{"game over", endGame, false, false}}) {
        SCOPED_TRACE(c.what);
        StartEngine(kSeed);
        ASSERT_TRUE(RunUntil([] { return services::GameServices::IsInitialized(); }, 10));
        progression::AchievementUnlocker::Instance()->achievements = {{c.what, 1}};
        StartPlaying();
        GameRound()->AddScore(1);
        ASSERT_TRUE(RunFor([&] { return NoteShown(); }, 0.5f));
        E().RunSeconds(1);
        c.meanwhile();
        Frames(1);
        EXPECT_EQ(NoteShown(), c.shownStraightAfter);
        E().RunSeconds(3);
        EXPECT_EQ(NoteShown(), c.shownThreeSecondsLater);
        if (!NoteShown()) continue;
        TapWidget(Flow()->pauseMenu->transform.Find("Sheet")->Find("Resume")->gameObject());
        EXPECT_NEAR(SecondsUntil([&] { return !NoteShown(); }, 3), AchievementToast::kShowSeconds - 1, 0.1)
            << "the rest of its moment once the game runs again";
    }
}

TEST_F(AchievementToastTest, APressOnTheNoteStillShoots) {
    StartPlaying();
    WaitUntilShootable();
    GameRound()->AddScore(1);
    ASSERT_TRUE(RunFor([&] { return NoteShown(); }, 0.5f));
    int strokes = GameRound()->Strokes();
    engine::Vec2 on = CentreOf(Toast()->note);
    Drag(on, {on.x - 18, on.y - 8});
    EXPECT_EQ(GameRound()->Strokes(), strokes - 1);
}

}  // namespace
