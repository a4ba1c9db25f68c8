// The world leaderboard on the start screen, against the real server on 127.0.0.1: the board
// asks for ONLINE first, reads while the frames run on, lists the top ten with the player's own
// row lit and the rows around it, says when the server cannot be reached, WATCH plays a row's
// game from the file the server gives, and RACE plays its course against it as a ghost.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "ghost/ghost_ball.h"
#include "recorded_games.h"
#include "replay/watch.h"
#include "scenes/main_scene_fixture.h"
#include "free_port.h"
#include "server_process.h"
#include "services/board_read.h"
#include "services/score_outbox.h"
#include "ui/leaderboard_screen.h"
#include "ui/online_setting.h"

namespace {

using server_testing::FreePort;
using server_testing::ServerProcess;
using Board = ui::LeaderboardScreen;


std::string Url(int port) { return "http://127.0.0.1:" + std::to_string(port); }

class LeaderboardScreenTest : public MainSceneTest {
protected:
    void TearDown() override {
        services::LeaderboardServer().clear();
        if (replay::Watch::Active()) replay::Watch::Leave();
        MainSceneTest::TearDown();
    }

    Board* Screen() { return Flow()->worldBoard; }
    bool Open() { return Screen()->gameObject()->ActiveSelf(); }
    // The frames run on while the server answers on its own time: a generous bound in seconds.
    bool FramesUntil(const std::function<bool()>& done, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    bool Settled() { return Screen()->CurrentState() != Board::State::Loading; }
    services::OnlinePlayer ChooseName(const std::string& name) { return services::EnsureOnlinePlayer(E().Preferences(), name); }
    void Submit(const ServerProcess& server, const server_testing::Player& p, const std::vector<std::uint8_t>& game) {
        auto r = server.Client().Post("/v1/scores", server_testing::SubmissionBody(p, game), "application/json");
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 201) << r->body;
    }
    // The board of today open on a server that holds one game of today's, by another player.
    void ShowBoardWithBeasRoundOfToday(const ServerProcess& server) {
        ASSERT_FALSE(server_testing::TodaysDaily().empty());
        ASSERT_TRUE(server.Started());
        Submit(server, server_testing::NewPlayer("Bea"), server_testing::TodaysDaily());
        ChooseName("Ann");
        services::LeaderboardServer() = Url(server.Port());
        Flow()->ShowLeaderboardUI();
        ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
        ASSERT_EQ(Screen()->CurrentState(), Board::State::Shown);
    }
    int ShownRows() {
        int n = 0;
        for (const Board::Row& row : Screen()->rows) n += row.root->ActiveSelf();
        return n;
    }
};

TEST_F(LeaderboardScreenTest, OnlineOffAsksForANameFirstAndReadsNothingUntilThen) {
    ServerProcess server({"--db", "sqlite:" + data_.File("boards.db")});
    ASSERT_TRUE(server.Started());
    services::LeaderboardServer() = Url(server.Port());
    TapWidget(Flow()->leaderboardBtn);
    Frames(2);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Screen()->CurrentState(), Board::State::OnlineOff);
    EXPECT_TRUE(Screen()->turnOnButton->ActiveSelf());
    EXPECT_EQ(ShownRows(), 0);

    // TURN ONLINE ON: the name panel over the board; a name taken reads the board at once.
    TapWidget(Screen()->turnOnButton);
    Frames(1);
    ASSERT_NE(Screen()->namePanel, nullptr);
    ASSERT_TRUE(Screen()->namePanel->gameObject()->ActiveSelf());
    E().GetInput().TextTyped("Ann");
    Frames(1);
    TapWidget(Screen()->namePanel->okButton);
    ASSERT_TRUE(FramesUntil([&] { return Screen()->CurrentState() != Board::State::OnlineOff && Settled(); }));
    EXPECT_TRUE(Open()) << "back on the board";
    EXPECT_EQ(Screen()->CurrentState(), Board::State::Empty) << "nobody has played today";
    EXPECT_FALSE(Screen()->turnOnButton->ActiveSelf());
    EXPECT_EQ(Screen()->status->GetText(), "NO SCORES TODAY YET");

    // BACK closes it.
    TapWidget(Screen()->gameObject()->transform.Find("Sheet")->Find("BoardBack")->gameObject());
    Frames(1);
    EXPECT_FALSE(Open());
}

TEST_F(LeaderboardScreenTest, TopTenWithTheOwnRowLitAndTheRowsAroundThePlayer) {
    ASSERT_FALSE(server_testing::TodaysDaily().empty());
    ServerProcess server({"--db", "sqlite:" + data_.File("boards.db"), "--submissions-per-second", "1000"});
    ASSERT_TRUE(server.Started());
    // Eleven players before this one with the same strokes: equal scores rank by arrival.
    for (int i = 0; i < 11; ++i) Submit(server, server_testing::NewPlayer("Player " + std::to_string(i)), server_testing::TodaysDaily());
    const services::OnlinePlayer me = ChooseName("Ann");
    Submit(server, {me.id, me.secret, me.name}, server_testing::TodaysDaily());
    services::LeaderboardServer() = Url(server.Port());

    Flow()->ShowLeaderboardUI();
    EXPECT_EQ(Screen()->CurrentState(), Board::State::Loading) << "the frame does not wait for the server";
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    ASSERT_EQ(Screen()->CurrentState(), Board::State::Shown);
    ASSERT_EQ(ShownRows(), 10);
    const std::vector<services::BoardRow>& top = Screen()->ShownRows();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(top[i].rank, i + 1);
        EXPECT_EQ(Screen()->rows[i].name->GetText(), "Player " + std::to_string(i));
        EXPECT_NE(Screen()->rows[i].face->color, Screen()->ownFace);
        EXPECT_TRUE(Screen()->rows[i].watch->ActiveSelf());
    }
    EXPECT_EQ(Screen()->rows[0].score->GetText(), std::to_string(top[0].strokes)) << "today counts strokes";

    // AROUND YOU: four above the player's twelfth place, and the player's own row lit.
    ASSERT_TRUE(Screen()->viewButton->ActiveSelf());
    TapWidget(Screen()->viewButton);
    Frames(1);
    ASSERT_EQ(ShownRows(), 5);
    EXPECT_EQ(Screen()->ShownRows().front().rank, 8);
    EXPECT_EQ(Screen()->ShownRows().back().rank, 12);
    EXPECT_EQ(Screen()->rows[4].name->GetText(), "Ann");
    EXPECT_EQ(Screen()->rows[4].face->color, Screen()->ownFace);
    EXPECT_NE(Screen()->rows[3].face->color, Screen()->ownFace);

    // ALL TIME is the endless board, where nobody has a game yet.
    TapWidget(Screen()->allTimeTab);
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    EXPECT_EQ(Screen()->CurrentState(), Board::State::Empty);
    EXPECT_EQ(ShownRows(), 0);
    EXPECT_FALSE(Screen()->viewButton->ActiveSelf());
}

TEST_F(LeaderboardScreenTest, AnUnreachableServerIsSaidAndTryAgainReadsOnceItIsThere) {
    ASSERT_FALSE(server_testing::TodaysDaily().empty());
    const int port = FreePort();
    services::LeaderboardServer() = Url(port);
    const services::OnlinePlayer me = ChooseName("Ann");
    Flow()->ShowLeaderboardUI();
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    EXPECT_EQ(Screen()->CurrentState(), Board::State::Unreachable);
    EXPECT_TRUE(Screen()->retryButton->ActiveSelf());
    EXPECT_EQ(ShownRows(), 0);

    ServerProcess server({"--db", "sqlite:" + data_.File("boards.db"), "--port", std::to_string(port)});
    ASSERT_TRUE(server.Started());
    Submit(server, {me.id, me.secret, me.name}, server_testing::TodaysDaily());
    TapWidget(Screen()->retryButton);
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    ASSERT_EQ(Screen()->CurrentState(), Board::State::Shown);
    ASSERT_EQ(ShownRows(), 1);
    EXPECT_EQ(Screen()->rows[0].face->color, Screen()->ownFace) << "the player's own row in the top ten is lit";
    EXPECT_FALSE(Screen()->retryButton->ActiveSelf());

    // The server goes away while the board is open: TODAY read again says so.
    server.Stop(SIGTERM);
    TapWidget(Screen()->todayTab);
    ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
    EXPECT_EQ(Screen()->CurrentState(), Board::State::Unreachable);
}

TEST_F(LeaderboardScreenTest, WatchPlaysARowsGameFromTheServersFile) {
    ServerProcess server({"--db", "sqlite:" + data_.File("boards.db")});
    ShowBoardWithBeasRoundOfToday(server);
    if (HasFatalFailure()) return;

    TapWidget(Screen()->rows[0].watch);
    EXPECT_TRUE(Screen()->Fetching());
    ASSERT_TRUE(FramesUntil([&] { return replay::Watch::Active(); }));
    const replay::Replay sent = server_testing::Decoded(server_testing::TodaysDaily());
    EXPECT_EQ(replay::Watch::Watched()->seed, sent.seed);
    EXPECT_EQ(replay::Watch::Watched()->shots.size(), sent.shots.size());
    // The scene is built again on the game, which plays past the start screen.
    ASSERT_TRUE(FramesUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Playing; }));
}

TEST_F(LeaderboardScreenTest, RacePlaysARowsCourseAgainstItsGameAsTheGhost) {
    ServerProcess server({"--db", "sqlite:" + data_.File("boards.db")});
    ShowBoardWithBeasRoundOfToday(server);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Screen()->rows[0].race->ActiveInHierarchy());

    TapWidget(Screen()->rows[0].race);
    EXPECT_TRUE(Screen()->Fetching());
    // The scene is built again on the rival's course: a game in play, not a watch, with the ghost.
    ASSERT_TRUE(FramesUntil([&] { return GM() && GM()->GetGameState() == game::GameState::Playing; }));
    EXPECT_FALSE(replay::Watch::Active());
    const replay::Replay sent = server_testing::Decoded(server_testing::TodaysDaily());
    EXPECT_EQ(GameRound()->Seed(), sent.seed);
    auto* ghostBall = E().FindObjectOfType<ghost::GhostBall>();
    ASSERT_NE(ghostBall, nullptr);
    EXPECT_TRUE(ghostBall->Racing());
}

}  // namespace
