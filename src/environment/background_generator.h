#pragma once
#include <vector>

#include "engine/core/object.h"
#include "environment/background_type.h"
#include "progression/course_theme.h"

namespace engine {
struct Material;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace environment {

// The course's look: applying a theme sets the backdrop tiles' pictures and bands, the ground
// and sky materials, the falling particles, the ball and its trail. The snow theme is applied
// when the scene starts; the level choice asks for one every frame, so applying is a fixed list
// of writes that allocates nothing.
class BackgroundGenerator : public engine::Component, public progression::CourseTheme {
public:
    engine::SpriteRenderer* emptyBackground0 = nullptr;
    engine::SpriteRenderer* emptyBackground1 = nullptr;
    engine::SpriteRenderer* emptyBackground2 = nullptr;
    engine::SpriteRenderer* bottomBackGround0 = nullptr;
    engine::SpriteRenderer* bottomBackGround1 = nullptr;
    engine::SpriteRenderer* bottomBackGround2 = nullptr;
    engine::Material* ground = nullptr;  // "_Color": every terrain mesh
    engine::Material* edge = nullptr;    // "_Color": the band along the top of the ground
    engine::Material* skybox = nullptr;  // "_Color" at the top, "_Color2" at the horizon
    engine::SpriteRenderer* player = nullptr;
    engine::TrailRenderer* trailRender = nullptr;
    engine::ParticleSystem* fallingEffect = nullptr;
    std::vector<BackgroundType> backgr;  // 0: desert, 1: snow
    int rand = 0;                        // the theme applied last

    static constexpr int kDesert = 0;
    static constexpr int kSnow = 1;

    void WearSnow() override { Apply(kSnow); }
    void WearDesert() override { Apply(kDesert); }

protected:
    void Start() override { WearSnow(); }

private:
    void Apply(int index);
};

}  // namespace environment
