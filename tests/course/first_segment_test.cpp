// The first segment of each generator: its layout, hole profiles, tee and wind.
#include <algorithm>
#include <cmath>
#include <set>

#include "scenes/main_scene_fixture.h"

using engine::Vec3;

namespace {

class FirstSegmentTest : public MainSceneTest {
protected:
    // Rebuilds both start segments with the current tuning.
    void Rebuild() {
        Vec3 origin{GM()->course.width * -0.5f, static_cast<float>(GM()->course.len / 2), 0};
        Gen2()->GenerateFirst(origin, origin + Vec3{GM()->course.startPointSize, 0, 0});
        Gen1()->GenerateFirst(origin, origin);
    }
    // Hole entries relative to the left rim, from the left rim to the right rim.
    static std::vector<Vec3> HoleRelative(course::PlaneGen* g) {
        std::vector<Vec3> out;
        const auto& v = g->Vertices();
        for (int i = g->startHolePoint; i <= g->endHolePoint; ++i) out.push_back(v[i] - v[g->startHolePoint]);
        return out;
    }
    static void ExpectPoints(const std::vector<Vec3>& got, const std::vector<std::pair<float, float>>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].first, 0.005f) << "entry " << i;
            EXPECT_NEAR(got[i].y, want[i].second, 0.005f) << "entry " << i;
        }
    }
};

// L goes into levelComplicated and H into complicatedOfHole. The vertex count is L + 2H + 3, so 10
// and 5 give 23; the sets hold the allowed left rim entries of each generator.
struct SizeCase {
    int L, H;
    int vertices;
    std::set<int> sHP2, sHP1;
};

TEST_F(FirstSegmentTest, LayoutSizesAndHolePositions) {
    const SizeCase cases[] = {
        {10, 5, 23, {6, 7, 8, 9}, {5, 6, 7, 8}},
        {5, 5, 18, {3, 4}, {2, 3}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE("L " + std::to_string(c.L));
        GM()->course.levelComplicated = c.L;
        GM()->course.complicatedOfHole = c.H;
        std::set<int> seen2, seen1;
        for (int round = 0; round < 200; ++round) {
            Rebuild();
            seen2.insert(Gen2()->startHolePoint);
            seen1.insert(Gen1()->startHolePoint);
        }
        EXPECT_EQ(seen2, c.sHP2);
        EXPECT_EQ(seen1, c.sHP1);
        for (course::PlaneGen* g : {static_cast<course::PlaneGen*>(Gen1()), static_cast<course::PlaneGen*>(Gen2())}) {
            EXPECT_EQ(static_cast<int>(g->pCollider->Points().size()), c.vertices);
            EXPECT_EQ(static_cast<int>(g->meshRenderer->mesh.Triangles().size()), 6 * (c.L + 2 * c.H)) << "a column a surface edge";
            EXPECT_EQ(g->middlePoint, g->startHolePoint + c.H);
            EXPECT_EQ(g->endHolePoint, g->startHolePoint + 2 * c.H);
            EXPECT_EQ(g->endPoint, c.L + 2 * c.H);
        }
    }
}

// The drawn mesh covers exactly what the collider outlines (same area, the triangles' areas
// adding up without overlap), in columns no wider than one step of the surface grid: a fan from
// a corner would cover the same area with triangles as wide as the segment.
TEST_F(FirstSegmentTest, TheMeshFillsTheOutlineInNarrowColumns) {
    for (int round = 0; round < 20; ++round) {
        Rebuild();
        for (course::PlaneGen* g : {static_cast<course::PlaneGen*>(Gen1()), static_cast<course::PlaneGen*>(Gen2())}) {
            const auto& outline = g->pCollider->Points();
            double outlineArea = 0;
            // Shoelace sum over the closed outline; the modulo joins the last point to the first.
            // Its sign depends on the winding, hence the absolute value in the comparison.
            for (size_t i = 0; i < outline.size(); ++i) {
                const engine::Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
                outlineArea += 0.5 * (static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y);
            }
            const auto& v = g->meshRenderer->mesh.Vertices();
            const auto& t = g->meshRenderer->mesh.Triangles();
            double meshArea = 0;
            float widest = 0;
            for (size_t k = 0; k + 2 < t.size(); k += 3) {
                const Vec3 a = v[t[k]], b = v[t[k + 1]], c = v[t[k + 2]];
                // Taking each triangle's area as positive makes an overlap push the total above
                // the outline's area, where signed areas could cancel out.
                meshArea += 0.5 * std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) -
                                            static_cast<double>(c.x - a.x) * (b.y - a.y));
                widest = std::max(widest, std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x}));
            }
            EXPECT_NEAR(meshArea, std::fabs(outlineArea), std::fabs(outlineArea) * 1e-5);
            EXPECT_LE(widest, g->GridStep() + 1e-3f);
            for (size_t i = 0; i < outline.size(); ++i) EXPECT_EQ(v[i].xy(), outline[i]) << "the outline comes first";
        }
    }
}

TEST_F(FirstSegmentTest, WalledAndOpenHoleProfiles) {
    // Defaults: hole width 2, height 3, five points a side.
    ExpectPoints(HoleRelative(Gen2()), {{0, 0}, {0, -1.5f}, {0.2f, -2.04f}, {0.4f, -2.46f}, {0.6f, -2.76f}, {1, -3},
                                        {1.4f, -2.76f}, {1.6f, -2.46f}, {1.8f, -2.04f}, {2, -1.5f}, {2, 0}});
    // The curve fits -3 + 1.5 * d * d, with d the distance from the middle: at x 0.2, d is 0.8 and
    // the height -2.04. Generator 2 has an upright wall at both sides; generator 1 has none and
    // ends at -1.5, below its left rim.
    ExpectPoints(HoleRelative(Gen1()), {{0, 0}, {0.2f, -2.04f}, {0.4f, -2.46f}, {0.6f, -2.76f}, {0.8f, -2.94f}, {1, -3},
                                        {1.2f, -2.94f}, {1.4f, -2.76f}, {1.6f, -2.46f}, {1.8f, -2.04f}, {2, -1.5f}});
    EXPECT_FLOAT_EQ(Gen2()->ratio, 1.5f);
}

TEST_F(FirstSegmentTest, TeeBallAndCornersOfTheStartSegment) {
    float W = GM()->course.width;
    const auto& v = Gen2()->Vertices();
    EXPECT_EQ(v[0], (Vec3{-W / 2, 5000, 0}));
    float tee = GM()->course.startPointSize;
    EXPECT_EQ(v[1], (Vec3{-W / 2 + tee, 5000, 0}));
    Vec3 g = Gen2()->transform().Position();
    Vec3 ball = Gen2()->playerStartPos;
    EXPECT_FLOAT_EQ(ball.x, g.x - W / 2 + tee / 2);
    EXPECT_FLOAT_EQ(ball.y, g.y + 5000);
    EXPECT_FLOAT_EQ(ball.z, 5);
    int n = Gen2()->endPoint;
    EXPECT_EQ(v[n], (Vec3{W / 2, 5000, 0}));
    EXPECT_EQ(v[n + 1], (Vec3{W / 2, -5000, 0}));
    EXPECT_EQ(v[n + 2], (Vec3{-W / 2, -5000, 0}));
    EXPECT_EQ(Gen1()->Vertices()[0], Gen1()->Vertices()[1]) << "generator 1's tee has no length";
    // The surface columns lie on the grid step and within the slope range of the tee height.
    float S = W / 9;
    for (int i = 2; i <= Gen2()->startHolePoint; ++i) {
        EXPECT_NEAR(v[i].x, -W / 2 + S * (i - 1), 1e-3f);
        EXPECT_NEAR(v[i].y, 5000, 5.001f);
    }
    // The hole check point sits at the bottom of the current hole.
    Vec3 mid = Gen2()->WorldPoint(Gen2()->middlePoint);
    Vec3 flag = GM()->holeCheckPoint->transform.Position();
    EXPECT_FLOAT_EQ(flag.x, mid.x);
    EXPECT_FLOAT_EQ(flag.y, mid.y - GM()->course.checkPointBelow);
}

TEST_F(FirstSegmentTest, FlatSlopesAndCalmWindRanges) {
    GM()->course.minSlope = GM()->course.maxSlope = 0;
    GM()->rules.minWind = GM()->rules.maxWind = 0;
    for (int round = 0; round < 20; ++round) {
        Rebuild();
        EXPECT_EQ(GameRound()->HoleWind().Force(), 0);
        const auto& v = Gen2()->Vertices();
        for (int i = 2; i <= Gen2()->endPoint; ++i)
            if (i < Gen2()->startHolePoint || i > Gen2()->endHolePoint) {
                EXPECT_EQ(v[i].y, 5000) << i;
            }
    }
}

TEST_F(FirstSegmentTest, WindIsCalmOrWithinTheRangeEitherWay) {
    GM()->rules.minWind = 1;
    GM()->rules.maxWind = 4;
    int calm = 0, left = 0, right = 0;
    for (int round = 0; round < 400; ++round) {
        GameRound()->DrawHoleWind();
        float w = GameRound()->HoleWind().Force();
        if (w == 0) {
            ++calm;
            continue;
        }
        ++(w > 0 ? left : right);
        EXPECT_GE(std::fabs(w), 1);
        EXPECT_LE(std::fabs(w), 4);
    }
    EXPECT_GT(calm, 150);
    EXPECT_GT(left, 60);
    EXPECT_GT(right, 60);
}

TEST_F(FirstSegmentTest, TheSameSeedBuildsTheSameCourse) {
    std::vector<Vec3> first = Gen2()->Vertices();
    float wind = GameRound()->HoleWind().Force();
    StartEngine(kSeed);
    EXPECT_EQ(Gen2()->Vertices(), first);
    EXPECT_EQ(GameRound()->HoleWind().Force(), wind);
    StartEngine(kSeed + 1);
    EXPECT_NE(Gen2()->Vertices(), first);
}

TEST_F(FirstSegmentTest, TheTerrainIsSolidFromAbove) {
    // A ball thrown hard at the start segment anywhere never ends up inside it.
    StartPlaying();
    const auto& v = Gen2()->Vertices();
    Vec3 g = Gen2()->transform().Position();
    engine::Rigidbody2D* rb = Ball()->myRB;
    // Samples the first columns after the tee, the left rim, where the 0.4 offset drops the ball
    // into the hole, and the column before the right end.
    for (int i : {2, 3, Gen2()->startHolePoint, Gen2()->endPoint - 1}) {
        Ball()->transform().SetPosition({g.x + v[i].x + 0.4f, g.y + v[i].y + 8, 5});
        rb->SetVelocity({0, -60});
        for (int f = 0; f < 45; ++f) {
            Frames(1);
            // Tested after every frame, since a ball that fell through is put back on the tee and
            // would look fine at the end.
            ASSERT_FALSE(InsideGround(Gen2(), BallPos().xy())) << "column " << i << " frame " << f;
        }
    }
}

// A game starts gently, whatever its seed: no ground over the tee or just past it rises above the
// tee (seeds 6 and 11 once opened with a wall there), the first wind is light, and a plain shot
// up and to the right leaves the tee.
TEST_F(FirstSegmentTest, EveryGameStartsWithoutAWallAtTheTeeAndInALightWind) {
    for (uint64_t seed : {1u, 2u, 6u, 11u, 12u, 21u, 31u, 41u, 977u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StartEngine(seed);
        course::PlaneGen2* g = Gen2();
        const auto& v = g->Vertices();
        const float reach = v[1].x + g->GridStep();
        for (int i = 2; i < g->startHolePoint; ++i) {
            float stepsOn = std::max(0.0f, (v[i].x - reach) / g->GridStep());
            EXPECT_LE(v[i].y, v[0].y + course::PlaneGen::kGentleRise * stepsOn + 1e-4f) << "entry " << i;
        }
        EXPECT_LE(std::fabs(GameRound()->HoleWind().Force()), GM()->rules.firstHoleMaxWind + 1e-5f);
        ASSERT_EQ(GameRound()->HoleWinds().size(), 1u);
        EXPECT_EQ(GameRound()->HoleWinds()[0], GameRound()->HoleWind().Force()) << "kept as it blows";
        StartPlaying();
        WaitForRest();
        Drag({300, 500}, {200, 420});
        WaitForRest();
        EXPECT_GT(BallPos().x, g->WorldPoint(1).x) << "off the tee with the first shot";
    }
}

}  // namespace
