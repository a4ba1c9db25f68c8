#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/system/engine.h"
#include "engine/text/font_library.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace ui_test {

using engine::Vec2;

// Stands in for the course: records what the pointer looked like to game code.
struct CourseProbe : engine::Component {
    int downs = 0, helds = 0, ups = 0;
    void Update() override {
        const engine::Input& input = engine::Engine::Get().GetInput();
        downs += input.GetMouseButtonDown() ? 1 : 0;
        helds += input.GetMouseButton() ? 1 : 0;
        ups += input.GetMouseButtonUp() ? 1 : 0;
    }
};

// An engine with the game's 540x960 view and no renderer, as tests of game logic run it.
class UiTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::Engine::Options{}};
    engine::Input& input = engine.GetInput();

    engine::ui::Canvas* NewCanvas(int sortingOrder = 0) { return engine::ui::CreateCanvas("canvas", sortingOrder); }

    // A widget placed at a point of its parent, size and offset in reference pixels.
    engine::ui::UIRect* Widget(engine::Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
        engine::ui::UIRect* r = engine::ui::CreateWidget("widget", parent);
        r->Place(anchor, size, offset);
        return r;
    }

    void Press(Vec2 at) {
        input.PointerDown(at);
        engine.RunFrames(1);
    }
    void Move(Vec2 to) {
        input.PointerMove(to);
        engine.RunFrames(1);
    }
    void Release(Vec2 at) {
        input.PointerUp(at);
        engine.RunFrames(1);
    }
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }
};

// A software renderer the size of the engine's view, wired into the engine's render system.
class SoftwareView {
public:
    SoftwareView(engine::Engine& engine, int width, int height) : engine_(engine), width_(width), height_(height) {
        engine.SetScreenSize(width, height);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        engine.Render().SetRenderer(renderer_);
    }
    ~SoftwareView() {
        engine_.Render().SetRenderer(nullptr);
        engine::FontLibrary::ReleaseTextures();  // they belong to this renderer
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SoftwareView(const SoftwareView&) = delete;
    SoftwareView& operator=(const SoftwareView&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    void Draw() { engine_.Render().RenderFrame(width_, height_); }

    // The whole view, RGBA, top row first.
    std::vector<std::uint8_t> Pixels() const {
        std::vector<std::uint8_t> px(static_cast<size_t>(width_) * height_ * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), width_ * 4);
        return px;
    }

    // Colour at a point given like pointer positions (origin bottom-left).
    SDL_Color At(Vec2 p) const {
        std::vector<std::uint8_t> px(static_cast<size_t>(width_) * height_ * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), width_ * 4);
        int x = static_cast<int>(p.x), y = height_ - 1 - static_cast<int>(p.y);
        const std::uint8_t* c = &px[(static_cast<size_t>(y) * width_ + x) * 4];
        return {c[0], c[1], c[2], c[3]};
    }

    // Columns (x, left to right) that hold any pixel differing from the background.
    std::pair<int, int> LitColumns(SDL_Color background) const {
        std::vector<std::uint8_t> px(static_cast<size_t>(width_) * height_ * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), width_ * 4);
        int left = width_, right = -1;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const std::uint8_t* c = &px[(static_cast<size_t>(y) * width_ + x) * 4];
                if (c[0] == background.r && c[1] == background.g && c[2] == background.b) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        return {left, right};
    }

private:
    engine::Engine& engine_;
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

inline bool FontInstalled() { return engine::FontLibrary::Get("DejaVuSans-Bold", 20) != nullptr; }

}  // namespace ui_test
