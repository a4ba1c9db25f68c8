/*
 * Copies one theme's picture and colours into the scene objects that make up the course's look.
 * The sprite, material, particle and trail targets are optional: a null one is passed over and the
 * rest still take the theme.
 */
#include "environment/background_generator.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace environment {

namespace {
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kColor2 = "_Color2";
}  // namespace

void BackgroundGenerator::Apply(int index) {
    // A rejected index leaves both the scene and `rand` as they were.
    if (index < 0 || index >= static_cast<int>(backgr.size())) return;  // a table without this theme
    rand = index;
    const BackgroundType& t = backgr[static_cast<size_t>(index)];
    for (engine::SpriteRenderer* r : {emptyBackground0, emptyBackground1, emptyBackground2})
        if (r) r->sprite = t.backgroundImage;
    for (engine::SpriteRenderer* r : {bottomBackGround0, bottomBackGround1, bottomBackGround2})
        if (r) r->color = t.backgroundColor;
    if (ground) ground->SetColor(kColor, t.groundColor);
    if (skybox) {
        skybox->SetColor(kColor, t.skyColor);
        skybox->SetColor(kColor2, t.skyColor2);
    }
    if (fallingEffect) fallingEffect->startColor = t.effectFallingColor;
    if (player) player->color = t.ballColor;
    if (trailRender) {
        // Both ends take the same colour, so the trail keeps one theme colour along its length.
        trailRender->startColor = t.trailColor;
        trailRender->endColor = t.trailColor;
    }
    if (edge) edge->SetColor(kColor, t.edgeColor);
}

}  // namespace environment
