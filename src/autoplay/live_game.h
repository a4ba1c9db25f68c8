#pragma once
#include "autoplay/shot_model.h"
#include "autoplay/shot_search.h"

namespace engine {
class Camera;
class Rigidbody2D;
}  // namespace engine
namespace game {
class GameManager;
class PlayerController;
}  // namespace game
namespace camera {
class CameraFollow;
}
namespace course {
class GroundManager;
class PlaneGen;
}  // namespace course

namespace autoplay {

// The parts of the running game the autoplay looks at; any of them may be missing.
struct LiveGame {
    game::GameManager* manager = nullptr;
    game::PlayerController* ball = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::Camera* camera = nullptr;
    camera::CameraFollow* follow = nullptr;
    course::GroundManager* grounds = nullptr;
    course::PlaneGen* segment = nullptr;  // the current one

    static LiveGame Find();
    bool Complete() const { return manager && ball && body && camera && grounds && segment; }
};

// A shot may be made now: playing, the ball found at rest, shots allowed, a stroke left, and the
// camera still.
bool MayShoot(const LiveGame& g);
// The ball really lies still (the game's rest test also passes a ball that creeps along slowly).
bool BallStill(const LiveGame& g);

// The scratch-world copy of the current course and ball. `stepPhase` is the physics time the
// engine carries into the next frame.
ShotSetup ReadShotSetup(const LiveGame& g, double stepPhase);
// How long a drag fits on the screen, keeping `marginPixels` from every edge.
DragLimits ScreenDragLimits(const LiveGame& g, float marginPixels);
float PixelsPerUnit(const LiveGame& g);

// Height of the current segment's surface at world x (the hole's bowl included), or false when
// x lies outside the segment.
bool SurfaceHeightAt(const course::PlaneGen& segment, float x, float& height);

}  // namespace autoplay
