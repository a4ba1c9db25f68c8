#include "environment/background_scroller_controller.h"

#include "engine/render/camera.h"

namespace environment {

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
    float headX = backGround[static_cast<size_t>(chain.head)]->transform.Position().x;
    tile.SetPosition({headX + Range, at.y, at.z});
    engine::Vec3 euler = tile.LocalEulerAngles();
    tile.SetLocalEulerAngles({euler.x, euler.y + 180, euler.z});
    chain = {chain.current, chain.head, chain.tail};
    mileStone += Range;
}

void CameraHeightFollower::Update() {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    engine::Vec3 p = transform().Position();
    float y = cam->transform().Position().y + offset;
    if (p.y != y) transform().SetPosition({p.x, y, p.z});
}

}  // namespace environment
