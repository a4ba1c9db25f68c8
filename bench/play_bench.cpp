// The cost of the course's building blocks and of one frame of steady play, with its heap
// allocations. No rendering: this is the game logic and physics alone.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <chrono>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "course/ground_manager.h"
#include "course/plane_gen.h"
#include "camera/camera_follow.h"
#include "engine/render/camera.h"
#include "engine/system/engine.h"
#include "engine/physics/physics.h"
#include "engine/math/random.h"
#include "engine/time/time.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "game/round.h"
#include "progression/my_level_manager.h"
#include "scenes/main_scene.h"

namespace {

// The Main scene in memory only, started and playing.
struct PlayingScene {
    std::unique_ptr<engine::Engine> engine;
    PlayingScene() {
        engine::Random::Seed(1);
        engine = std::make_unique<engine::Engine>(engine::Engine::Options{});
        scenes::RegisterScenes();
        engine->LoadScene("Main");
        engine->RunFrames(1);
        Gm()->StartGame();
        engine->RunFrames(30);
    }
    game::GameManager* Gm() { return game::GameManager::Instance(); }
    game::PlayerController* Ball() { return Gm()->playerController; }
    template <typename T>
    T* Find() { return engine->FindObjectOfType<T>(); }
};

// Building the next segment with its mesh and collider. Box2D files the collider's new pieces
// for the next step's contact search; that step is left out of the build's time here, and the
// second benchmark times the two together.
void BM_SegmentBuild(benchmark::State& state) {
    PlayingScene scene;
    auto* completed = scene.Find<course::PlaneGen2>();
    for (auto _ : state) {
        completed->PlaceNextSegment();
        state.PauseTiming();
        scene.engine->Physics().Step(0.02f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SegmentBuild);

void BM_SegmentBuildAndNextStep(benchmark::State& state) {
    PlayingScene scene;
    auto* completed = scene.Find<course::PlaneGen2>();
    for (auto _ : state) {
        completed->PlaceNextSegment();
        scene.engine->Physics().Step(0.02f);
    }
}
BENCHMARK(BM_SegmentBuildAndNextStep);

// One frame of play: the ball aimed with a drag, shot, flying, rolling and resting, over and
// over from its tee.
struct SteadyPlay {
    PlayingScene scene;
    game::PlayerController* ball = scene.Ball();
    course::PlaneGen2* tee = scene.Find<course::PlaneGen2>();
    int phase = 0;
    uint64_t shots = 0;
    void Frame() {
        engine::Engine& e = *scene.engine;
        engine::Input& input = e.GetInput();
        if (phase == 0) {
            game::Round::Current()->SetStrokes(5);
            ball->transform().SetPosition(tee->playerStartPos);
            ball->myRB->SetVelocity({0, 0});
            input.PointerDown({300, 500});
        } else if (phase < 9) {
            input.PointerMove({300.0f - 8.0f * static_cast<float>(phase), 500.0f - 4.0f * static_cast<float>(phase)});
        } else if (phase == 9) {
            input.PointerUp({230, 465});
            ++shots;
        }
        e.RunFrames(1);
        // After the shot: fly and roll, then start again once the ball rests (or after 4 s).
        if (phase < 10 || (phase < 130 && !(phase > 20 && ball->canDrag))) ++phase;
        else phase = 0;
    }
};

// The steady frame, with its heap allocations (frames that start a timed sequence, the hit
// sound, may allocate its frame), and then the same play profiled: where a frame's time goes,
// physics, scripts (start-ups and updates), timed sequences (and delayed calls) and widgets, in
// nanoseconds per frame, and the whole frame against its physics alone. With the argument 1 the
// level manager (the look following the stored level every frame) is switched off, as the
// reference for what it costs.
void BM_SteadyPlayFrame(benchmark::State& state) {
    SteadyPlay play;
    if (state.range(0) == 1) play.scene.Find<progression::MyLevelManager>()->SetEnabled(false);
    engine::Engine& e = *play.scene.engine;
    uint64_t frames = 0, allocs = 0, quietAllocs = 0, starts = 0;
    auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        uint64_t a0 = bench::allocations.load(), s0 = e.CoroutinesStarted();
        play.Frame();
        uint64_t a = bench::allocations.load() - a0, s = e.CoroutinesStarted() - s0;
        allocs += a;
        starts += s;
        if (s == 0) quietAllocs += a;
        ++frames;
    }
    double frameNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - began).count() /
                     static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["allocs_outside_sequence_starts"] = static_cast<double>(quietAllocs);
    state.counters["sequence_starts_per_frame"] = static_cast<double>(starts) / static_cast<double>(frames);
    state.counters["shots"] = static_cast<double>(play.shots);
    // The profile: the same play on, for as many frames again (at least a few shots' worth).
    e.SetProfiling(true);
    uint64_t profiled = std::max<uint64_t>(frames, 20000);
    for (uint64_t i = 0; i < profiled; ++i) play.Frame();
    const auto& profile = e.Profile();
    for (int p = 0; p < engine::Runtime::FrameProfile::kRender; ++p)
        state.counters[std::string("ns_") + engine::Runtime::FrameProfile::kNames[p]] =
            profile.nanoseconds[p] / static_cast<double>(profile.frames);
    double physicsNs = profile.nanoseconds[engine::Runtime::FrameProfile::kPhysics] / static_cast<double>(profile.frames);
    state.counters["frame_over_physics"] = frameNs / physicsNs;
    e.SetProfiling(false);
}
BENCHMARK(BM_SteadyPlayFrame)->Arg(0)->Arg(1);

// The minimal program's physics: one ball on a rolling chain of 24 edges, stepped as the game
// steps its world, thrown again and again so that it flies and rolls as the game's does.
struct ReferenceWorld {
    b2World world{b2Vec2(0, -9.8f)};
    b2Body* ball = nullptr;
    ReferenceWorld() {
        std::vector<b2Vec2> ground;
        for (int i = 0; i <= 24; ++i) {
            const float x = -15 + 30.0f * static_cast<float>(i) / 24;
            ground.emplace_back(x, -12 + 3 * std::sin(x * 0.4f));
        }
        b2BodyDef groundDef;
        b2ChainShape chain;
        // Box2D's chains collide on one side only, the right of the way they run: laid right to
        // left, the terrain is solid from above.
        std::vector<b2Vec2> solidFromAbove(ground.rbegin(), ground.rend());
        chain.CreateChain(solidFromAbove.data(), static_cast<int>(solidFromAbove.size()), solidFromAbove.front(),
                          solidFromAbove.back());
        world.CreateBody(&groundDef)->CreateFixture(&chain, 0);
        b2BodyDef ballDef;
        ballDef.type = b2_dynamicBody;
        ball = world.CreateBody(&ballDef);
        b2CircleShape circle;
        circle.m_radius = 0.4f;
        ball->CreateFixture(&circle, 1);
        Throw();
    }
    // A lob that flies for about 95 steps, lands and rolls for about as many, and again: a ball
    // touching the ground in about half its steps, as the game's does.
    void Throw() {
        ball->SetTransform(b2Vec2(-6, 0), 0);
        ball->SetLinearVelocity(b2Vec2(2, 4));
        ball->SetAngularVelocity(0);
        ball->SetAwake(true);
        steps_ = 0;
    }
    void Step() {
        world.Step(engine::Time::fixedDeltaTime, 8, 3);
        if (++steps_ >= 190 || ball->GetPosition().y < -30) Throw();
    }
    int steps_ = 0;
};

// A copy of the game's world made once (every body with its fixtures, sensors and filters), whose
// moving bodies are set to the game's before each step: Box2D's own cost for what the game's
// world holds, without the game's wrapper around the step.
struct WorldCopy {
    b2World world{b2Vec2(0, -9.8f)};
    std::vector<std::pair<b2Body*, b2Body*>> moving;  // the game's body, its copy
    explicit WorldCopy(b2World& game) {
        world.SetGravity(game.GetGravity());
        for (b2Body* b = game.GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.bullet = b->IsBullet();
            def.fixedRotation = b->IsFixedRotation();
            def.linearDamping = b->GetLinearDamping();
            def.angularDamping = b->GetAngularDamping();
            def.gravityScale = b->GetGravityScale();
            def.enabled = b->IsEnabled();
            b2Body* copy = world.CreateBody(&def);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                copy->CreateFixture(&fd);
            }
            if (b->GetType() == b2_dynamicBody) moving.emplace_back(b, copy);
        }
    }
    void Follow() {
        for (auto& [game, copy] : moving) {
            copy->SetTransform(game->GetPosition(), game->GetAngle());
            copy->SetLinearVelocity(game->GetLinearVelocity());
            copy->SetAngularVelocity(game->GetAngularVelocity());
            copy->SetAwake(game->IsAwake());
        }
    }
};

// The game's physics step in steady play (as the frame's profile times it) against the minimal
// program's step, in the same run, with what the game's world holds: bodies, fixtures, contacts
// (pairs whose boxes overlap) and those touching, on average over the steps, beside the share of
// steps the reference's ball touches its ground; and Box2D's step of a copy of the game's world,
// its bodies set as the game's before each step (the game's wrapper around the step left out).
void BM_PhysicsStepAgainstReference(benchmark::State& state) {
    SteadyPlay play;
    engine::Engine& e = *play.scene.engine;
    ReferenceWorld reference;
    b2World& world = e.Physics().World();
    double referenceNs = 0, contacts = 0, touching = 0, copyNs = 0, referenceTouching = 0;
    uint64_t referenceSteps = 0, samples = 0;
    WorldCopy copy(world);
    const int stepsBefore = e.Physics().StepCount();
    e.SetProfiling(true);
    for (auto _ : state) {
        play.Frame();
        const auto t0 = std::chrono::steady_clock::now();
        reference.Step();
        referenceNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        ++referenceSteps;
        copy.Follow();
        const auto t1 = std::chrono::steady_clock::now();
        copy.world.Step(engine::Time::fixedDeltaTime, 8, 3);
        copyNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t1).count();
        contacts += world.GetContactCount();
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
        for (b2Contact* c = reference.world.GetContactList(); c; c = c->GetNext()) referenceTouching += c->IsTouching() ? 1 : 0;
        ++samples;
    }
    const auto& profile = e.Profile();
    const double steps = static_cast<double>(e.Physics().StepCount() - stepsBefore);
    const double gameNs = profile.nanoseconds[engine::Runtime::FrameProfile::kPhysics] / std::max(1.0, steps);
    e.SetProfiling(false);
    int fixtures = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures += f->GetShape()->GetChildCount();
    const double n = static_cast<double>(samples);
    state.counters["game_step_ns"] = gameNs;
    state.counters["reference_step_ns"] = referenceNs / static_cast<double>(referenceSteps);
    state.counters["ratio"] = gameNs / (referenceNs / static_cast<double>(referenceSteps));
    state.counters["copy_step_ns"] = copyNs / n;
    state.counters["bodies"] = world.GetBodyCount();
    state.counters["shape_pieces"] = fixtures;
    state.counters["contacts"] = contacts / n;
    state.counters["touching"] = touching / n;
    state.counters["reference_touching"] = referenceTouching / n;
}
BENCHMARK(BM_PhysicsStepAgainstReference)->MinTime(2);

// The physics step alone with one ball on the ground, for comparison.
void BM_PhysicsStep(benchmark::State& state) {
    PlayingScene scene;
    for (auto _ : state) scene.engine->Physics().Step(0.02f);
}
BENCHMARK(BM_PhysicsStep);

// The frame that sinks the ball (score, next segment, mesh, collider, camera travel) and the
// bridging copy that follows half a glide later.
void BM_WinFrame(benchmark::State& state) {
    PlayingScene scene;
    engine::Engine& e = *scene.engine;
    game::PlayerController* ball = scene.Ball();
    auto* grounds = scene.Find<course::GroundManager>();
    auto* g1 = scene.Find<course::PlaneGen1>();
    auto* g2 = scene.Find<course::PlaneGen2>();
    auto* follow = engine::Camera::Main()->gameObject()->GetComponent<camera::CameraFollow>();
    uint64_t allocs = 0, wins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Wait out the previous travel, then rest the ball at the bottom of the current hole.
        while (follow->isMoving) e.RunFrames(1);
        course::PlaneGen* g = grounds->currentGround == 1 ? static_cast<course::PlaneGen*>(g1) : g2;
        engine::Vec3 bottom = g->WorldPoint(g->middlePoint);
        ball->transform().SetPosition({bottom.x, bottom.y + 0.31f, 5});
        ball->myRB->SetVelocity({0, 0});
        ball->canDrag = true;
        int score = game::Round::Current()->Score();
        uint64_t a0 = bench::allocations.load();
        state.ResumeTiming();
        e.RunFrames(1);
        g->GenerateG3();
        state.PauseTiming();
        allocs += bench::allocations.load() - a0;
        if (game::Round::Current()->Score() == score + 1) ++wins;
        state.ResumeTiming();
    }
    state.counters["wins"] = static_cast<double>(wins);
    state.counters["allocs_per_win"] = static_cast<double>(allocs) / static_cast<double>(wins ? wins : 1);
}
BENCHMARK(BM_WinFrame)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
