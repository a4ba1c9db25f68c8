#include "camera/camera_follow.h"

#include "course/ground_manager.h"
#include "engine/core/world_shift.h"
#include "engine/system/engine.h"
#include "engine/time/time.h"
#include "game/player_controller.h"

namespace camera {

using engine::Time;
using engine::Vec3;

void CameraFollow::Start() {
    player = engine::Engine::Get().FindWithTag("Player");
    cam = gameObject()->GetComponent<engine::Camera>();
    engine::GameObject* ground2 = engine::Engine::Get().FindWithTag("Ground2");
    float x = ground2 ? ground2->transform.Position().x : 0;
    Moved().SetPosition({x, 0.5f * cam->orthographicSize + static_cast<float>(course->len / 2), 0});
    start = Moved().Position();
    height = 2 * cam->orthographicSize;
    width = height * cam->Aspect();
    course->width = width;  // every segment from now on is exactly one view wide
}

void CameraFollow::OnEnable() {
    // The camera, where its glide began and where it settles all move back with the world; the
    // glide's length is relative and stays.
    engine::WorldShift::Shifted.Subscribe(this, [this](Vec3 offset) {
        Vec3 d{offset.x, offset.y, 0};
        Moved().SetPosition(Moved().Position() - d);
        start = start - d;
        target = target - d;
    });
}

void CameraFollow::OnDisable() { engine::WorldShift::Shifted.Unsubscribe(this); }

void CameraFollow::Move() {
    float startPointSize = course->startPointSize;
    float c = width * 0.5f + (player->transform.Position().x - Moved().Position().x) - startPointSize * 0.5f;
    StartCoroutine(CRMoving(def.smoothTime, c));
}

engine::Coroutine CameraFollow::CRMoving(float glideTime, float glide) {
    moveTime = glideTime;
    cal = glide;
    isMoving = true;
    startTime = Time::Now();
    // Glide: linear in time; the step that finds the time up does not move, so the glide ends
    // where its last step put it.
    while (Time::Now() - startTime < moveTime) {
        isMoving = true;
        float t = (Time::Now() - startTime) / moveTime;
        Moved().SetPosition(engine::Lerp(start, start + Vec3{cal, 0, 0}, t));
        co_await engine::NextFrame{};
    }
    Vec3 pos = Moved().Position();
    target = {pos.x, groundManager->GetCenterY(groundManager->currentGround) + def.distanceBottomToCamera, pos.z};
    // Settle at 30 units per second to the fixed height above the new surface.
    for (;;) {
        Vec3 now = Moved().Position();
        if (now.y == target.y) {
            isMoving = false;
            start = now;
            if (player)
                if (auto* pc = player->GetComponent<game::PlayerController>()) pc->canHit = true;
            co_return;
        }
        Moved().SetPosition(engine::MoveTowards(now, target, 30 * Time::deltaTime));
        co_await engine::NextFrame{};
    }
}

}  // namespace camera
