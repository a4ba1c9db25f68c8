// The cost of the HUD on a frame: the same world drawn on the software renderer at 540x960,
// with and without a HUD of about fifteen widgets and eight texts, and the heap allocations
// each steady frame makes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/camera.h"
#include "engine/system/engine.h"
#include "engine/text/font_library.h"
#include "engine/render/render.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "alloc_counter.h"


namespace {

using engine::Color;
using engine::Vec2;
using namespace engine::ui;

constexpr int kWidth = 540, kHeight = 960;

// A course-like world: sky, two background hill layers, the terrain and the ball.
struct World {
    // The sprite renderers made in Build keep bare pointers to these sprites, so a World has to
    // stay where it is and outlive the engine objects that draw it.
    engine::Sprite sky, farHills, nearHills, ground, ball;

    World() {
        sky.AddQuad({-4, -6}, {4, -6}, {4, 6}, {-4, 6}, Color::Rgb(135, 200, 235));
        farHills.AddRoundedRect({-4, -6}, {4, 0.5f}, 1.5f, Color::Rgb(110, 170, 130, 200));
        nearHills.AddRoundedRect({-4, -6}, {4, -0.5f}, 1.0f, Color::Rgb(90, 150, 100, 220));
        // Sixteen strips, each 0.5 wide, run from x = -4 to 4. The tops step through -1.5, -1.2
        // and -0.9, and a strip's right height is computed as the next one's left height, so no
        // gaps open: strip 2 falls from -0.9 to -1.5, where strip 3 begins.
        for (int i = 0; i < 16; ++i) {  // a bumpy strip of terrain
            float x0 = -4 + i * 0.5f, x1 = x0 + 0.5f;
            float y0 = -1.5f + 0.3f * static_cast<float>(i % 3), y1 = -1.5f + 0.3f * static_cast<float>((i + 1) % 3);
            ground.AddQuad({x0, -6}, {x1, -6}, {x1, y1}, {x0, y0}, Color::Rgb(96, 180, 80));
        }
        ball.AddDisc({0, 0}, 0.15f, Color{1, 1, 1, 1}, Color::Rgb(220, 220, 220));
    }

    void Build(engine::Engine& e) {
        auto* cam = e.CreateObject("camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        // Listed from back to front: z starts at 30 and drops by 5 a layer, which puts the sky at
        // 30 and the ball at 10. Reordering the array therefore changes the depths as well.
        const engine::Sprite* layers[] = {&sky, &farHills, &nearHills, &ground, &ball};
        float z = 30;
        for (const engine::Sprite* s : layers) {
            auto* o = e.CreateObject("layer");
            o->transform.localPosition = {0, s == &ball ? -1.0f : 0.0f, z};
            o->AddComponent<engine::SpriteRenderer>()->sprite = s;
            z -= 5;
        }
    }
};

// Handles to the widgets that Stage::Frame touches again on every frame. They all stay null in a
// stage without a HUD, and Frame tests score alone to stand for the whole set, so BuildHud has to
// fill in every one.
struct Hud {
    Text* score = nullptr;
    Text* best = nullptr;
    Text* strokes = nullptr;
    Text* wind = nullptr;
    Animator* windArrow = nullptr;
};

// The widget becomes a child of parent, and the anchor is a fraction of the parent's box with y =
// 1 at the top: {0.5, 0.5} is its middle and {0, 1} its top left corner.
Text* AddText(engine::Transform& parent, Vec2 anchor, Vec2 size, float fontSize, const char* s) {
    UIRect* r = CreateWidget("text", parent);
    r->Place(anchor, size);
    Text* t = r->gameObject()->AddComponent<Text>();
    t->fontSize = fontSize;
    t->SetText(s);
    return t;
}

Image* AddImage(engine::Transform& parent, Vec2 anchor, Vec2 size, Color color, Image::Shape shape) {
    UIRect* r = CreateWidget("image", parent);
    r->Place(anchor, size);
    Image* image = r->gameObject()->AddComponent<Image>();
    image->color = color;
    image->shape = shape;
    return image;
}

// The in-game screen: top bar with score and best, strokes box, wind box, pause and menu buttons.
Hud BuildHud() {
    Hud hud;
    Canvas* canvas = CreateCanvas("hud");
    engine::Transform& root = canvas->transform();
    const Color shade = Color::Rgb(20, 30, 40, 110);

    UIRect* header = CreateWidget("header", root);
    // Both anchors lie at y = 1, so the bar spans the top edge. With the pivot on its own upper
    // edge, the height of 150 hangs down from there.
    header->Stretch({0, 1}, {1, 1});
    header->pivot = {0.5f, 1};
    header->size = {0, 150};
    header->gameObject()->AddComponent<Panel>()->color = Color::Rgb(0, 0, 0, 40);
    hud.score = AddText(header->transform(), {0.5f, 0.5f}, {300, 80}, 64, "12");
    hud.score->gameObject()->AddComponent<Animator>()->AddState("NewScore", AnimationClip::Pop());
    hud.best = AddText(header->transform(), {0.5f, 0}, {300, 30}, 22, "BEST 48");
    AddText(header->transform(), {0, 1}, {160, 30}, 20, "LEVEL 3")->alignment = engine::Font::Align::Left;

    UIRect* strokeBox = CreateWidget("strokeBox", root);
    strokeBox->Place({0, 1}, {150, 44}, {14, -170});
    auto* strokePanel = strokeBox->gameObject()->AddComponent<Panel>();
    strokePanel->color = shade;
    // Half the box's height of 44, which rounds the ends fully; the buttons below do the same with
    // 32 for a height of 64.
    strokePanel->cornerRadius = 22;
    // The circles sit at 0.12, 0.27, 0.42, 0.57 and 0.72 of the box's width. In a box 150 wide
    // that is a step of 22.5 for circles 14 wide, and it leaves the right end free for the text at
    // 0.85.
    for (int i = 0; i < 5; ++i)
        AddImage(strokeBox->transform(), {0.12f + 0.15f * static_cast<float>(i), 0.5f}, {14, 14}, Color{1, 1, 1, 1},
                 Image::Shape::Circle);
    hud.strokes = AddText(strokeBox->transform(), {0.85f, 0.5f}, {40, 30}, 22, "+2");

    UIRect* windBox = CreateWidget("windBox", root);
    windBox->Place({1, 1}, {150, 44}, {-14, -170});
    auto* windPanel = windBox->gameObject()->AddComponent<Panel>();
    windPanel->color = shade;
    windPanel->cornerRadius = 22;
    Image* arrow = AddImage(windBox->transform(), {0.3f, 0.5f}, {50, 8}, Color{1, 1, 1, 1}, Image::Shape::Rect);
    hud.windArrow = arrow->gameObject()->AddComponent<Animator>();
    // The rotation swings ten to either side of 180, so the measured HUD has a moving part and is
    // not wholly still.
    hud.windArrow->AddState("WindLeft", {{{Tween::Property::Rotation, 170, 190, 1.0f, 0, Tween::Ease::PingPong}}, true});
    hud.wind = AddText(windBox->transform(), {0.75f, 0.5f}, {70, 30}, 22, "1.5");

    const char* labels[] = {"II", "MENU"};
    for (int i = 0; i < 2; ++i) {
        UIRect* b = CreateWidget("button", root);
        // The two buttons stand at a quarter and three quarters of the width, raised 40 from the
        // bottom edge.
        b->Place({0.25f + 0.5f * static_cast<float>(i), 0}, {120, 64}, {0, 40});
        auto* face = b->gameObject()->AddComponent<Image>();
        face->cornerRadius = 32;
        face->color = Color::Rgb(255, 255, 255, 230);
        b->gameObject()->AddComponent<Button>();
        AddText(b->transform(), {0.5f, 0.5f}, {120, 64}, 26, labels[i])->color = Color::Rgb(34, 52, 60);
    }
    AddText(root, {0.5f, 0.3f}, {400, 40}, 24, "drag back, release to shoot");
    return hud;
}

// One engine, one software renderer at the game's view size.
class Stage {
public:
    // The order matters: the surface is the software renderer's target, the engine needs that
    // renderer to draw, and BuildHud is handed no engine, so one has to exist before it runs.
    explicit Stage(bool withHud) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        engine::Engine::Options options;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        engine_ = std::make_unique<engine::Engine>(options);
        engine_->Render().SetRenderer(renderer_);
        world_.Build(*engine_);
        if (withHud) hud_ = BuildHud();
        for (int i = 0; i < 30; ++i) Frame();  // start-ups, fonts, atlases, scratch buffers
    }
    ~Stage() {
        // The engine goes first, by hand. Left to the members' own order, world_ would be
        // destroyed before engine_, while sprite renderers still pointed at its sprites. The font
        // textures belong to the renderer and must be released while it lives, and the surface it
        // draws into is freed last.
        engine_.reset();
        engine::FontLibrary::ReleaseTextures();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    void Frame() {
        // What the screen flow does every frame: the same numbers again.
        if (hud_.score) {
            // Values that don't change still pass through the setters, so whatever a repeated call
            // costs or allocates is part of the measured frame.
            hud_.score->SetNumber(12);
            hud_.best->SetNumber(48);
            hud_.strokes->SetText("+2");
            hud_.wind->SetText("1.5");
            hud_.windArrow->Play("WindLeft");  // asked for every frame, as the wind indicator does
        }
        // Update first, then draw, so that the picture shows the state this frame has just
        // reached.
        engine_->Frame(engine::Time::FrameInterval());
        engine_->Render().RenderFrame(kWidth, kHeight);
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    World world_;
    Hud hud_;
};

void RunFrames(benchmark::State& state, bool withHud) {
    Stage stage(withHud);
    // Read after the stage is built, so the allocations of its setup and its 30 warm-up frames
    // stay out of the count. The library may call this function several times with different
    // iteration counts, and each call builds a fresh stage.
    const long before = bench::allocations.load();
    for (auto _ : state) stage.Frame();
    const long made = bench::allocations.load() - before;
    // An average over the timed frames: 50 allocations in 100 frames give 0.5, so a fraction means
    // that some frames allocate and others don't.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

void BM_FrameWorldOnly(benchmark::State& state) { RunFrames(state, false); }
// Only the HUD differs between the two runs, so this time less that of the world alone is what the
// HUD costs.
void BM_FrameWorldAndHud(benchmark::State& state) { RunFrames(state, true); }

BENCHMARK(BM_FrameWorldOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWorldAndHud)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
