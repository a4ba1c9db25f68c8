// Bodies are drawn between their physics steps: a ball flying at constant speed moves evenly
// on screen at frame rates that do not divide the 0.02 s step, a ball put back on its tee is
// drawn there at once, and the positions the game reads stay the physics' own.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/system/engine.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kOrthographicSize = 24;
constexpr float kPixelsPerUnit = kHeight / (2 * kOrthographicSize);  // 20
constexpr float kSpeed = 30;  // world units per second: 12 pixels per physics step

// An engine drawing into an offscreen picture through the software renderer, with a camera at
// the origin over a black background.
class DrawnMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        engine.Render().SetRenderer(renderer_);
        GameObject* cam = engine.CreateObject("camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = kOrthographicSize;
        camera->backgroundColor = {0, 0, 0, 1};
        square_.AddRect({-0.25f, -0.25f}, {0.25f, 0.25f}, {1, 1, 1, 1});
    }
    void TearDown() override {
        engine.Render().SetRenderer(nullptr);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    // A body at `at` with nothing pulling on it, moving at `velocity`.
    GameObject* Flier(Vec2 at, Vec2 velocity) {
        GameObject* o = engine.CreateObject("ball");
        o->transform.localPosition = {at.x, at.y, 5};
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->SetVelocity(velocity);
        return o;
    }
    SpriteRenderer* Picture(GameObject& o) {
        auto* picture = o.AddComponent<SpriteRenderer>();
        picture->sprite = &square_;
        return picture;
    }
    GameObject* ChildPicture(GameObject& parent, Vec3 offset) {
        GameObject* child = engine.CreateObject("picture", &parent.transform);
        child->transform.localPosition = offset;
        Picture(*child);
        return child;
    }

    void Draw() { engine.Render().RenderFrame(kWidth, kHeight); }
    // The rightmost column of the picture holding anything but the background, or -1.
    int FrontColumn() {
        std::vector<std::uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kWidth * 4);
        for (int x = kWidth - 1; x >= 0; --x)
            for (int y = 0; y < kHeight; ++y) {
                const std::uint8_t* c = &px[(static_cast<size_t>(y) * kWidth + x) * 4];
                if (c[0] || c[1] || c[2]) return x;
            }
        return -1;
    }

    Engine engine{Engine::Options{}};

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Sprite square_;
};

// ---- even motion

enum class Drawn { PictureOnTheBody, PictureOnAChild, Trail };

std::string DrawnName(Drawn d) {
    switch (d) {
        case Drawn::PictureOnTheBody: return "PictureOnTheBody";
        case Drawn::PictureOnAChild: return "PictureOnAChild";
        case Drawn::Trail: return "Trail";
    }
    return "";
}

class EvenMotionTest : public DrawnMotionTest, public ::testing::WithParamInterface<std::tuple<int, Drawn>> {};

// Without interpolation a 60 fps frame would show the ball advancing 12, 12, 12, 12, 12 and then
// 0 pixels; drawn between its steps it advances 10 every frame.
TEST_P(EvenMotionTest, ABodyAtConstantSpeedAdvancesEvenlyFromFrameToFrame) {
    const auto [frameRate, drawn] = GetParam();
    const float dt = 1.0f / static_cast<float>(frameRate);
    ASSERT_NE(std::fmod(dt, Time::fixedDeltaTime), 0.0f);
    GameObject* ball = Flier({-12, 0}, {kSpeed, 0});
    switch (drawn) {
        case Drawn::PictureOnTheBody: Picture(*ball); break;
        case Drawn::PictureOnAChild: ChildPicture(*ball, {0.5f, 0, 0}); break;
        case Drawn::Trail: {
            auto* trail = ball->AddComponent<TrailRenderer>();
            trail->startColor = trail->endColor = {1, 1, 1, 1};
            break;
        }
    }
    const float expected = kSpeed * dt * kPixelsPerUnit;
    int previous = -1, measured = 0;
    // The previous picture had a physics step behind it to draw along, and showed something
    // (the trail is thinner than a pixel right after the first step).
    bool stepBehind = false;
    for (int frame = 0; frame < 24; ++frame) {
        engine.Frame(dt);
        Draw();
        int front = FrontColumn();
        if (stepBehind && previous >= 0) {
            EXPECT_NEAR(front - previous, expected, 1.0f) << "frame " << frame;
            ++measured;
        }
        stepBehind = engine.Physics().StepCount() > 0;
        previous = front;
    }
    EXPECT_GE(measured, 20);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, EvenMotionTest,
                         ::testing::Combine(::testing::Values(45, 60, 144),
                                            ::testing::Values(Drawn::PictureOnTheBody, Drawn::PictureOnAChild, Drawn::Trail)),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "fps" + DrawnName(std::get<1>(info.param));
                         });

TEST_F(DrawnMotionTest, ASpinningBodyTurnsEvenly) {
    const float dt = 1.0f / 60;
    const float spin = 6;  // radians per second
    GameObject* wheel = Flier({0, 0}, {0, 0});
    auto* rb = wheel->GetComponent<Rigidbody2D>();
    rb->SetAngularVelocity(spin);
    GameObject* rim = ChildPicture(*wheel, {1, 0, 0});
    float previous = 0;
    for (int frame = 0; frame < 20; ++frame) {
        engine.Frame(dt);
        Vec3 p = DrawnTransform(rim->transform, engine.FixedStepFraction()).Position();
        float angle = std::atan2(p.y, p.x);
        if (frame >= 3) {
            EXPECT_NEAR(angle - previous, spin * dt, 1e-3f) << "frame " << frame;
        }
        previous = angle;
    }
}

// ---- teleports

// The ball put back on its tee at every phase of the 60 fps frames against the physics steps
// (seven frames a round, the pattern repeats every six): it shows on the tee in the very next
// picture, never somewhere between the old place and the new one; a ball that keeps its speed
// shows at most one step's travel past the tee.
TEST_F(DrawnMotionTest, ABallPutBackOnItsTeeIsDrawnThereAtOnce) {
    const float dt = 1.0f / 60;
    const Vec3 tee{6, 2, 5};
    GameObject* ball = Flier({tee.x, tee.y}, {});
    GameObject* picture = ChildPicture(*ball, {});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    for (bool keepsSpeed : {false, true}) {
        for (int phase = 0; phase < 6; ++phase) {
            SCOPED_TRACE((keepsSpeed ? "moving on, phase " : "stopped, phase ") + std::to_string(phase));
            rb->SetVelocity({kSpeed, 0});
            for (int i = 0; i < 6; ++i) engine.Frame(dt);  // 3 units on from the tee
            ball->transform.SetPosition(tee);
            if (!keepsSpeed) rb->SetVelocity({0, 0});
            engine.Frame(dt);
            Vec3 drawn = DrawnTransform(picture->transform, engine.FixedStepFraction()).Position();
            EXPECT_FLOAT_EQ(drawn.y, tee.y);
            if (keepsSpeed) {
                EXPECT_GE(drawn.x, tee.x);
                EXPECT_LE(drawn.x, tee.x + kSpeed * Time::fixedDeltaTime + 1e-4f);
            } else {
                EXPECT_FLOAT_EQ(drawn.x, tee.x);
            }
        }
    }
}

// ---- the game's positions

// Drawing places the ball between steps but leaves its transform where the physics put it:
// the rest test, the hole line and the aim all read the real position.
TEST_F(DrawnMotionTest, TheGameReadsThePhysicsPositionWhateverIsDrawn) {
    const float dt = 1.0f / 60;
    GameObject* ball = Flier({-10, 0}, {kSpeed, 5});
    Picture(*ball);
    GameObject* picture = ChildPicture(*ball, {0, 0.3f, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    int drawnElsewhere = 0;
    for (int frame = 0; frame < 30; ++frame) {
        engine.Frame(dt);
        Draw();
        b2Vec2 body = rb->Body()->GetPosition();
        Vec3 real = ball->transform.Position();
        EXPECT_EQ(real.x, body.x);
        EXPECT_EQ(real.y, body.y);
        EXPECT_EQ(picture->transform.Position().y, body.y + 0.3f);
        Vec3 drawn = DrawnTransform(ball->transform, engine.FixedStepFraction()).Position();
        drawnElsewhere += drawn.x != real.x ? 1 : 0;
    }
    EXPECT_GT(drawnElsewhere, 20) << "the ball is drawn behind its latest step";

    rb->interpolate = false;
    engine.Frame(dt);
    Vec3 drawn = DrawnTransform(picture->transform, engine.FixedStepFraction()).Position();
    EXPECT_EQ(drawn.x, picture->transform.Position().x) << "without interpolation: where the latest step left it";
    EXPECT_EQ(drawn.y, picture->transform.Position().y);
}

}  // namespace
