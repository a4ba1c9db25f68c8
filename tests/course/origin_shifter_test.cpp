// Moving the world back towards the origin: the same shot ends at the same point, a sink at the
// moment of a shift plays on as without it, and nothing the player sees or the game keeps changes.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "course/course_fixture.h"
#include "course/origin_shifter.h"
#include "course/plane_gen3.h"
#include "engine/core/world_shift.h"
#include "engine/text/font_library.h"
#include "engine/ui/text.h"
#include "game/layers.h"
#include "ui/ui_manager.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// What the player sees and the game keeps, apart from world positions.
struct Shown {
    int score = 0, best = 0, strokes = 0, shotsThisHole = 0, currentGround = 0;
    std::vector<std::string> texts;
    bool operator==(const Shown&) const = default;
};

// A software view of the game's size, for comparing two frames pixel by pixel.
class View {
public:
    explicit View(engine::Engine& e) : engine_(e) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, e.ScreenWidth(), e.ScreenHeight(), 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        e.Render().SetRenderer(renderer_);
    }
    ~View() {
        engine_.Render().SetRenderer(nullptr);
        engine::FontLibrary::ReleaseTextures();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    std::vector<std::uint8_t> Draw() {
        engine_.Render().RenderFrame(engine_.ScreenWidth(), engine_.ScreenHeight());
        std::vector<std::uint8_t> px(static_cast<size_t>(engine_.ScreenWidth()) * engine_.ScreenHeight() * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), engine_.ScreenWidth() * 4);
        return px;
    }

private:
    engine::Engine& engine_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Pixels whose colour differs by more than `tolerance` in a channel.
int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int tolerance) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
            if (std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])) > tolerance) {
                ++n;
                break;
            }
    return n;
}

class OriginShifterTest : public CourseTest {
protected:
    course::OriginShifter* Shifter() { return E().FindObjectOfType<course::OriginShifter>(); }
    course::PlaneGen3* Gen3() { return E().FindObjectOfType<course::PlaneGen3>(); }

    Shown Now() {
        Shown s{GameRound()->Score(), Score()->HighScore(), GameRound()->Strokes(), Ball()->ShotsThisHole(), Grounds()->currentGround, {}};
        auto* ui = E().FindObjectOfType<ui::UIManager>();
        for (engine::ui::Text* t : {ui->hud.score, ui->hud.bestScore, ui->hud.strokeRemainingText})
            if (t) s.texts.push_back(t->GetText());
        return s;
    }
    // Where the ball sits on the screen, in pixels.
    Vec3 BallOnScreen() { return engine::Camera::Main()->WorldToScreenPoint(BallPos()); }

    // Plays a game from its start: a short shot, then `more` frames; the world shifted by
    // `offset` after the ball first rests (nothing shifted when it is zero). The rest point of
    // the shot, in the world as it was before any shift.
    Vec3 ShotAfterShift(Vec3 offset) {
        StartEngine(kSeed);
        StartPlaying();
        WaitForRest();
        engine::WorldShift::Apply(offset);
        Drag({280, 500}, {200, 470});
        WaitForRest();
        return BallPos() + offset;
    }
};

TEST_F(OriginShifterTest, TheSameShotInAShiftedWorldEndsAtTheSameRestPoint) {
    Vec3 unshifted = ShotAfterShift({});
    // Offsets the game could take here (the ball lies 5,000 units up), each towards the origin.
    for (Vec3 offset : {Vec3{0, 5120, 0}, Vec3{0, 4096, 0}, Vec3{-1024, 5120, 0}}) {
        SCOPED_TRACE(offset.x);
        Vec3 shifted = ShotAfterShift(offset);
        EXPECT_NEAR(shifted.x, unshifted.x, 0.02f);
        EXPECT_NEAR(shifted.y, unshifted.y, 0.02f);
    }
}

TEST_F(OriginShifterTest, OffsetsAreWholeAndTakeTheBallNearTheOrigin) {
    for (Vec3 p : {Vec3{8200.3f, 5104.7f, 5}, Vec3{-9000, 100, 5}, Vec3{123456.75f, 2e5f, 5}}) {
        Vec3 o = engine::WorldShift::OffsetToward(p);
        EXPECT_EQ(std::fmod(o.x, engine::WorldShift::kUnit), 0.0f);
        EXPECT_EQ(std::fmod(o.y, engine::WorldShift::kUnit), 0.0f);
        EXPECT_EQ(o.z, 0.0f);
        EXPECT_LE(std::fabs(p.x - o.x), engine::WorldShift::kUnit / 2);
        EXPECT_LE(std::fabs(p.y - o.y), engine::WorldShift::kUnit / 2);
        // Subtracting it from a point near the ball is exact.
        EXPECT_EQ((p.x - o.x) + o.x, p.x);
        EXPECT_EQ((p.y - o.y) + o.y, p.y);
    }
}

TEST_F(OriginShifterTest, AShiftChangesNothingTheGameKeepsOrThePlayerSees) {
    StartPlaying();
    WaitForRest();
    Drag({280, 500}, {262, 492});
    Frames(20);  // the ball in flight, its trail drawn
    View view(E());
    std::vector<std::uint8_t> before = view.Draw();
    Shown shownBefore = Now();
    Vec3 ball = BallPos(), tee = Current()->playerStartPos, cam = CameraTransform().Position();
    Vec3 flag = GM()->holeCheckPoint->transform.Position();
    Vec3 cup = Current()->WorldPoint(Current()->middlePoint);
    float centre = Grounds()->GetCenterY(Grounds()->currentGround);
    Vec2 previousPose = Ball()->myRB->PreviousPose().position;
    const Vec3 offset{2048, 5120, 0};
    engine::WorldShift::Apply(offset);
    std::vector<std::uint8_t> after = view.Draw();
    EXPECT_EQ(Now(), shownBefore);
    EXPECT_LT(DifferingPixels(before, after, 2), 10) << "the picture is the same";
    EXPECT_EQ(BallPos(), ball - offset);
    EXPECT_EQ(Current()->playerStartPos, tee - offset);
    EXPECT_EQ(CameraTransform().Position(), cam - offset);
    EXPECT_EQ(GM()->holeCheckPoint->transform.Position(), flag - offset);
    EXPECT_NEAR(Current()->WorldPoint(Current()->middlePoint).y, cup.y - offset.y, 1e-3f);
    EXPECT_EQ(Grounds()->GetCenterY(Grounds()->currentGround), centre - offset.y) << "the camera's settling height";
    EXPECT_TRUE(InsideGround(Current(), (cup - offset).xy() + Vec2{0, -0.5f}));
    // The physics world moved with it: the body, its drawn poses and the static ground.
    EXPECT_EQ(Ball()->myRB->CurrentPose().position, (ball - offset).xy());
    EXPECT_EQ(Ball()->myRB->PreviousPose().position, previousPose - offset.xy()) << "drawn between its steps as before";
    EXPECT_TRUE(E().Physics().OverlapCircle((cup - offset).xy(), 0.2f, game::kGroundLayer.Mask()));
    // Played on, the game stays where it would have been.
    WaitForRest();
    EXPECT_EQ(Now().strokes, shownBefore.strokes);
}

TEST_F(OriginShifterTest, ASinkRightAtAShiftPlaysOnAsWithoutIt) {
    // The same game twice: once never shifted, once shifted on the frame after the sink, while
    // the camera glides, the bridging copy is pending and the confetti flies.
    struct Outcome {
        Shown shown;
        Vec3 ballOnScreen, teeAhead, bridgeCup;
        Vec3 rest;  // after one more shot, in the unshifted world
        int shifts = 0;
        bool canHit = false;
    };
    auto play = [&](bool shift) {
        StartEngine(kSeed);
        Shifter()->shiftDistance = shift ? 0 : 1e9f;
        StartPlaying();
        WaitForRest();
        DropIntoHole();
        EXPECT_TRUE(RunUntil([&] { return Gliding(); }, 120));
        Vec3 offset = engine::WorldShift::OffsetToward(BallPos());
        Frames(1);  // the shift, if any
        Outcome o;
        o.shifts = Shifter()->Shifts();
        if (!shift) offset = {};
        EXPECT_TRUE(RunUntil([&] { return !Follow()->isMoving; }, 600)) << "the glide ends";
        Frames(60);
        o.shown = Now();
        o.canHit = Ball()->canHit;
        o.ballOnScreen = BallOnScreen();
        o.teeAhead = Current()->playerStartPos + offset;
        o.bridgeCup = Gen3()->transform().TransformPoint(Gen3()->meshRenderer->mesh.Vertices()[Gen2()->middlePoint]) + offset;
        WaitForRest();
        Drag({280, 500}, {200, 470});
        WaitForRest();
        o.rest = BallPos() + offset;
        return o;
    };
    Outcome plain = play(false), shifted = play(true);
    EXPECT_EQ(plain.shifts, 0);
    EXPECT_EQ(shifted.shifts, 1);
    EXPECT_EQ(shifted.shown, plain.shown);
    EXPECT_TRUE(shifted.canHit);
    EXPECT_NEAR(shifted.ballOnScreen.x, plain.ballOnScreen.x, 0.05f);
    EXPECT_NEAR(shifted.ballOnScreen.y, plain.ballOnScreen.y, 0.05f);
    EXPECT_NEAR(Distance(shifted.teeAhead, plain.teeAhead), 0, 1e-3f);
    EXPECT_NEAR(Distance(shifted.bridgeCup, plain.bridgeCup), 0, 1e-3f) << "the bridging copy stands where the hole was";
    // The drag is read through the camera: the unshifted game does that 5,000 units up, where a
    // float's step is 1/2048, and its shot comes out a few parts in 100,000 apart.
    EXPECT_NEAR(Distance(shifted.rest, plain.rest), 0, 0.25f);
}

}  // namespace
