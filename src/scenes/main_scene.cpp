#include "scenes/main_scene.h"

#include "camera/camera_follow.h"
#include "course/ground_manager.h"
#include "course/plane_gen.h"
#include "course/plane_gen3.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/system/engine.h"
#include "engine/render/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "environment/sky_backdrop.h"
#include "environment/surface_edge.h"
#include "game/ball_spin.h"
#include "game/game_manager.h"
#include "game/layers.h"
#include "game/player_controller.h"
#include "progression/achievement_unlocker.h"
#include "progression/score_manager.h"
#include "progression/score_reporter.h"
#include "services/game_services.h"
#include "services/service_host.h"
#include "ui/app_info.h"
#include "scenes/main_screens.h"
#include "scenes/palette.h"
#include "scenes/sounds.h"
#include "sound/sound_manager.h"

namespace scenes {

using engine::Engine;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kBallRadius = 0.3f;

// Scene content that outlives one load of the scene: materials and pictures.
struct SceneAssets {
    engine::Material groundMaterial{"Ground", {{"_Color", palette::kGround}}};
    engine::PhysicsMaterial2D ballMaterial{0.03f, 0.2f};
    engine::PhysicsMaterial2D groundGrip{0.6f, 0.0f};
    engine::Sprite ball, arrowBody, arrowHead, flag;

    SceneAssets() {
        ball.AddDisc({0, 0}, kBallRadius, palette::kBall, palette::kBallShade);
        ball.AddDisc({0.12f, 0.05f}, 0.05f, palette::kBallShade, palette::kBallShade, 10);  // a dimple to see it roll
        // The arrow points where the ball will fly: away from the drag.
        arrowBody.AddRect({-1, -0.09f}, {0, 0.09f}, engine::Color{});
        arrowHead.AddTriangle({0.05f, 0.32f}, {0.05f, -0.32f}, {-0.55f, 0}, engine::Color{});
        flag.AddRect({-0.04f, 0}, {0.04f, 4.2f}, palette::kFlagPole);
        flag.AddTriangle({0.04f, 4.2f}, {0.04f, 3.2f}, {1.3f, 3.7f}, palette::kFlag);
        flag.AddRect({-0.5f, -0.05f}, {0.5f, 0.05f}, palette::kCup);
    }
};

SceneAssets& Assets() {
    static SceneAssets assets;
    return assets;
}

GameObject* Create(const char* name, const char* tag = "", engine::Transform* parent = nullptr) {
    GameObject* o = Engine::Get().CreateObject(name, parent);
    o->tag = tag;
    return o;
}

sound::Sound NamedSound(const engine::AudioClip& clip) { return sound::Sound{&clip, 0}; }

// The single instances; a reloaded scene brings copies that remove themselves.
void BuildServices() {
    GameObject* scoreObject = Create("ScoreManager");
    scoreObject->AddComponent<progression::ScoreManager>();

    GameObject* info = Create("AppInfo");
    auto* app = info->AddComponent<ui::AppInfo>();
    app->APP_NAME = "Endless Fairway";
    app->SUPPORT_EMAIL = "support@endless-fairway.example";
    app->BUNDLE_ID = "com.endlessfairway.game";
    app->APPSTORE_ID = "0000000000";
    app->FACEBOOK_ID = "endlessfairway";
    app->TWITTER_NAME = "endlessfairway";

    // The phone's services come first, so their screens take the pointer before anything else.
    services::ServiceHost::Install();
    Create("ScoreReporter")->AddComponent<progression::ScoreReporter>();
    auto* unlocker = Create("AchievementUnlocker")->AddComponent<progression::AchievementUnlocker>();
    unlocker->achievements = {{"first_hole", 1}, {"five_holes", 5}, {"ten_holes", 10}, {"twenty_five_holes", 25},
                              {"fifty_holes", 50}, {"hundred_holes", 100}};
    services::GameServices::SetAchievementCatalogue({
        {"first_hole", "First Hole", "Sink your first hole"},
        {"five_holes", "Warming Up", "Sink 5 holes in one game"},
        {"ten_holes", "On Course", "Sink 10 holes in one game"},
        {"twenty_five_holes", "Fairway Regular", "Sink 25 holes in one game"},
        {"fifty_holes", "Hill Master", "Sink 50 holes in one game"},
        {"hundred_holes", "Endless", "Sink 100 holes in one game"},
    });
    // The local player signs in once, when the game first starts.
    if (!services::GameServices::IsInitialized()) services::GameServices::Initialize();

    GameObject* soundObject = Create("SoundManager");
    auto* sound = soundObject->AddComponent<sound::SoundManager>();
    auto* music = Create("Music", "", &soundObject->transform)->AddComponent<engine::AudioSource>();
    auto* sfx = Create("Effects", "", &soundObject->transform)->AddComponent<engine::AudioSource>();
    auto* special = Create("SpecialEffects", "", &soundObject->transform)->AddComponent<engine::AudioSource>();
    music->channel.SetVolume(0.45f);
    sfx->channel.SetVolume(0.9f);
    special->channel.SetVolume(1.0f);
    sound->bgmSource = &music->channel;
    sound->sfxSource = &sfx->channel;
    sound->specialSfxSource = &special->channel;
    const GameSounds& clips = GetGameSounds();
    sound->background = NamedSound(clips.background);
    sound->button = NamedSound(clips.button);
    sound->coin = NamedSound(clips.coin);
    sound->gameOver = NamedSound(clips.gameOver);
    sound->tick = NamedSound(clips.tick);
    sound->rewarded = NamedSound(clips.rewarded);
    sound->unlock = NamedSound(clips.unlock);
    sound->hit = NamedSound(clips.hit);
    sound->win = NamedSound(clips.win);
}

GameObject* BuildGround(const char* name, const char* tag, Vec3 position) {
    GameObject* o = Create(name, tag);
    o->layer = game::kGroundLayer.index;
    o->transform.localPosition = position;
    auto* edge = o->AddComponent<environment::SurfaceEdge>();
    edge->color = palette::kGrassEdge;
    edge->sortingOrder = 1;
    return o;
}

}  // namespace

void BuildMainScene() {
    engine::Layers::Define(game::kGroundLayer);
    engine::Layers::Define(game::kPlayerLayer);
    SceneAssets& assets = Assets();

    BuildServices();

    // The screen flow starts before the game controller: a restarted game switches to playing
    // in the controller's start-up, and the in-game screen must follow the start screen.
    ScreenParts screens = BuildScreens();
    GameObject* controller = Create("GameManager");
    auto* gm = controller->AddComponent<game::GameManager>();
    gm->pauseBtn = screens.pauseBtn;
    gm->pauseMenu = screens.pauseMenu;

    // The camera comes before the terrain: it measures the view that sizes every segment.
    GameObject* cameraObject = Create("Main Camera", "MainCamera");
    auto* cam = cameraObject->AddComponent<engine::Camera>();
    cam->orthographicSize = 25;
    auto* follow = cameraObject->AddComponent<camera::CameraFollow>();
    auto* sky = cameraObject->AddComponent<environment::SkyBackdrop>();
    sky->sortingOrder = -100;

    GameObject* falling = Create("FallingEffect", "", &cameraObject->transform);
    falling->transform.localPosition = {0, 27, 0};
    auto* particles = falling->AddComponent<engine::ParticleSystem>();
    particles->sortingOrder = 20;
    particles->boxSize = {32, 2};
    particles->startLifetime = 3.5f;
    particles->emissionRate = 14;
    particles->startSize = 0.12f;
    particles->startColor = palette::kFalling;
    particles->velocityOverLifetime.x = engine::MinMaxCurve::Constant(0);

    GameObject* groundGenerator = Create("GroundGenerator", "GroundGenerator");
    auto* groundManager = groundGenerator->AddComponent<course::GroundManager>();
    follow->groundManager = groundManager;

    GameObject* ground2 = BuildGround("Ground2", "Ground2", {0, 0, 5});
    auto* gen2 = ground2->AddComponent<course::PlaneGen2>();
    gen2->colliderMaterial = &assets.groundGrip;
    // The first generator's start segment is never played; it waits out of sight.
    GameObject* ground1 = BuildGround("Ground1", "Ground1", {-1000, 0, 5});
    auto* gen1 = ground1->AddComponent<course::PlaneGen1>();
    gen1->colliderMaterial = &assets.groundGrip;
    GameObject* ground3 = BuildGround("Ground3", "Ground3", {-2000, 0, 10});
    auto* gen3 = ground3->AddComponent<course::PlaneGen3>();
    gen3->colliderMaterial = &assets.groundGrip;
    groundManager->groundHolder1 = ground1;
    groundManager->groundHolder2 = ground2;

    GameObject* flag = Create("HoleCheckPoint");
    flag->transform.localPosition = {0, 0, 5};
    auto* flagSprite = flag->AddComponent<engine::SpriteRenderer>();
    flagSprite->sprite = &assets.flag;
    flagSprite->sortingOrder = 2;

    // The ball.
    GameObject* ball = Create("Ball", "Player");
    ball->layer = game::kPlayerLayer.index;
    ball->transform.localPosition = {0, 5000, 5};
    auto* body = ball->AddComponent<engine::Rigidbody2D>();
    body->mass = 3;
    body->linearDamping = 0.15f;
    body->angularDamping = 2.5f;
    body->syncRotation = false;
    auto* circle = ball->AddComponent<engine::CircleCollider2D>();
    circle->radius = kBallRadius;
    circle->SetMaterial(&assets.ballMaterial);
    auto* trail = ball->AddComponent<engine::TrailRenderer>();
    trail->time = 0.45f;
    trail->startWidth = kBallRadius * 1.4f;
    trail->startColor = {1, 1, 1, 0.55f};
    trail->endColor = {1, 1, 1, 0};
    trail->sortingOrder = 9;
    auto* pc = ball->AddComponent<game::PlayerController>();
    GameObject* ballPicture = Create("Visual", "", &ball->transform);
    auto* ballSprite = ballPicture->AddComponent<engine::SpriteRenderer>();
    ballSprite->sprite = &assets.ball;
    ballSprite->sortingOrder = 10;
    ballPicture->AddComponent<game::BallSpin>()->body = body;
    GameObject* checkGround = Create("CheckGround", "", &ball->transform);
    checkGround->transform.localPosition = {0, -kBallRadius, 0};

    // The drag arrow turns with the drag; its body stretches with the drag's length.
    GameObject* dragArrow = Create("DragArrow");
    GameObject* arrowBody = Create("Body", "", &dragArrow->transform);
    auto* bodySprite = arrowBody->AddComponent<engine::SpriteRenderer>();
    bodySprite->sprite = &assets.arrowBody;
    bodySprite->sortingOrder = 11;
    arrowBody->transform.localPosition = {-kBallRadius * 1.3f, 0, 0};
    GameObject* arrowHead = Create("Head", "", &dragArrow->transform);
    auto* headSprite = arrowHead->AddComponent<engine::SpriteRenderer>();
    headSprite->sprite = &assets.arrowHead;
    headSprite->sortingOrder = 11;
    GameObject* targetArrow = Create("TargetArrow", "", &arrowBody->transform);
    targetArrow->transform.localPosition = {-1, 0, 0};
    // The shot flies from the ball towards this marker, which sits behind the drag.
    GameObject* inviArrow = Create("InviArrow");
    GameObject* targetInArrow = Create("TargetInArrow", "", &inviArrow->transform);
    targetInArrow->transform.localPosition = {-1, 0, 0};


    // Tuning for this course.
    // The first tee stays shorter than a grid step of this view, so the surface never folds back.
    gm->startPointSize = 3;
    gm->minWindForce = 1.0f;
    gm->maxWindForce = 4.0f;
    gm->spriteMaterial = &assets.groundMaterial;
    gm->holeCheckPoint = flag;
    gm->checkPointBelow = 0;
    gm->canShootColor = palette::kArrowReady;
    gm->cannotShootColor = palette::kArrowBlocked;
    gm->dragArrow = dragArrow;
    gm->targetArrow = targetArrow;
    gm->inviArrow = inviArrow;
    gm->targetInArrow = targetInArrow;
    gm->checkGround = &checkGround->transform;
    gm->groundLayer = game::kGroundLayer.Mask();
    gm->playerController = pc;
    gm->fallingEffect = particles;
}

void RegisterScenes() { Engine::Get().RegisterScene("Main", BuildMainScene); }

}  // namespace scenes
