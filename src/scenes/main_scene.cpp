#include "scenes/main_scene.h"

#include <optional>
#include <utility>

#include "daily/daily_course.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/system/engine.h"
#include "game/layers.h"
#include "game/round.h"
#include "replay/game_archive.h"
#include "scenes/scene_object.h"
#include "scenes/character_scene.h"
#include "scenes/main_screens.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_parts.h"
#include "ui/language_choice.h"
#include "ui/text_size_choice.h"
#include "ui/scene_names.h"

namespace scenes {

namespace {

// Every game stands on a seed of its own, so that any game of a run can be played again from
// its replay: the first on the run's seed, the day's course on the day's, a watched game on its
// recorded one (set by the watch before the reload), and every later game on one drawn from the
// game before it.
void SeedTheGame() {
    const std::optional<std::uint64_t> next = std::exchange(game::Round::nextSeed, std::nullopt);
    if (const std::optional<daily::DailyCourse>& day = daily::ChosenCourse()) engine::Random::Seed(day->seed);
    else if (next) engine::Random::Seed(*next);
    else if (engine::Engine::Get().ScenesLoaded() > 1) engine::Random::Seed(engine::Random::Next());
}

}  // namespace

// The parts one after the other: objects update in the order they are made, and the course
// draws its randomness in that order too.
void BuildMainScene() {
    engine::Layers::Define(game::kGroundLayer);
    engine::Layers::Define(game::kPlayerLayer);
    SceneAssets& assets = Assets();
    SeedTheGame();

    BuildServices();
    Create("GameArchive")->AddComponent<replay::GameArchive>();  // every game kept as it ends
    BuildSoundManager();

    // The screen flow starts before the game controller: a restarted game switches to playing
    // in the controller's start-up, and the in-game screen must follow the start screen.
    ScreenParts screens = BuildScreens();
    game::GameManager* gm = BuildGameController();
    LinkScreensToGame(screens, *gm);

    // The camera comes before the terrain: it measures the view that sizes every segment.
    CameraParts camera = BuildCamera(*gm);
    ControllerLinks links;
    EnvironmentParts environment = BuildEnvironment(*camera.object, assets);
    links.fallingEffect = environment.fallingEffect;
    links.course = BuildCourse(*gm, *camera.follow, assets);
    links.ball = BuildBall(assets);
    BuildCourseLook(assets, links.ball, environment);
    BuildCourseCoins(assets);
    links.arrows = BuildAimArrows(assets);
    BuildPlayCallouts(links.ball.controller);
    TuneGameController(*gm, links);
}

// Every build of a scene's screens speaks the language and draws at the text size chosen at that
// moment.
void RegisterScenes() {
    engine::Engine::Get().RegisterScene(ui::kMainScene, [] {
        ui::LanguageChoice::Apply();
        ui::TextSizeChoice::Apply();
        BuildMainScene();
    });
    engine::Engine::Get().RegisterScene(ui::kCharacterScene, [] {
        ui::LanguageChoice::Apply();
        ui::TextSizeChoice::Apply();
        BuildCharacterScene();
    });
}

}  // namespace scenes
