#pragma once
// The parts of the Main scene, one builder each. BuildMainScene calls them in the order the
// objects must be made: the update order and the course's randomness follow that order.

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
class Transform;
}  // namespace engine
namespace camera {
class CameraFollow;
}
namespace game {
class GameManager;
class PlayerController;
}  // namespace game

namespace scenes {

struct SceneAssets;
struct ScreenParts;

// The single instances that outlive the scene: score keeping, the application's details, the
// phone's services with the achievements, and the sound.
void BuildServices();
void BuildSoundManager();

// The game controller, with the pause button and the pause menu of the screens.
game::GameManager* BuildGameController();

struct CameraParts {
    engine::GameObject* object = nullptr;  // the camera itself, hanging from the mount that glides
    camera::CameraFollow* follow = nullptr;
};
CameraParts BuildCamera(const game::GameManager& gm);

// The sky on the camera, the backdrop tiles behind the course and the falling effect in front
// of it.
struct EnvironmentParts {
    engine::ParticleSystem* fallingEffect = nullptr;
    engine::SpriteRenderer* tilePictures[3] = {};
    engine::SpriteRenderer* tileBands[3] = {};
};
EnvironmentParts BuildEnvironment(engine::GameObject& cameraObject, SceneAssets& assets);

// The ground manager, the three generators and the flag of the hole being played.
struct CourseParts {
    engine::GameObject* holeCheckPoint = nullptr;
};
CourseParts BuildCourse(game::GameManager& gm, camera::CameraFollow& follow, SceneAssets& assets);

struct BallParts {
    game::PlayerController* controller = nullptr;
    engine::SpriteRenderer* picture = nullptr;
    engine::TrailRenderer* trail = nullptr;
    engine::Transform* checkGround = nullptr;  // the ball's foot, where it tests for ground
};
BallParts BuildBall(SceneAssets& assets);
// The chosen character's picture on the ball and its colour on the trail.
void DressBallAsChosenCharacter(engine::GameObject& ball);
// True when the chosen character is one of the bought or free looks beyond the plain ball: the
// course's themes then leave the ball's picture and trail to it.
bool BallWearsCharacterLook();

struct AimArrows {
    engine::GameObject* dragArrow = nullptr;
};
AimArrows BuildAimArrows(const SceneAssets& assets);

// The colour themes over the sky, the tiles, the ground, the ball, its trail and the falling
// effect (the snow theme from the start).
void BuildCourseLook(SceneAssets& assets, const BallParts& ball, const EnvironmentParts& environment);

// The coins some holes carry, after the course: its first hole is built by then.
void BuildCourseCoins(SceneAssets& assets);

// The aim preview, the confetti from the cup and the callouts of play (OUT, the height of a
// ball above the view, the hole-in-one and the strokes a hole earns).
void BuildPlayCallouts(game::PlayerController* ball);

// What the game controller is told about this course: its tuning and the objects it drives.
struct ControllerLinks {
    CourseParts course;
    BallParts ball;
    AimArrows arrows;
    engine::ParticleSystem* fallingEffect = nullptr;
};
void TuneGameController(game::GameManager& gm, const ControllerLinks& links);

}  // namespace scenes
