// Sinking the ball: the win sequence, the next segment on the completed hole and the bridging
// mesh; and the ball put back on the tee when it leaves the screen sideways.
#include <utility>

#include "course/course_fixture.h"
#include "course/plane_gen3.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"

using engine::Vec3;

namespace {

class HandoverTest : public CourseTest {};

TEST_F(HandoverTest, TheNextSegmentStartsOnTheCompletedHole) {
    FirstHoleAt(7);
    course::PlaneGen2* X = Gen2();
    course::PlaneGen1* O = Gen1();
    float yRim = X->Vertices()[7].y;
    X->PlaceNextSegment();
    Vec3 xp = X->transform().Position(), op = O->transform().Position();
    EXPECT_NEAR(op.x, xp.x + 6 * S() - 0.5f * GM()->course.width, 1e-3f);
    EXPECT_EQ(op.y, xp.y);
    EXPECT_EQ(op.z, 5);
    EXPECT_EQ(O->Vertices()[0], (Vec3{0, yRim, 0}));
    EXPECT_EQ(O->Vertices()[1], (Vec3{GM()->course.holeWidth, yRim, 0}));
    // The new tee begins exactly on the completed hole's left rim.
    EXPECT_NEAR(O->WorldPoint(0).x, X->WorldPoint(7).x, 1e-3f);
    EXPECT_NEAR(O->WorldPoint(0).y, X->WorldPoint(7).y, 1e-3f);
    Vec3 ball = BallPos();
    EXPECT_NEAR(ball.x, O->WorldPoint(0).x + 1, 1e-3f);
    EXPECT_NEAR(ball.y, yRim + op.y, 1e-3f);
    EXPECT_EQ(ball.z, 5);

    // And back again: generator 2 onto generator 1's hole.
    int sHP1 = O->startHolePoint;
    O->PlaceNextSegment();
    EXPECT_NEAR(X->transform().Position().x, op.x + (sHP1 - 1) * S() + 0.5f * GM()->course.width, 1e-3f);
    EXPECT_NEAR(X->WorldPoint(0).x, O->WorldPoint(sHP1).x, 1e-3f);
}

struct ContinuityCase {
    int L, sHPX;
    int copiedUpTo;  // the new segment's entries 2 .. this take the old heights
};

TEST_F(HandoverTest, TheNewSurfaceRetracesWhatLayAfterTheHole) {
    const ContinuityCase cases[] = {{10, 6, 5}, {10, 9, 2}, {5, 3, 3}};
    for (const ContinuityCase& c : cases) {
        SCOPED_TRACE("L " + std::to_string(c.L) + " hole at " + std::to_string(c.sHPX));
        GM()->course.levelComplicated = c.L;
        FirstHoleAt(c.sHPX);
        Gen2()->PlaceNextSegment();
        const auto& o = Gen1()->Vertices();
        const auto& x = Gen2()->Vertices();
        int eHPX = Gen2()->endHolePoint;
        for (int i = 2; i <= c.copiedUpTo; ++i) {
            if (i > Gen1()->startHolePoint) break;
            EXPECT_EQ(o[i].y, x[eHPX + i - 1].y) << "entry " << i;
        }
        // The last copied height comes from the old segment's right end, which has its origin height.
        if (c.copiedUpTo <= Gen1()->startHolePoint) {
            EXPECT_EQ(o[c.copiedUpTo].y, x[Gen2()->endPoint].y);
        }
    }
}

TEST_F(HandoverTest, TheOddLayoutCanStartTheNextHoleOnTheOldRightEnd) {
    GM()->course.levelComplicated = 5;
    for (int i = 0; i < 2000; ++i) {
        FirstHoleAt(3);
        Gen2()->PlaceNextSegment();
        if (Gen1()->startHolePoint == 3) break;
    }
    ASSERT_EQ(Gen1()->startHolePoint, 3);
    EXPECT_EQ(Gen1()->Vertices()[3].y, Gen2()->Vertices()[Gen2()->endPoint].y);
}

TEST_F(HandoverTest, ARougherLevelChosenLaterGrowsTheSegmentInsteadOfWritingPastIt) {
    GM()->course.levelComplicated = 20;  // chosen after the start segments were built
    Gen2()->PlaceNextSegment();
    EXPECT_EQ(static_cast<int>(Gen1()->Vertices().size()), course::VertexCount(20, 5));
    EXPECT_EQ(static_cast<int>(Gen1()->pCollider->Points().size()), course::VertexCount(20, 5));
    EXPECT_EQ(Gen1()->endPoint, 20 + 2 * 5);
    // The ball is still put on the new segment's own tee.
    EXPECT_NEAR(BallPos().x, Gen1()->WorldPoint(0).x + GM()->course.holeWidth / 2, 1e-3f);
    EXPECT_NEAR(BallPos().y, Gen1()->WorldPoint(0).y, 1e-3f);
}

TEST_F(HandoverTest, ChangeVertexFillsOnlyTheHole) {
    std::vector<Vec3> before = Gen2()->Vertices();
    Gen2()->ChangeVertex();
    const auto& v = Gen2()->Vertices();
    int s = Gen2()->startHolePoint, e = Gen2()->endHolePoint;
    for (int i = 0; i < static_cast<int>(v.size()); ++i) {
        if (i >= s && i <= e) {
            EXPECT_EQ(v[i].y, before[s].y);
            EXPECT_EQ(v[i].x, before[i].x);
        } else {
            EXPECT_EQ(v[i], before[i]);
        }
    }
    const auto& drawn = Gen2()->meshRenderer->mesh.Vertices();
    for (int i = 0; i < course::VertexCount(GM()->course.levelComplicated, GM()->course.complicatedOfHole); ++i)
        EXPECT_EQ(drawn[i], v[i]) << "the drawing follows, entry " << i;
}

TEST_F(HandoverTest, GroundHeights) {
    using G = course::GroundManager;
    std::vector<engine::Vec2> pts{{0, 3}, {1, 7}, {2, -9997}, {3, -9997}};
    EXPECT_EQ(G::FindYMax(pts), 7);
    EXPECT_EQ(G::FindYMin(pts), 3);
    for (auto small : {std::vector<engine::Vec2>{{0, 4}}, std::vector<engine::Vec2>{{0, 4}, {1, 9}}}) {
        EXPECT_EQ(G::FindYMax(small), 4);
        EXPECT_EQ(G::FindYMin(small), 4);
    }
    EXPECT_EQ(Grounds()->GetCenterY(0), -1);
    EXPECT_EQ(Grounds()->GetCenterY(3), -1);
    E().RunSeconds(0.2f);  // the colliders are fetched a little after the start
    const auto& p = Gen2()->pCollider->Points();
    EXPECT_FLOAT_EQ(Grounds()->GetCenterY(2), (G::FindYMax(p) + G::FindYMin(p)) / 2);
    EXPECT_FALSE(E().LogContains("missing collider"));
}

TEST_F(HandoverTest, AHoleInOneAnswersAtOnceAndHandsOverAfterTheHop) {
    StartPlaying();
    WaitForRest();
    std::vector<float> shotLengths;
    std::vector<int> sunkWith;
    int handOvers = 0;
    game::PlayerController::ShotEnded.Subscribe(this, [&](float length) { shotLengths.push_back(length); });
    course::PlaneGen::HoleSunk.Subscribe(this, [&](int shots, Vec3) { sunkWith.push_back(shots); });
    course::PlaneGen::HandedOver.Subscribe(this, [&] { ++handOvers; });
    Vec3 struckAt = BallPos();
    Drag({280, 500}, {262, 492});  // a little shot: one stroke
    ASSERT_EQ(GameRound()->Strokes(), 4);
    WaitForRest();
    ASSERT_EQ(shotLengths.size(), 1u);
    EXPECT_NEAR(shotLengths[0], engine::Distance(struckAt, BallPos()), 0.05f);
    // Dropped in from above, still falling: sunk the frame it crosses the hole line.
    course::PlaneGen2* X = Gen2();
    Vec3 bottom = X->WorldPoint(X->middlePoint);
    Ball()->transform().SetPosition({bottom.x, bottom.y + 1.5f, 5});
    Ball()->myRB->SetVelocity({1.5f, -6});
    Vec3 camStart = CameraTransform().Position();
    ASSERT_TRUE(RunUntil([&] { return !sunkWith.empty(); }, 20));
    EXPECT_TRUE(X->hit) << "on the frame the line first finds the ball";
    EXPECT_EQ(sunkWith, std::vector<int>{1}) << "a hole in one";
    EXPECT_EQ(GameRound()->Score(), 1);
    EXPECT_EQ(GameRound()->Strokes(), 7);
    EXPECT_TRUE(Follow()->isMoving) << "no shot from now until the glide is over";
    EXPECT_FALSE(Ball()->canHit);
    EXPECT_LE(Ball()->myRB->Velocity().x, 1e-4f) << "held in the cup";
    // The cup and its flag stay in sight through the celebration; the ball stays in the cup.
    Vec3 flag = GM()->holeCheckPoint->transform.Position();
    E().RunSeconds(course::PlaneGen::kCelebrationSeconds - 0.05f);
    EXPECT_EQ(handOvers, 0);
    EXPECT_EQ(Grounds()->currentGround, 2);
    EXPECT_EQ(GM()->holeCheckPoint->transform.Position(), flag);
    EXPECT_LT(engine::Distance(BallPos(), bottom), 0.8f) << "in the cup";
    EXPECT_LT(X->Vertices()[X->startHolePoint + 3].y, X->Vertices()[X->startHolePoint].y) << "the cup is still drawn";
    // Then the hop: every frame a short step along an arch, never a jump.
    Vec3 tee = X->NextTee();
    Vec3 last = BallPos();
    float highest = last.y;
    ASSERT_TRUE(RunUntil([&] {
        Vec3 now = BallPos();
        EXPECT_LT(engine::Distance(now, last), 0.5f) << "a step of the hop";
        highest = std::max(highest, now.y);
        last = now;
        return handOvers > 0;
    }, 60));
    EXPECT_GT(highest, tee.y + 0.3f) << "over the rim, not through it";
    // The hand-over: the next hole laid out, the ball on its tee, the camera gliding on.
    EXPECT_EQ(Grounds()->currentGround, 1);
    EXPECT_LT(engine::Distance(BallPos(), Gen1()->playerStartPos), 0.35f) << "on the new tee";
    EXPECT_LT(engine::Distance(tee, Gen1()->playerStartPos), 1e-3f) << "where the hop was aimed";
    EXPECT_TRUE(Gliding());
    float cal = Follow()->width * 0.5f + (Gen1()->playerStartPos.x - camStart.x) - GM()->course.startPointSize * 0.5f;
    EXPECT_NEAR(Follow()->cal, cal, 0.05f) << "the travel is measured from the ball's new place";
    EXPECT_TRUE(X->IsInvoking(course::PlaneGen::kGenerateG3));
    EXPECT_EQ(Ball()->ShotsThisHole(), 0) << "the new hole counts afresh";
    EXPECT_EQ(sunkWith.size(), 1u) << "one sink";
    // The round kept the shot and a wind for each hole: the first and the one just laid out.
    EXPECT_EQ(GameRound()->Shots().size(), 1u);
    ASSERT_EQ(GameRound()->HoleWinds().size(), 2u);
    EXPECT_EQ(GameRound()->HoleWinds().back(), GameRound()->HoleWind().Force());
    game::PlayerController::ShotEnded.Unsubscribe(this);
    course::PlaneGen::HoleSunk.Unsubscribe(this);
    course::PlaneGen::HandedOver.Unsubscribe(this);
    // The completed hole is filled in the drawing, not in the collider.
    int s = X->startHolePoint;
    EXPECT_EQ(X->Vertices()[s + 3].y, X->Vertices()[s].y);
    EXPECT_LT(X->pCollider->Points()[s + 3].y, X->Vertices()[s].y);
}

TEST_F(HandoverTest, BridgingMeshCopiesTheCompletedSegmentHalfAGlideLater) {
    StartPlaying();
    WaitForRest();
    DropIntoHole();
    ASSERT_TRUE(RunUntil([&] { return Gliding(); }, 120));
    double wonAt = engine::Time::time;
    auto* g3 = E().FindWithTag("Ground3")->GetComponent<course::PlaneGen3>();
    ASSERT_TRUE(RunUntil([&] { return g3->vertices == Gen2()->vertices; }, 90));
    EXPECT_NEAR(engine::Time::time - wonAt, Follow()->def.smoothTime * 0.5f, 0.05);
    Vec3 p = g3->transform().Position(), src = Gen2()->transform().Position();
    EXPECT_EQ(p, (Vec3{src.x, src.y, 10}));
    EXPECT_EQ(g3->meshRenderer->mesh.Vertices(), Gen2()->meshRenderer->mesh.Vertices());
    EXPECT_EQ(g3->pCollider->Points().size(), Gen2()->pCollider->Points().size());
}

TEST_F(HandoverTest, LeavingTheScreenSidewaysPutsTheBallBackOnTheTee) {
    StartPlaying();
    WaitForRest();
    int resets = 0;
    course::PlaneGen2::ResetPositionPlayer.Subscribe(this, [&] { ++resets; });
    std::vector<float> outs;
    course::PlaneGen::BallOut.Subscribe(this, [&](float seconds) { outs.push_back(seconds); });
    engine::Camera* cam = engine::Camera::Main();
    const float r = Ball()->gameObject()->GetComponent<engine::CircleCollider2D>()->radius;
    // On the edge, and with its centre still inside but part of it past the edge (it would be
    // drawn cut off).
    for (auto [vx, inset] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.6f * r}, {1.0f, 0.6f * r}}) {
        Vec3 edge = cam->ViewportToWorldPoint({vx, 0.5f, 0});
        ASSERT_EQ(cam->WorldToViewportPoint(edge).x, vx);
        edge.x += vx == 0 ? inset : -inset;
        Ball()->transform().SetPosition({edge.x, edge.y, 5});
        Ball()->myRB->SetVelocity({3, 3});
        int before = resets;
        size_t outsBefore = outs.size();
        Frames(1);
        EXPECT_EQ(outs.size(), outsBefore + 1) << "OUT, viewport x " << vx;
        EXPECT_EQ(resets, before) << "OUT shows for a moment before the ball goes back";
        EXPECT_FALSE(Ball()->canHit) << "no shot while it is out";
        E().RunSeconds(course::PlaneGen::kOutSeconds + 0.05f);
        EXPECT_EQ(resets, before + 1) << "viewport x " << vx;
        EXPECT_LT(engine::Distance(BallPos(), Gen2()->playerStartPos), 0.35f);
        EXPECT_LT(Ball()->myRB->Velocity().Length(), 1.0f);
        EXPECT_TRUE(Ball()->canHit);
    }
    EXPECT_EQ(outs.size(), 4u) << "once for each time out";
    // Wholly inside, by a little more than its radius: not out.
    Vec3 inside = cam->ViewportToWorldPoint({0, 0.5f, 0}) + Vec3{1.2f * r, 0, 0};
    Ball()->transform().SetPosition({inside.x, inside.y, 5});
    Ball()->myRB->SetVelocity({0, 0});
    Frames(1);
    EXPECT_EQ(outs.size(), 4u) << "a ball wholly in the view is not out";
    course::PlaneGen::BallOut.Unsubscribe(this);
    EXPECT_EQ(GameRound()->Strokes(), 5) << "no stroke charged";
    // High above the screen is not out.
    Vec3 above = cam->ViewportToWorldPoint({0.5f, 1.8f, 0});
    Ball()->transform().SetPosition({above.x, above.y, 5});
    int before = resets;
    Frames(3);
    EXPECT_EQ(resets, before);
    course::PlaneGen2::ResetPositionPlayer.Unsubscribe(this);
}

// A ball that slipped through the ground would fall inside it for ever; below the segment's
// lowest surface point it goes back on the tee, as one leaving the view does.
TEST_F(HandoverTest, ABallThatFellThroughTheGroundGoesBackOnTheTee) {
    StartPlaying();
    WaitForRest();
    int resets = 0;
    course::PlaneGen2::ResetPositionPlayer.Subscribe(this, [&] { ++resets; });
    float lowest = Gen2()->LowestSurfaceY();
    Vec3 inside{BallPos().x + 4, lowest - 1, 5};  // in the ground, not yet out
    ASSERT_TRUE(InsideGround(Gen2(), inside.xy()));
    Ball()->transform().SetPosition(inside);
    Frames(1);
    EXPECT_EQ(resets, 0) << "just under the surface is not yet fallen through";
    ASSERT_TRUE(RunUntil([&] { return resets > 0; }, 60)) << "falling inside the ground";
    EXPECT_EQ(resets, 1);
    EXPECT_LT(engine::Distance(BallPos(), Gen2()->playerStartPos), 0.35f);
    EXPECT_EQ(GameRound()->Strokes(), 5) << "no stroke charged";
    Ball()->transform().SetPosition({BallPos().x, lowest - 1000, 5});
    Frames(1);
    EXPECT_EQ(resets, 2);
    course::PlaneGen2::ResetPositionPlayer.Unsubscribe(this);
}

// A ball that crosses the hole line is in: even one fast enough to bounce out is held in the cup.
TEST_F(HandoverTest, ABallThatCrossesTheLineFastIsHeldInTheCup) {
    StartPlaying();
    WaitForRest();
    DropIntoHole();
    Ball()->canDrag = false;  // it arrives rolling, as the rest test has seen
    Ball()->myRB->SetVelocity({4, 11});  // and would bounce straight out of the cup
    Frames(1);
    EXPECT_FALSE(Ball()->canHit) << "crossing the hole line blocks shots";
    EXPECT_EQ(GameRound()->Score(), 1) << "sunk at once";
    Vec3 bottom = Gen2()->WorldPoint(Gen2()->middlePoint);
    E().RunSeconds(course::PlaneGen::kCelebrationSeconds - 0.05f);
    EXPECT_LT(engine::Distance(BallPos(), bottom), 0.8f) << "still in the cup";
    ASSERT_TRUE(RunUntil([&] { return Gliding(); }, 120));
    EXPECT_EQ(GameRound()->Score(), 1) << "sunk once";
    ASSERT_TRUE(RunUntil([&] { return !Follow()->isMoving; }, 400));
    EXPECT_TRUE(Ball()->canHit);
    WaitForRest();
    int strokes = GameRound()->Strokes();
    Drag({300, 500}, {260, 480});
    EXPECT_EQ(GameRound()->Strokes(), strokes - 1) << "the next hole is played";
}

}  // namespace
