// Less motion for the players who ask for it: the settings switch, kept in the save, and what it
// stills: no camera shake at a sunk hole, no blur behind the panels, a shorter glide.
#include "services/reduced_motion.h"

#include "camera/camera_controller.h"
#include "engine/render/camera.h"
#include "engine/store/preferences.h"
#include "game/camera_travel.h"
#include "scenes/main_scene_fixture.h"
#include "engine/ui/on_off_switch.h"
#include "ui/ui_manager.h"

namespace {

using engine::Vec3;
using services::ReducedMotion;

class ReducedMotionTest : public MainSceneTest {
protected:
    camera::CameraController* Effects() {
        return engine::Camera::Main()->gameObject()->GetComponent<camera::CameraController>();
    }
};

TEST_F(ReducedMotionTest, TheSwitchFollowsTheSystemUntilChosenAndTheChoiceIsKept) {
    EXPECT_EQ(ReducedMotion::IsOn(), ReducedMotion::SystemAsks()) << "no choice yet: the system's wish";
    ReducedMotion::SetOn(false);
    Flow()->ShowSettingsUI();
    Frames(1);
    auto* toggle = Flow()->settings.reducedMotion;
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->offButton->ActiveInHierarchy());
    EXPECT_FALSE(toggle->onButton->ActiveInHierarchy());
    TapWidget(toggle->offButton);
    Frames(1);
    EXPECT_EQ(E().Preferences().GetInt(ReducedMotion::kPrefKey, -1), ReducedMotion::kOn);
    EXPECT_TRUE(toggle->onButton->ActiveInHierarchy()) << "the switch shows its new state";
    Flow()->HideSettingsUI();
    Frames(1);
    StartEngine(kSeed, data_.Path());  // a new run on the same save
    EXPECT_TRUE(ReducedMotion::IsOn()) << "the choice is kept";
}

TEST_F(ReducedMotionTest, ASunkHoleLeavesTheCameraStillAndTheGlideIsShorter) {
    StartPlaying();
    const float fullGlide = game::CameraTravel::OfMainCamera()->GlideSeconds();
    ReducedMotion::SetOn(true);
    EXPECT_NEAR(game::CameraTravel::OfMainCamera()->GlideSeconds(), fullGlide * ReducedMotion::kGlideShare, 1e-5f);
    camera::CameraController* fx = Effects();
    WaitForRest();
    engine::Vec3 bottom = Current()->WorldPoint(Current()->middlePoint);
    Ball()->transform().SetPosition({bottom.x, bottom.y + 0.31f, 5});
    Ball()->myRB->SetVelocity({0, 0});
    game::CameraTravel* travel = game::CameraTravel::OfMainCamera();
    // Frame by frame through the sink and the glide to the next tee: never off its mount.
    bool glided = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            EXPECT_EQ(fx->transform().localPosition, (Vec3{0, 0, 0})) << "a shake offset";
            glided = glided || travel->IsTravelling();
            return glided && !travel->IsTravelling();
        },
        600))
        << "the hole was not sunk, or the glide never ended";
}

TEST_F(ReducedMotionTest, ThePanelsOpenWithoutBlur) {
    StartPlaying();
    ReducedMotion::SetOn(true);
    camera::CameraController* fx = Effects();
    Flow()->TogglePause();
    Frames(2);
    EXPECT_FALSE(fx->BlurEnabled());
    Flow()->TogglePause();
    Frames(1);
    ReducedMotion::SetOn(false);
    Flow()->TogglePause();
    Frames(2);
    EXPECT_TRUE(fx->BlurEnabled()) << "the blur is back with the motion";
}

}  // namespace
