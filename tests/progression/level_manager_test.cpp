// Worlds and levels: the level table with its goals, the unlocking, the look that follows the
// stored level, the panels' handlers, and the level buttons with their locks.
#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/store/preferences.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "course/plane_gen.h"
#include "course/segment_outline.h"
#include "progression/course_theme.h"
#include "progression/my_level_manager.h"
#include "services/game_services.h"
#include "scenes/main_scene_fixture.h"
#include "support/sqlite_queries.h"
#include "sound/sound_manager.h"
#include "ui/level_button.h"
#include "ui/mission_complete_panel.h"

namespace {

using game::GameState;
using progression::MyLevelManager;

// The course's look as the level choice sees it, counting what it is asked for.
class FakeTheme : public engine::Component, public progression::CourseTheme {
public:
    void WearDesert() override { ++desert; }
    void WearSnow() override { ++snow; }
    int desert = 0, snow = 0;
};

class LevelTest : public MainSceneTest {
protected:
    MyLevelManager* Levels() { return E().FindObjectOfType<MyLevelManager>(); }
    engine::PreferenceStore& Prefs() { return E().Preferences(); }
    int Stored(const char* key) { return Prefs().GetInt(key, -1); }
    bool Shown(engine::GameObject* o) { return o && o->ActiveSelf(); }
    // A new run of the game over the same save.
    void Relaunch() { StartEngine(kSeed, data_.Path()); }
    // A first run on a device of its own, for one case of a table.
    void FreshInstall() {
        engine_.reset();
        saves_.push_back(std::make_unique<testing_support::TempDir>());
        StartEngine(kSeed, saves_.back()->Path());
    }
    void TearDown() override {
        MainSceneTest::TearDown();
        saves_.clear();
    }
    // Counts the starts of the game scene while it lives. A new scene is told by its start, not
    // by the address of its game controller or level manager, which the new one may well reuse.
    struct SceneStarts {
        int count = 0;
        SceneStarts() {
            game::GameManager::GameSceneStarted.Subscribe(this, [this](game::GameManager&) { ++count; });
        }
        ~SceneStarts() { game::GameManager::GameSceneStarted.Unsubscribe(this); }
    };
    // Waits for the scene to be loaded again and its game to be in play.
    void WaitForNewGame() {
        SceneStarts starts;
        ASSERT_TRUE(RunUntil([&] { return starts.count > 0 && GM() && GM()->GetGameState() == GameState::Playing; }, 60));
    }
    std::string StoredLevelValues() {
        return testing_support::QueryText(
            Prefs().Database(),
            "SELECT (SELECT quote(value) FROM prefs WHERE key = 'SelectedLevel') || ' ' ||"
            " (SELECT quote(value) FROM prefs WHERE key = 'UnlockedLevel')");
    }
    std::vector<std::unique_ptr<testing_support::TempDir>> saves_;
    // A course look that outlives scene loads, then a reload so that the scene starts with it.
    FakeTheme* SceneWithTheme() {
        engine::GameObject* o = E().CreateObject("Theme");
        E().DontDestroyOnLoad(o);
        auto* theme = o->AddComponent<FakeTheme>();
        E().ReloadScene();
        Frames(1);
        return theme;
    }
    std::vector<bool> LocksShown() {
        std::vector<bool> shown;
        for (int level = 1; level <= progression::kLevelCount; ++level)
            shown.push_back(LevelButton(level)->GetComponent<ui::LevelButton>()->Locked());
        return shown;
    }
    engine::GameObject* LevelButton(int level) { return Flow()->levels.LevelRow(level); }
    // The worlds panel from the start screen's LEVELS button, then the world's panel.
    void OpenWorld(int world) {
        TapWidget(E().FindObjectOfType<ui::UIManager>()->start.levelsbtn);
        ASSERT_TRUE(Shown(Flow()->levels.worlds));
        TapWidget(Flow()->levels.worlds->transform.Find("Sheet")->Find(world == 1 ? "World1Button" : "World2Button")->gameObject());
        ASSERT_TRUE(Shown(world == 1 ? Flow()->levels.world1 : Flow()->levels.world2));
    }
};

// The goal is met by equality with the score: level 6 completes at 2 holes, not at 1 or 6, and
// no level chosen in this scene means no goal at all.
TEST_F(LevelTest, EachLevelCompletesAtItsGoalAndOnlyThere) {
    const struct {
        int level;
        std::optional<int> completesAt;
        int levelComplicated;
    } cases[] = {{1, 1, 5}, {2, 2, 5}, {3, 3, 5}, {4, 4, 5}, {5, 5, 5}, {6, 2, 10}, {7, 3, 10},
                 {8, 4, 10}, {9, 5, 10}, {10, 6, 10}, {0, std::nullopt, 5}, {-3, std::nullopt, 5},
                 {11, std::nullopt, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        FreshInstall();
        Levels()->LevelSelection(c.level);
        EXPECT_EQ(Stored(MyLevelManager::SELECTED_LEVEL), c.level) << "stored unchanged";
        EXPECT_EQ(GM()->course.levelComplicated, c.levelComplicated);
        std::optional<int> shownAt;
        std::vector<game::RoundResult> results;
        game::Round::Ended.Subscribe(this, [&](const game::RoundResult& r) { results.push_back(r); });
        for (int hole = 1; hole <= 8 && !shownAt; ++hole) {
            GameRound()->AddScore(1);
            E().RunSeconds(ui::UIManager::kMissionCompleteDelay + 0.1f);  // the hole's celebration first
            if (Shown(Flow()->levels.missionComplete)) shownAt = hole;
        }
        game::Round::Ended.Unsubscribe(this);
        EXPECT_EQ(shownAt, c.completesAt);
        // The round's result follows the panel: a finished level at its goal's score.
        ASSERT_EQ(results.size(), c.completesAt ? 1u : 0u);
        if (c.completesAt) {
            EXPECT_EQ(results[0].ending, game::RoundResult::Ending::LevelFinished);
            EXPECT_EQ(results[0].score, *c.completesAt);
        }
    }
    // A scene in which no level was chosen: the stored level alone sets no goal.
    Prefs().SetInt(MyLevelManager::SELECTED_LEVEL, 1);
    Relaunch();
    EXPECT_EQ(Levels()->Choice().level, 0);
    EXPECT_EQ(GM()->course.levelComplicated, 10) << "the game controller's own value";
    GameRound()->AddScore(1);
    EXPECT_FALSE(Shown(Flow()->levels.missionComplete));
}

// The unlock step after every point: the selected level must be the next one after the open ones.
TEST_F(LevelTest, SinkingAHoleInTheHighestOpenLevelOpensTheNext) {
    const struct {
        const char* name;
        std::optional<int> unlocked;  // stored before; nothing: a fresh install
        int level;
        int afterFirst, afterSecond;
    } cases[] = {
        {"fresh install, level 1", std::nullopt, 1, 1, 1},
        {"3 open, level 2 replayed", 3, 2, 3, 3},
        {"3 open, level 4 is the next", 3, 4, 4, 4},
        {"level 10 beyond what is open", 3, 10, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshInstall();
        if (c.unlocked) Prefs().SetInt(MyLevelManager::UNLOCKED_LEVEL, *c.unlocked);
        Levels()->LevelSelection(c.level);
        GameRound()->AddScore(1);
        EXPECT_EQ(Stored(MyLevelManager::UNLOCKED_LEVEL), c.afterFirst);
        GameRound()->AddScore(1);
        EXPECT_EQ(Stored(MyLevelManager::UNLOCKED_LEVEL), c.afterSecond);
    }
    // Fresh install, one hole in level 1: the next start shows level 2 open and the rest locked.
    FreshInstall();
    EXPECT_EQ(LocksShown(), (std::vector<bool>{false, true, true, true, true, true, true, true, true, true}));
    Levels()->LevelSelection(1);
    GameRound()->AddScore(1);
    EXPECT_EQ(LocksShown()[1], true) << "the locks change with the next scene";
    StartEngine(kSeed, saves_.back()->Path());
    EXPECT_EQ(LocksShown(), (std::vector<bool>{false, false, true, true, true, true, true, true, true, true}));
}

// The look follows the stored level every frame, with no call from the choice itself.
TEST_F(LevelTest, TheCourseLookFollowsTheStoredLevel) {
    const struct {
        std::optional<int> stored;  // nothing: never chosen
        int desertPerFrame, snowPerFrame;
    } cases[] = {{std::nullopt, 0, 1}, {0, 0, 1}, {1, 1, 0}, {5, 1, 0}, {6, 0, 1}, {10, 0, 1}, {42, 0, 1}, {-1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-100));
        FreshInstall();
        if (c.stored) Prefs().SetInt(MyLevelManager::SELECTED_LEVEL, *c.stored);
        FakeTheme* theme = SceneWithTheme();
        const int atStart = c.stored.value_or(0) == 0 ? 1 : 0;  // the start-up's own snow
        EXPECT_EQ(theme->snow, atStart + c.snowPerFrame);
        Frames(10);
        EXPECT_EQ(theme->desert, 11 * c.desertPerFrame);
        EXPECT_EQ(theme->snow, atStart + 11 * c.snowPerFrame);
    }
    // Choosing level 3 turns the course to desert from the next frame, and its terrain gentle.
    StartEngine(kSeed);
    FakeTheme* theme = SceneWithTheme();
    Levels()->LevelSelection(3);
    EXPECT_EQ(theme->desert, 0);
    EXPECT_EQ(GM()->course.levelComplicated, 5);
    Frames(1);
    EXPECT_EQ(theme->desert, 1);
}

// A replay's course is the next scene's whatever level is stored, for that scene only, and a
// level chosen in it is played on its own course; a replay's level is open on any save.
TEST_F(LevelTest, AReplaysCourseIsTheNextScenesAndALevelChosenInItHasItsOwn) {
    Prefs().SetInt(MyLevelManager::SELECTED_LEVEL, 3);  // world 1: gentle hills, the desert
    MyLevelManager::nextCourse = progression::CourseShape{10, progression::Theme::Snow};
    FakeTheme* theme = SceneWithTheme();
    Frames(5);
    EXPECT_FALSE(MyLevelManager::nextCourse) << "taken by the scene";
    EXPECT_EQ(GM()->course.levelComplicated, 10);
    EXPECT_EQ(theme->desert, 0);
    EXPECT_EQ(Levels()->AppliedLook(), progression::Theme::Snow);
    Levels()->LevelSelection(2);
    EXPECT_EQ(GM()->course.levelComplicated, 5) << "the level's own";
    Frames(1);
    EXPECT_EQ(Levels()->AppliedLook(), progression::Theme::Desert);

    // The scene after it follows the stored level again.
    E().ReloadScene();
    Frames(2);
    EXPECT_EQ(GM()->course.levelComplicated, 5);
    EXPECT_EQ(Levels()->AppliedLook(), progression::Theme::Desert);

    FreshInstall();
    EXPECT_FALSE(MyLevelManager::IsLevelOpen(4));
    MyLevelManager::openForReplay = 4;
    EXPECT_TRUE(MyLevelManager::IsLevelOpen(4));
    EXPECT_FALSE(MyLevelManager::IsLevelOpen(5));
    MyLevelManager::openForReplay = 11;
    EXPECT_FALSE(MyLevelManager::IsLevelOpen(11)) << "no such level";
    MyLevelManager::openForReplay = 0;
}

// Stored levels the game did not write: digits read as their number; anything else is logged,
// read as none, and stays stored until the game writes the key by its own rules.
TEST_F(LevelTest, StoredLevelsAreReadAsNumbersOrLoggedAndKept) {
    const struct {
        const char* selected;  // SQL values
        const char* unlocked;
        int desertPerFrame;
        int openLevels;
        const char* logged;  // the key said to be unreadable, or nullptr
    } cases[] = {
        {"'3'", "'2'", 1, 3, nullptr},
        {"2.0", "1.0", 1, 2, nullptr},
        {"'desert'", "'2'", 0, 3, "\"SelectedLevel\""},
        {"3", "'all of them'", 1, 1, "\"UnlockedLevel\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + " " + c.unlocked);
        FreshInstall();
        testing_support::Exec(Prefs().Database(), (std::string("INSERT OR REPLACE INTO prefs VALUES ('SelectedLevel', ") +
                                                   c.selected + "), ('UnlockedLevel', " + c.unlocked + ")")
                                                      .c_str());
        StartEngine(kSeed, saves_.back()->Path());
        FakeTheme* theme = SceneWithTheme();
        const int desertBefore = theme->desert;
        Frames(5);
        EXPECT_EQ(theme->desert - desertBefore, 5 * c.desertPerFrame);
        std::vector<bool> locks = LocksShown();
        EXPECT_EQ(std::count(locks.begin(), locks.end(), false), c.openLevels);
        if (c.logged) {
            EXPECT_TRUE(E().LogContains(c.logged));
        }
        const std::string before = StoredLevelValues();
        Frames(5);
        EXPECT_EQ(StoredLevelValues(), before) << "left as it was";
    }
    // The game's own rules write over them: a chosen level, then a hole in the next level.
    Levels()->LevelSelection(1);
    GameRound()->AddScore(1);
    EXPECT_EQ(Stored(MyLevelManager::SELECTED_LEVEL), 1);
    EXPECT_EQ(Stored(MyLevelManager::UNLOCKED_LEVEL), 1);
}

// A stored count of open levels outside 0..9 reads as the nearest end: level 1 is always open,
// and the next unlock step neither overflows nor stays stuck below zero.
TEST_F(LevelTest, UnlockedLevelsOutsideTheTableReadAsItsNearestEnd) {
    const struct {
        int stored;
        int openLevels;
        int afterAHoleInLevel1;
    } cases[] = {{-1, 1, 1}, {INT_MIN, 1, 1}, {10, 10, 10}, {INT_MAX, 10, INT_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        FreshInstall();
        Prefs().SetInt(MyLevelManager::UNLOCKED_LEVEL, c.stored);
        E().ReloadScene();
        Frames(1);
        std::vector<bool> locks = LocksShown();
        EXPECT_EQ(std::count(locks.begin(), locks.end(), false), c.openLevels);
        EXPECT_FALSE(locks[0]) << "level 1 is locked";
        EXPECT_TRUE(MyLevelManager::IsLevelOpen(1));
        EXPECT_EQ(MyLevelManager::IsLevelOpen(10), c.openLevels == 10);
        // A game in level 1, and one in level 3 (open or not, as --level would try it).
        Levels()->LevelSelection(1);
        GameRound()->AddScore(1);
        EXPECT_EQ(Stored(MyLevelManager::UNLOCKED_LEVEL), c.afterAHoleInLevel1);
        Levels()->LevelSelection(3);
        GameRound()->AddScore(1);
        EXPECT_GE(Stored(MyLevelManager::UNLOCKED_LEVEL), c.afterAHoleInLevel1);
    }
}

// After a restart, HOME or PLAY the stored level gives the course its look, and its hills come
// from the same world: gentle under the desert, rugged in the snow.
TEST_F(LevelTest, AReloadedCourseHasTheHillsOfTheWorldItsLookComesFrom) {
    const struct {
        std::optional<int> stored;
        int levelComplicated;
    } cases[] = {{std::nullopt, 10}, {1, 5}, {5, 5}, {6, 10}, {10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-100));
        FreshInstall();
        if (c.stored) Prefs().SetInt(MyLevelManager::SELECTED_LEVEL, *c.stored);
        GM()->RestartGame(0.2f);
        WaitForNewGame();
        EXPECT_EQ(GM()->course.levelComplicated, c.levelComplicated);
        auto* ground = E().FindWithTag("Ground1")->GetComponent<course::PlaneGen>();
        EXPECT_EQ(ground->Vertices().size(), course::VertexCount(c.levelComplicated, GM()->course.complicatedOfHole))
            << "the terrain was built with other hills";
    }
}

TEST_F(LevelTest, WithoutACourseLookTheThemeIsSkippedAndSaidOnce) {
    while (auto* look = E().FindObjectOfType<progression::CourseTheme>())
        E().DestroyImmediate(dynamic_cast<engine::Component*>(look)->gameObject());
    ASSERT_EQ(E().FindObjectOfType<progression::CourseTheme>(), nullptr);
    Frames(30);
    int lines = 0;
    for (const std::string& line : E().LogLines()) lines += line.find("no BackgroundGenerator") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(LevelTest, BackGoesHomeOrToTheWorlds) {
    const struct {
        const char* action;
        void (ui::UIManager::*back)();
        bool worlds, world1, world2;  // shown after it, all three open before
    } cases[] = {{"home", &ui::UIManager::CloseWorlds, false, false, false},
                 {"worlds", &ui::UIManager::BackToWorlds, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        Flow()->OpenWorlds();
        Flow()->OpenWorld(1);
        Flow()->OpenWorld(2);
        (Flow()->*c.back)();
        EXPECT_EQ(Shown(Flow()->levels.worlds), c.worlds);
        EXPECT_EQ(Shown(Flow()->levels.world1), c.world1);
        EXPECT_EQ(Shown(Flow()->levels.world2), c.world2);
    }
    // The back key takes the same way back: from a world's levels to the worlds, then home.
    Flow()->CloseWorlds();  // LEVELS is tapped on the start screen, not through the worlds panel
    OpenWorld(2);
    E().GetInput().BackKey();
    Frames(1);
    EXPECT_TRUE(Shown(Flow()->levels.worlds));
    EXPECT_FALSE(Shown(Flow()->levels.world2));
    E().GetInput().BackKey();
    Frames(1);
    EXPECT_FALSE(Shown(Flow()->levels.worlds));
    // RestartScene reloads the scene, which begins at the start screen.
    SceneStarts starts;
    Levels()->RestartScene();
    ASSERT_TRUE(RunUntil([&] { return starts.count > 0; }, 60));
    EXPECT_EQ(GM()->GetGameState(), GameState::Prepare);
}

// A locked level refuses the tap with a shake and a tick; an open one is played at once, from
// its first hole, and the game hides the panels as it starts.
TEST_F(LevelTest, ALockedLevelRefusesTheTapAndAnOpenOneStartsAtOnce) {
    OpenWorld(1);
    auto* sounds = sound::SoundManager::Instance();
    engine::GameObject* locked = LevelButton(3);
    TapWidget(locked);
    EXPECT_EQ(locked->GetComponent<engine::ui::Animator>()->LastPlayedState(), ui::LevelButton::kShakeState);
    EXPECT_GT(sounds->tick.simultaneousPlayCount, 0);
    EXPECT_EQ(Stored(MyLevelManager::SELECTED_LEVEL), -1) << "nothing chosen";
    E().RunSeconds(0.5f);
    EXPECT_EQ(GM()->GetGameState(), GameState::Prepare);
    EXPECT_TRUE(Shown(Flow()->levels.world1));

    TapWidget(LevelButton(1));
    WaitForNewGame();
    EXPECT_EQ(Levels()->Choice().level, 1) << "chosen again in the reloaded scene";
    EXPECT_EQ(GM()->course.levelComplicated, 5);
    EXPECT_EQ(Stored(MyLevelManager::SELECTED_LEVEL), 1);
    for (auto* panel : {Flow()->levels.worlds, Flow()->levels.world1, Flow()->levels.world2}) EXPECT_FALSE(Shown(panel));
}

TEST_F(LevelTest, TheGameHidesTheLevelPanelsAsItStarts) {
    Flow()->OpenWorlds();
    Flow()->OpenWorld(1);
    GM()->StartGame();
    for (auto* panel : {Flow()->levels.worlds, Flow()->levels.world1, Flow()->levels.world2}) EXPECT_FALSE(Shown(panel));
}

// The mission-complete panel offers the next level once it is open, and home.
TEST_F(LevelTest, TheMissionCompletePanelOffersTheNextLevelAndHome) {
    OpenWorld(1);
    TapWidget(LevelButton(1));
    WaitForNewGame();
    GameRound()->AddScore(1);
    // The sunk hole's celebration finishes first: the panel waits for it.
    E().RunSeconds(ui::UIManager::kMissionCompleteDelay - 0.2f);
    EXPECT_FALSE(Shown(Flow()->levels.missionComplete)) << "not over the celebration";
    ASSERT_TRUE(RunUntil([&] { return Shown(Flow()->levels.missionComplete); }, 30));
    auto* panel = Flow()->levels.missionComplete->GetComponent<ui::MissionCompletePanel>();
    EXPECT_EQ(panel->caption->GetText(), "LEVEL 1: 1 HOLE SUNK");
    Frames(1);
    ASSERT_TRUE(Shown(panel->nextBtn)) << "level 2 opened with the same hole";
    TapWidget(panel->nextBtn);
    WaitForNewGame();
    EXPECT_EQ(Levels()->Choice().level, 2);
    EXPECT_EQ(GameRound()->Score(), 0);
    EXPECT_FALSE(Shown(Flow()->levels.missionComplete));
    // The finished level's score reached the leaderboard, though no game over came between.
    std::vector<std::int64_t> posted;
    for (const auto& s : services::GameServices::TopScores(services::GameServices::kDefaultLeaderboard))
        posted.push_back(s.value);
    EXPECT_EQ(posted, std::vector<std::int64_t>{1});

    // Level 10, the last: only home.
    Prefs().SetInt(MyLevelManager::UNLOCKED_LEVEL, 9);
    Levels()->LevelSelection(10);
    for (int hole = 0; hole < 6; ++hole) GameRound()->AddScore(1);
    E().RunSeconds(ui::UIManager::kMissionCompleteDelay + 0.1f);
    ASSERT_TRUE(Shown(Flow()->levels.missionComplete));
    Frames(2);
    panel = Flow()->levels.missionComplete->GetComponent<ui::MissionCompletePanel>();
    EXPECT_FALSE(Shown(panel->nextBtn));
    TapWidget(Flow()->levels.missionComplete->transform.Find("Sheet")->Find("Home")->gameObject());
    Frames(3);
    EXPECT_EQ(GM()->GetGameState(), GameState::Prepare);
}

}  // namespace
