#include "scenes/main_scene.h"

#include "engine/physics/physics.h"
#include "engine/system/engine.h"
#include "game/layers.h"
#include "scenes/character_scene.h"
#include "scenes/main_screens.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_parts.h"
#include "ui/scene_names.h"

namespace scenes {

// The parts one after the other: objects update in the order they are made, and the course
// draws its randomness in that order too.
void BuildMainScene() {
    engine::Layers::Define(game::kGroundLayer);
    engine::Layers::Define(game::kPlayerLayer);
    SceneAssets& assets = Assets();

    BuildServices();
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

void RegisterScenes() {
    engine::Engine::Get().RegisterScene(ui::kMainScene, BuildMainScene);
    engine::Engine::Get().RegisterScene(ui::kCharacterScene, BuildCharacterScene);
}

}  // namespace scenes
