#pragma once
// The parts of the Main scene, one builder each. BuildMainScene calls them in the order the
// objects must be made: the update order and the course's randomness follow that order.

namespace engine {
class GameObject;
class ParticleSystem;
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
game::GameManager* BuildGameController(const ScreenParts& screens);

struct CameraParts {
    engine::GameObject* object = nullptr;
    camera::CameraFollow* follow = nullptr;
};
CameraParts BuildCamera();

// The sky on the camera and the falling effect in front of it; returns the falling effect.
engine::ParticleSystem* BuildEnvironment(engine::GameObject& cameraObject);

// The ground manager, the three generators and the flag of the hole being played.
struct CourseParts {
    engine::GameObject* holeCheckPoint = nullptr;
};
CourseParts BuildCourse(camera::CameraFollow& follow, SceneAssets& assets);

struct BallParts {
    game::PlayerController* controller = nullptr;
    engine::Transform* checkGround = nullptr;  // the ball's foot, where it tests for ground
};
BallParts BuildBall(SceneAssets& assets);
// The chosen character's picture on the ball and its colour on the trail.
void DressBallAsChosenCharacter(engine::GameObject& ball);

struct AimArrows {
    engine::GameObject* dragArrow = nullptr;
    engine::GameObject* targetArrow = nullptr;
    engine::GameObject* inviArrow = nullptr;
    engine::GameObject* targetInArrow = nullptr;
};
AimArrows BuildAimArrows(const SceneAssets& assets);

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
void TuneGameController(game::GameManager& gm, const SceneAssets& assets, const ControllerLinks& links);

}  // namespace scenes
