// The game-over screen sums up the game just played (holes, strokes, holes in one, the longest
// shot) from a real game shot through the pointer, lays its parts out apart, and offers HOME
// beside RESTART.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_displayer.h"
#include "engine/ui/text.h"
#include "ui/game_summary.h"
#include "ui/played_game_fixture.h"

namespace {

using engine::Vec3;

class GameSummaryTest : public PlayedGameTest {
protected:
    ui::GameSummary* Summary() { return ui::GameSummary::Instance(); }
    std::string Shown(engine::ui::Text* figure) {
        EXPECT_TRUE(figure->gameObject()->ActiveInHierarchy());
        return figure->GetText();
    }
};

// Three holes: a putt, then the ball put in the cup (one shot); a shot with the ball put in the
// cup while it flies (one shot, and the longest, measured to where it lay in the cup); two putts
// and the ball put in (two shots). Then putts until the strokes run out, the continue declined.
TEST_F(GameSummaryTest, TheGameOverScreenSumsUpTheGameJustPlayed) {
    StartPlaying();
    std::vector<float> lengths;
    lengths.push_back(Putt());
    Sink();

    Vec3 struck = Shoot({-18, -8});
    Frames(2);
    float intoTheCup = engine::Distance(struck, Sink());
    ASSERT_GT(intoTheCup, lengths[0] + 0.5f) << "the sunk shot must be the longest to show that it counts";
    lengths.push_back(intoTheCup);

    lengths.push_back(Putt());
    lengths.push_back(Putt());
    Sink();

    GameRound()->TakeContinueOffer();  // a game without the offer
    while (GameRound()->Strokes() > 0 && !HasFatalFailure()) lengths.push_back(Putt());
    WaitForGameOverScreen();

    ui::UIManager* f = Flow();
    EXPECT_EQ(Shown(f->gameOver.summaryHoles), "3");
    EXPECT_EQ(Shown(f->gameOver.summaryStrokes), "14") << "the five of the start and three for each hole, all spent";
    EXPECT_EQ(Shown(f->gameOver.summaryHolesInOne), "2");
    std::string longest = Shown(f->gameOver.summaryLongest);
    ASSERT_GE(longest.size(), 5u);
    EXPECT_EQ(longest.substr(longest.size() - 2), " m");
    EXPECT_EQ(longest[longest.size() - 4], '.') << "one decimal: " << longest;
    float metres = std::strtof(longest.c_str(), nullptr);
    EXPECT_NEAR(metres, *std::max_element(lengths.begin(), lengths.end()), 0.05f + 0.02f) << longest;
}

// The figures belong to the game in progress: the game RESTART starts counts from nothing.
TEST_F(GameSummaryTest, ARestartedGameCountsAfresh) {
    struct Figures {
        const char *holes, *strokes, *holesInOne;
        bool noShotMeasured;
    };
    StartPlaying();
    Putt();
    Sink();
    for (Figures want : {Figures{"1", "1", "1", false}, Figures{"0", "0", "0", true}}) {
        GameRound()->TakeContinueOffer();
        GM()->GameOver();
        WaitForGameOverScreen();
        ui::UIManager* f = Flow();
        EXPECT_EQ(Shown(f->gameOver.summaryHoles), want.holes);
        EXPECT_EQ(Shown(f->gameOver.summaryStrokes), want.strokes);
        EXPECT_EQ(Shown(f->gameOver.summaryHolesInOne), want.holesInOne);
        EXPECT_EQ(Shown(f->gameOver.summaryLongest) == "0.0 m", want.noShotMeasured);
        E().RunSeconds(0.7f);  // RESTART takes taps a moment after it shows
        TapWidget(f->gameOver.restartBtn);
        ASSERT_TRUE(RunFor([&] { return GM() && GM()->GetGameState() == game::GameState::Playing; }, 2));
        Frames(1);
    }
}

// Nothing on the game-over screen lies on anything else, the badge included; RESTART and HOME
// stand side by side at one height, both clear of where CONTINUE stood a moment before.
TEST_F(GameSummaryTest, TheGameOverScreenKeepsItsPartsApart) {
    StartPlaying();
    GameRound()->AddScore(1);  // a new best: the badge shows
    GameRound()->TakeContinueOffer();
    GM()->GameOver();
    WaitForGameOverScreen();
    ui::UIManager* f = Flow();
    engine::Transform& summary = f->gameOver.summary->transform;
    std::vector<std::pair<const char*, engine::GameObject*>> parts{
        // The header row holds the score in its middle: its best-score pill is what shows of it.
        {"best score", f->hud.header->transform.Find("BestPill")->gameObject()},
        {"score", f->hud.score->gameObject()},
        {"GAME OVER", f->gameOver.gameOverText},
        {"NEW BEST!", f->gameOver.newBestScore},
        {"holes", summary.Find("Holes")->gameObject()},
        {"strokes", summary.Find("Strokes")->gameObject()},
        {"holes in one", summary.Find("HolesInOne")->gameObject()},
        {"longest", summary.Find("Longest")->gameObject()},
        {"RESTART", f->gameOver.restartBtn},
        {"HOME", f->gameOver.homeBtn},
        {"menu row", f->menuButtons},
    };
    auto bounds = [](engine::GameObject* o) { return o->GetComponent<engine::ui::UIRect>()->ScreenBounds(); };
    auto overlap = [](auto a, auto b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (auto& [name, part] : parts) {
        ASSERT_TRUE(part->ActiveInHierarchy()) << name;
        auto r = bounds(part);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= E().ScreenWidth() && r.y + r.h <= E().ScreenHeight())
            << name << " lies inside the view";
    }
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(bounds(parts[i].second), bounds(parts[j].second)))
                << parts[i].first << " and " << parts[j].first;

    auto restart = bounds(f->gameOver.restartBtn), home = bounds(f->gameOver.homeBtn);
    EXPECT_FLOAT_EQ(home.h, restart.h);
    EXPECT_FLOAT_EQ(home.Center().y, restart.Center().y) << "side by side";
    EXPECT_GT(home.x, restart.x + restart.w) << "HOME to the right of RESTART";
    EXPECT_FALSE(overlap(home, bounds(ads::AdDisplayer::Instance()->rewardBtn)));
}

// HOME waits a moment after it shows, like RESTART; then it leaves for the start screen, and the
// next game counts from nothing.
TEST_F(GameSummaryTest, HomeLeadsBackToTheStartScreen) {
    StartPlaying();
    Putt();
    GameRound()->TakeContinueOffer();
    GM()->GameOver();
    WaitForGameOverScreen();
    TapWidget(Flow()->gameOver.homeBtn);
    E().RunSeconds(0.3f);
    EXPECT_EQ(GM()->GetGameState(), game::GameState::GameOver) << "HOME takes no tap the moment it shows";
    ASSERT_TRUE(Flow()->gameOver.homeBtn->ActiveSelf());

    E().RunSeconds(0.5f);
    TapWidget(Flow()->gameOver.homeBtn);
    ASSERT_TRUE(RunFor([&] { return GM() && GM()->GetGameState() == game::GameState::Prepare; }, 1));
    Frames(1);
    ui::UIManager* f = Flow();
    EXPECT_TRUE(f->start.playBtn->ActiveSelf());
    EXPECT_TRUE(f->start.title->ActiveSelf());
    for (engine::GameObject* gone : {f->gameOver.homeBtn, f->gameOver.restartBtn, f->gameOver.summary, f->gameOver.gameOverText})
        EXPECT_FALSE(gone->ActiveSelf()) << gone->name;
    StartPlaying();
    EXPECT_EQ(Summary()->Strokes(), 0);
    EXPECT_EQ(Summary()->LongestShot(), 0);
}

}  // namespace
