// The rating request: games counted at every entry into play, both policies over simulated
// games and days, the prompt three seconds after a game's result (a game over, a finished
// level), and the stored keys it keeps.
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/preferences.h"
#include "engine/store/stored_time.h"
#include "rating/rating_requester.h"
#include "ui/screen_stack.h"
#include "scenes/main_scene_fixture.h"
#include "services/review_prompt.h"
#include "services/service_database.h"
#include "services/service_host.h"
#include "services/store_review.h"

namespace {

using game::GameState;
using Ending = game::RoundResult::Ending;
using rating::RatingRequester;
using rating::RequestMode;
using namespace std::chrono_literals;

constexpr const char* kGames = RatingRequester::GAMES_PLAYED_PPK;
constexpr const char* kLastGames = RatingRequester::LAST_REQUEST_GAMES_PLAYED_PPK;
constexpr const char* kInstall = RatingRequester::INSTALL_TIMESTAMP_PPK;
constexpr const char* kLastTime = RatingRequester::LAST_REQUEST_TIME_PPK;

class RatingTest : public MainSceneTest {
protected:
    void SetUp() override {
        engine::WallClock::fixedNow = kInstalled;
        engine::WallClock::fixedUtcOffset = 1h;
        MainSceneTest::SetUp();
    }
    void TearDown() override {
        MainSceneTest::TearDown();
        saves_.clear();
        engine::WallClock::fixedNow.reset();
        engine::WallClock::fixedUtcOffset.reset();
    }
    RatingRequester* Rating() { return RatingRequester::Instance(); }
    engine::PreferenceStore& Prefs() { return E().Preferences(); }
    services::ReviewPrompt& Prompt() { return services::ServiceHost::Get().Review(); }
    // One game from its start to its result, as the round tells them; true when the store's
    // prompt came up three seconds after it. The player answers "Later" (the back key), so the
    // next one may come. A good game sets a new best on the way; another scores below the best.
    bool PlayAGame(bool withContinue = false, Ending ending = Ending::GameOver, bool newBest = true) {
        GameRound()->BeginPlay();
        game::Round::ScoreCounted.Raise(newBest ? Score()->HighScore() + 1 : 0);
        if (withContinue) GameRound()->BeginPlay();  // back in play after the continue
        GameRound()->End(ending);
        E().RunSeconds(2.9f);
        if (Prompt().IsOpen()) return ADD_FAILURE() << "the prompt came too soon", true;
        E().RunSeconds(0.2f);
        if (!Prompt().IsOpen()) return false;
        E().GetInput().BackKey();
        Frames(1);
        return true;
    }
    // The calendar clock this many days after the first start.
    void SetDay(double day) {
        engine::WallClock::fixedNow = kInstalled + engine::Ticks{std::llround(day * 864'000'000'000.0)};
    }
    // A first run on a device of its own, for one case of a table.
    void FreshInstall() {
        engine_.reset();
        saves_.push_back(std::make_unique<testing_support::TempDir>());
        SetDay(0);
        StartEngine(kSeed, saves_.back()->Path());
    }
    std::vector<std::unique_ptr<testing_support::TempDir>> saves_;
    static constexpr engine::Instant kInstalled = engine::Instant{std::chrono::sys_days{std::chrono::year{2026} / 3 / 1}};
};

TEST_F(RatingTest, TheFirstStartIsTheInstallTimeAndIsNeverRewritten) {
    EXPECT_EQ(engine::GetTime(Prefs(), kInstall, engine::kUnixEpoch), kInstalled);
    EXPECT_EQ(Prefs().GetString(kInstall), std::to_string(engine::EncodeLocalTime(kInstalled)));
    SetDay(3);
    StartEngine(kSeed);
    EXPECT_EQ(Rating()->GetInstallTime(), kInstalled);
}

// Games-based, with the defaults: never in the first three games, so the fourth game over asks,
// then every ten games more; a continue counts as a game of its own.
TEST_F(RatingTest, GameBasedAsksAfterTheFirstThreeGamesAndThenEveryTenMore) {
    std::vector<int> askedAt;
    for (int game = 1; game <= 23; ++game)
        if (PlayAGame(game == 5)) askedAt.push_back(Rating()->GetGamesPlayed());
    EXPECT_EQ(askedAt, (std::vector<int>{4, 14, 24}));
    EXPECT_EQ(Prefs().GetInt(kLastGames, 0), 24);
    EXPECT_EQ(Rating()->GetGamesPlayed(), 24) << "game 5 was continued and counts twice";
}

// Only after a good moment: a game with no new best asks nothing; a finished level is one, even
// without a new best; and the prompt never comes over a panel, but waits for the bare screen.
TEST_F(RatingTest, ThePromptFollowsAGoodMomentOnTheBareScreen) {
    for (int game = 1; game <= 3; ++game) EXPECT_FALSE(PlayAGame()) << "game " << game << " is too early";
    EXPECT_FALSE(PlayAGame(false, Ending::GameOver, false)) << "a game without a new best";
    Flow()->screens->Push(Flow()->levels.missionComplete);  // a level's end covers the screen
    GameRound()->BeginPlay();
    game::Round::ScoreCounted.Raise(0);
    GameRound()->End(Ending::LevelFinished);
    E().RunSeconds(4);
    EXPECT_FALSE(Prompt().IsOpen()) << "the prompt came over the mission-complete panel";
    Flow()->screens->Pop(Flow()->levels.missionComplete);
    ASSERT_TRUE(RunUntil([&] { return Prompt().IsOpen(); }, 30)) << "the prompt was lost, not put off";
}

// Days-based, with the defaults: whole days, truncated, since the first start and since the
// last request.
TEST_F(RatingTest, TimeBasedAsksAfterFourteenWholeDaysAndThenEveryFourteenMore) {
    Rating()->requestMode = RequestMode::TimeBased;
    const struct {
        double day;  // since the first start
        bool asked;
    } games[] = {{0, false}, {1, false}, {2, false}, {13.99, false}, {14.0, true}, {14.5, false}, {27.99, false},
                 {28.0, true}, {41, false}, {60, true}};
    for (const auto& g : games) {
        SCOPED_TRACE(g.day);
        SetDay(g.day);
        EXPECT_EQ(PlayAGame(), g.asked);
    }
    EXPECT_EQ(engine::GetTime(Prefs(), kLastTime, engine::kUnixEpoch), kInstalled + std::chrono::days{60});
    EXPECT_FALSE(Prefs().HasKey(kLastGames)) << "the other policy's key is left alone";
}

TEST_F(RatingTest, WholeDaysAreCountedOnTheLocalCalendarAndTruncated) {
    const engine::Instant t = kInstalled;
    EXPECT_EQ(RatingRequester::WholeLocalDays(t, t + 14 * 24h - 1s), 13);
    EXPECT_EQ(RatingRequester::WholeLocalDays(t, t + 14 * 24h), 14);
    EXPECT_EQ(RatingRequester::WholeLocalDays(t + 1h, t), 0) << "towards zero";
    EXPECT_EQ(RatingRequester::WholeLocalDays(engine::kUnixEpoch, t), 20513) << "the 1970 default is long ago";
}

// A store that refuses (three prompts this year already) gets nothing recorded, and the next
// game over asks again.
TEST_F(RatingTest, ARefusingStoreRecordsNothing) {
    services::ServiceDatabase& services = services::ServiceHost::Get().Database();
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(kInstalled.time_since_epoch()).count();
    for (int i = 0; i < services::StoreReview::kMaxPromptsPerYear; ++i) services.RecordRatingPrompt(now - 100 - i);
    for (int game = 1; game <= 5; ++game) EXPECT_FALSE(PlayAGame());
    EXPECT_FALSE(Prefs().HasKey(kLastGames));
    // Allowed again once the first of those prompts is a year old.
    SetDay(366);
    EXPECT_TRUE(PlayAGame());
    EXPECT_EQ(Prefs().GetInt(kLastGames, 0), 6);
}

// Nothing it stores stops it for good: a value that cannot be read is logged and counts as
// absent, and the request's own rules write a new one.
TEST_F(RatingTest, UnreadableStoredValuesCountAsAbsent) {
    const struct {
        const char* key;
        RequestMode mode;
        int games;  // games after the relaunch up to the first prompt
    } cases[] = {
        // The first three games never ask.
        {kInstall, RequestMode::TimeBased, 3},  // rewritten at start with the current time: 14 days to go
        {kLastTime, RequestMode::TimeBased, 4},
        {kGames, RequestMode::GameBased, 4},
        {kLastGames, RequestMode::GameBased, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        FreshInstall();
        Prefs().SetString(c.key, "\xe2\x80\x94 not a number \xe2\x80\x94");
        SetDay(20);
        StartEngine(kSeed, saves_.back()->Path());
        Rating()->requestMode = c.mode;
        if (c.key == kInstall) {
            EXPECT_EQ(engine::GetTime(Prefs(), kInstall, engine::kUnixEpoch), *engine::WallClock::fixedNow);
            EXPECT_FALSE(PlayAGame());
            SetDay(34);
        }
        int games = 1;
        while (!PlayAGame() && games < 5) ++games;
        EXPECT_EQ(games, c.games);
        EXPECT_TRUE(E().LogContains(c.key));
    }
}

// A finished level is a result as a game over is; a level finished and then left (HOME) asks
// once, three seconds after the later.
TEST_F(RatingTest, AFinishedLevelAsksAsAGameOverDoes) {
    for (int game = 1; game <= 3; ++game) EXPECT_FALSE(PlayAGame(false, Ending::LevelFinished)) << "game " << game;
    EXPECT_TRUE(PlayAGame(false, Ending::LevelFinished));
    Prefs().SetInt(kLastGames, RatingRequester::kNoRequestGames);  // as if never asked
    GameRound()->BeginPlay();
    GameRound()->End(Ending::LevelFinished);
    E().RunSeconds(2.0f);
    GameRound()->End(Ending::GameOver);
    E().RunSeconds(2.0f);
    EXPECT_FALSE(Prompt().IsOpen()) << "the wait began anew with the game over";
    E().RunSeconds(1.2f);
    ASSERT_TRUE(Prompt().IsOpen());
    E().GetInput().BackKey();
    E().RunSeconds(5.0f);
    EXPECT_FALSE(Prompt().IsOpen()) << "asked once";
}

// HOME ends the game in play (it counts, and may ask), and the next game can begin before the
// prompt's three seconds are up: the prompt then waits for that game's end (a good one too).
TEST_F(RatingTest, ThePromptNeverComesUpOverAGameInPlay) {
    Rating()->requestMode = RequestMode::GameBased;
    for (int game = 1; game <= 3; ++game) EXPECT_FALSE(PlayAGame());
    GM()->StartGame();
    game::Round::ScoreCounted.Raise(Score()->HighScore() + 1);
    GM()->Back();  // HOME: the fourth game is over, the scene goes back to the start screen
    ASSERT_TRUE(RunUntil([&] { return GM() && GM()->GetGameState() == GameState::Prepare; }, 60));
    GM()->StartGame();
    game::Round::ScoreCounted.Raise(Score()->HighScore() + 1);
    E().RunSeconds(3.5f);
    EXPECT_FALSE(Prompt().IsOpen()) << "the prompt came up over the new game";
    GM()->GameOverCompletely();
    E().RunSeconds(3.2f);
    EXPECT_TRUE(Prompt().IsOpen()) << "the prompt was lost, not put off";
}

// A count at the end of the int range stays there.
TEST_F(RatingTest, TheGamesPlayedStopAtTheIntRange) {
    Prefs().SetInt(kGames, INT_MAX);
    for (int game = 0; game < 3; ++game) PlayAGame();
    EXPECT_EQ(Rating()->GetGamesPlayed(), INT_MAX);
}

}  // namespace
