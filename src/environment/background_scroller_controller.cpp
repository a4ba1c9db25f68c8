/*
 * Recycles backdrop tiles ahead of the camera and holds an object at the camera's height. The
 * scroller keeps the tiles' order in `chain` and its next trigger in `mileStone`; both classes
 * also listen for world shifts while enabled, so that their positions stay in step with the world.
 */
#include "environment/background_scroller_controller.h"

#include "engine/core/world_shift.h"
#include "engine/render/camera.h"

namespace environment {

// The tiles and the next milestone move back with the world; the tiles' heights follow the camera.
void BackGroundScrollerController::OnEnable() {
    engine::WorldShift::Shifted.Subscribe(this, [this](engine::Vec3 offset) {
        for (auto* tile : backGround) {
            engine::Vec3 at = tile->transform.Position();
            tile->transform.SetPosition({at.x - offset.x, at.y, at.z});
        }
        mileStone -= offset.x;
    });
}

void BackGroundScrollerController::OnDisable() { engine::WorldShift::Shifted.Unsubscribe(this); }

void BackGroundScrollerController::Start() {
    chain = {0, 1, 2};
    mileStone = Range;
}

void BackGroundScrollerController::Update() {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam || backGround.size() < 3) return;
    if (cam->transform().Position().x < mileStone) return;
    engine::Transform& tile = backGround[static_cast<size_t>(chain.tail)]->transform;
    engine::Vec3 at = tile.Position();
    // Placing from the head tile keeps the spacing exact wherever the tail was: a head at 120.9
    // sends it to 241.8.
    float headX = backGround[static_cast<size_t>(chain.head)]->transform.Position().x;
    tile.SetPosition({headX + Range, at.y, at.z});
    engine::Vec3 euler = tile.LocalEulerAngles();
    tile.SetLocalEulerAngles({euler.x, euler.y + 180, euler.z});
    // The roles rotate: {0, 1, 2} becomes {1, 2, 0}, so tile 1 is the next to move.
    chain = {chain.current, chain.head, chain.tail};
    mileStone += Range;
}

void CameraHeightFollower::OnEnable() {
    engine::WorldShift::Shifted.Subscribe(this, [this](engine::Vec3 offset) {
        engine::Vec3 p = transform().Position();
        // Leaves x alone, since a tile the scroller also shifts would otherwise move twice.
        transform().SetPosition({p.x, p.y - offset.y, p.z});
    });
}

void CameraHeightFollower::OnDisable() { engine::WorldShift::Shifted.Unsubscribe(this); }

void CameraHeightFollower::Update() {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    engine::Vec3 p = transform().Position();
    float y = cam->transform().Position().y + offset;
    // An unchanged height skips the write.
    if (p.y != y) transform().SetPosition({p.x, y, p.z});
}

}  // namespace environment
