#pragma once
// The Main scene with helpers for the course: rebuilding the start segment around a chosen hole
// and sinking the ball without playing the shot.
#include "course/plane_gen.h"
#include "engine/render/camera.h"
#include "scenes/main_scene_fixture.h"

class CourseTest : public MainSceneTest {
protected:
    // Rebuilds generator 2's start segment until its hole sits at `sHP`.
    void FirstHoleAt(int sHP) {
        engine::Vec3 origin{GM()->course.width * -0.5f, static_cast<float>(GM()->course.len / 2), 0};
        for (int i = 0; i < 500 && Gen2()->startHolePoint != sHP; ++i)
            Gen2()->GenerateFirst(origin, origin + engine::Vec3{GM()->course.startPointSize, 0, 0});
        ASSERT_EQ(Gen2()->startHolePoint, sHP);
    }
    // Puts the ball at rest at the bottom of the current hole.
    void DropIntoHole() {
        course::PlaneGen* g = Current();
        engine::Vec3 bottom = g->WorldPoint(g->middlePoint);
        Ball()->transform().SetPosition({bottom.x, bottom.y + 0.31f, 5});
        Ball()->myRB->SetVelocity({0, 0});
    }
    // The grid step between surface columns.
    float S() { return GM()->course.width / static_cast<float>(GM()->course.levelComplicated - 1); }
    // What the glide moves: the mount the camera hangs from (the camera shakes on it).
    engine::Transform& CameraTransform() {
        engine::Transform& cam = engine::Camera::Main()->transform();
        return cam.Parent() ? *cam.Parent() : cam;
    }
};
