#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "environment/background_generator.h"
#include "environment/background_scroller_controller.h"
#include "environment/course_coins.h"
#include "environment/sky_backdrop.h"
#include "scenes/palette.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"
#include "services/reduced_motion.h"

namespace scenes {

using environment::BackGroundScrollerController;

namespace {

// Where the backdrop's hills stand: a little below the middle of the view, behind the course.
constexpr float kBackdropBelowCamera = 5.5f;

// Three tiles side by side from the first hole on, recycled as the camera travels; they keep
// to the camera's height.
void BuildBackdropTiles(EnvironmentParts& parts) {
    engine::GameObject* holder = Create("Backdrop");
    holder->AddComponent<environment::CameraHeightFollower>()->offset = -kBackdropBelowCamera;
    auto* scroller = holder->AddComponent<BackGroundScrollerController>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* tile = Create("BackgroundTile", "", &holder->transform);
        tile->transform.localPosition = {static_cast<float>(i) * BackGroundScrollerController::Range, 0, 40};
        auto* band = Create("Band", "", &tile->transform)->AddComponent<engine::SpriteRenderer>();
        band->sprite = &Assets().tileBand;
        band->sortingOrder = -91;
        band->inBackdrop = true;  // drawn with the sky into its texture, again only when they move
        auto* picture = Create("Picture", "", &tile->transform)->AddComponent<engine::SpriteRenderer>();
        picture->sortingOrder = -90;
        picture->inBackdrop = true;
        parts.tileBands[i] = band;
        parts.tilePictures[i] = picture;
        scroller->backGround.push_back(tile);
    }
}

}  // namespace

// The sky travels with the camera, drawn behind everything else. The falling effect hangs just
// above the view and drifts down across it; the wind pushes it sideways.
EnvironmentParts BuildEnvironment(engine::GameObject& cameraObject, SceneAssets& assets) {
    EnvironmentParts parts;
    auto* sky = cameraObject.AddComponent<environment::SkyBackdrop>();
    sky->sortingOrder = -100;
    sky->skybox = &assets.skyMaterial;
    BuildBackdropTiles(parts);

    engine::GameObject* falling = Create("FallingEffect", "", &cameraObject.transform);
    falling->transform.localPosition = {0, 27, 0};
    auto* particles = falling->AddComponent<engine::ParticleSystem>();
    particles->sortingOrder = 20;
    particles->boxSize = {32, 2};
    particles->startLifetime = 3.5f;
    // Fewer flakes and dust for less motion (from the next round when switched in play).
    particles->emissionRate = 14 * (services::ReducedMotion::IsOn() ? services::ReducedMotion::kParticleShare : 1.0f);
    particles->startSize = 0.12f;
    particles->startColor = palette::kFalling;
    particles->velocityOverLifetime.x = engine::MinMaxCurve::Constant(0);
    parts.fallingEffect = particles;
    return parts;
}

// Desert at 0, snow at 1, as the level choice asks for them.
void BuildCourseLook(SceneAssets& assets, const BallParts& ball, const EnvironmentParts& environment) {
    namespace d = palette::desert;
    namespace s = palette::snow;
    auto* look = Create("BackgroundGenerator")->AddComponent<environment::BackgroundGenerator>();
    look->emptyBackground0 = environment.tilePictures[0];
    look->emptyBackground1 = environment.tilePictures[1];
    look->emptyBackground2 = environment.tilePictures[2];
    look->bottomBackGround0 = environment.tileBands[0];
    look->bottomBackGround1 = environment.tileBands[1];
    look->bottomBackGround2 = environment.tileBands[2];
    look->ground = &assets.groundMaterial;
    look->edge = &assets.edgeMaterial;
    look->skybox = &assets.skyMaterial;
    // A chosen character keeps its own colours on the ball and its trail.
    if (!BallWearsCharacterLook()) {
        look->player = ball.picture;
        look->trailRender = ball.trail;
    }
    look->fallingEffect = environment.fallingEffect;
    look->backgr = {
        {"Desert", &assets.dunes, d::kBand, d::kGround, d::kDust, d::kSkyTop, d::kSkyHorizon, d::kBall, d::kTrail,
         d::kEdge},
        {"Snow", &assets.snowyRidges, s::kBand, s::kGround, s::kFlakes, s::kSkyTop, s::kSkyHorizon, s::kBall, s::kTrail,
         s::kEdge},
    };
}

void BuildCourseCoins(SceneAssets& assets) {
    auto* coins = Create("CourseCoins")->AddComponent<environment::CourseCoins>();
    coins->coinPicture = &assets.coin;
    coins->coinRadius = kCoinRadius;
    coins->ballRadius = kBallRadius;
}

}  // namespace scenes
