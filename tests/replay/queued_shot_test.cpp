// A replay's shot handed to the ball is struck on the first frame of its physics step with its
// own bits, and while a replay plays, the player's pointer shoots nothing.
#include <bit>

#include "engine/physics/physics.h"
#include "game/player_controller.h"
#include "replay/replay_file.h"
#include "replay/replay_pilot.h"
#include "scenes/main_scene_fixture.h"

namespace {

// Both tests start from a game in play with the ball at rest, so the shot list is still empty and
// any movement comes from the shot under test.
class QueuedShotTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        StartPlaying();
        WaitForRest();
    }
    int Steps() { return E().Physics().StepCount(); }
};

TEST_F(QueuedShotTest, StruckOnItsStepWithItsBits) {
    // Setting the lowest bit of 300.0f gives the next float up, about 300.00003, so a force that
    // was rounded or recomputed on the way would show. The release step lies 20 steps ahead, so
    // the shot has to wait in the queue.
    const game::Shot shot{{0.6f, 0.8f}, std::bit_cast<float>(std::bit_cast<std::uint32_t>(300.0f) | 1u),
                          static_cast<std::uint64_t>(Steps() + 20)};
    Ball()->QueueShot(shot);
    const engine::Vec3 tee = BallPos();
    ASSERT_TRUE(RunUntil([&] { return !GameRound()->Shots().empty(); }, 600));
    const game::Shot& taken = GameRound()->Shots().back();
    EXPECT_EQ(taken.releaseStep, shot.releaseStep) << "on its own step, not a later one";
    // Comparing bit patterns demands the identical float, with no tolerance.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(taken.force), std::bit_cast<std::uint32_t>(shot.force));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(taken.direction.x), std::bit_cast<std::uint32_t>(shot.direction.x));
    EXPECT_FALSE(Ball()->HasQueuedShot());
    Frames(30);
    EXPECT_GT(BallPos().x, tee.x + 0.5f) << "the ball flew up and right";
}

TEST_F(QueuedShotTest, WhileAReplayPlaysThePointerShootsNothing) {
    replay::Replay noShots;
    noShots.end = replay::EndKind::Stopped;
    // Far more than the 8 frames run below, so the replay cannot reach its end during the drag.
    noShots.stopFrames = 1'000'000;
    replay::ReplayPilot pilot(noShots);
    pilot.BeforeFrame(E(), 0);
    // A whole press, drag and release, with frames between them so that each stage is processed
    // separately.
    E().GetInput().PointerDown({300, 500});
    Frames(2);
    E().GetInput().PointerMove({150, 380});
    Frames(3);
    E().GetInput().PointerUp({150, 380});
    Frames(3);
    EXPECT_TRUE(GameRound()->Shots().empty());
    EXPECT_FALSE(Ball()->IsAiming());
}

}  // namespace
