// What the player must see to play (the aim arrow in its three states, the preview dots, the
// ball, the flag, the coins) stands out by at least 3:1 from everything it can be drawn over, in
// both looks, for typical colour vision and for protanopia, deuteranopia and tritanopia: by its
// own colour, or else by its dark outline or its light halo.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "environment/aim_preview.h"
#include "scenes/palette.h"
#include "scenes/scene_assets.h"
#include "support/colour_vision.h"

namespace {

namespace pal = scenes::palette;
using engine::Color;
using test_support::ContrastRatio;
using test_support::Over;
using test_support::Vision;

constexpr float kLeast = 3.0f;

struct Backdrop {
    const char* name;
    Color color;
};

struct Look {
    const char* name;
    std::vector<Backdrop> behind;  // the sky, the hills and the ground
    Color ball;
};

std::vector<Look> Looks() {
    namespace d = pal::desert;
    namespace s = pal::snow;
    return {
        {"desert",
         {{"sky top", d::kSkyTop}, {"horizon", d::kSkyHorizon}, {"far dune", d::kFarDune},
          {"far dune shade", d::kFarDuneShade}, {"near dune", d::kNearDune}, {"near dune shade", d::kNearDuneShade},
          {"cactus", d::kCactus}, {"band", d::kBand}, {"ground", d::kGround}, {"edge", d::kEdge}},
         d::kBall},
        {"snow",
         {{"sky top", s::kSkyTop}, {"horizon", s::kSkyHorizon}, {"rock", s::kRock}, {"rock shade", s::kRockShade},
          {"snow cap", s::kSnowCap}, {"near ridge", s::kNearRidge}, {"near ridge shade", s::kNearRidgeShade},
          {"pine", s::kPine}, {"band", s::kBand}, {"ground", s::kGround}, {"edge", s::kEdge}},
         s::kBall},
    };
}

enum class Edge { Outline, OutlineAndHalo };

struct Seen {
    const char* name;
    Color fill;
    Edge edge;
    float edgeOpacity = 1;  // the preview's last ring fades with its dot
};

std::vector<Seen> ThingsToSee(const Look& look) {
    // The last dot fades to three quarters of the first one's opacity, its ring whole (AimPreview::Draw).
    Color lastDot = pal::kPreviewDot;
    lastDot.a *= 0.75f;
    constexpr Edge kBoth = Edge::OutlineAndHalo;
    return {{"putt arrow", pal::kArrowReady, kBoth},
            {"full-force arrow", pal::kArrowHot, kBoth},
            {"refused arrow", pal::kArrowBlocked, kBoth},
            {"first preview dot", pal::kPreviewDot, Edge::Outline},
            {"last preview dot", lastDot, Edge::Outline},
            {"ball", look.ball, kBoth},
            {"flag", pal::kFlag, kBoth},
            {"flag pole", pal::kFlagPole, kBoth},
            {"coin rim", pal::kCoinRim, kBoth},
            {"coin face", pal::kCoinFace, kBoth}};
}

TEST(Legibility, WhatThePlayerMustSeeStandsOutInEveryLookAndColourVision) {
    for (const Look& look : Looks()) {
        for (const Seen& thing : ThingsToSee(look)) {
            for (const Backdrop& behind : look.behind) {
                for (Vision vision : test_support::kAllVisions) {
                    float best = ContrastRatio(Over(thing.fill, behind.color), behind.color, vision);
                    Color outline = pal::kOutline;
                    outline.a = thing.edgeOpacity;
                    best = std::max(best, ContrastRatio(Over(outline, behind.color), behind.color, vision));
                    if (thing.edge == Edge::OutlineAndHalo)
                        best = std::max(best, ContrastRatio(pal::kHalo, behind.color, vision));
                    EXPECT_GE(best, kLeast) << look.name << ": the " << thing.name << " over the " << behind.name
                                            << " for " << test_support::VisionName(vision);
                }
            }
        }
    }
}

bool Carries(const engine::Sprite& sprite, Color color) {
    return std::find(sprite.colors.begin(), sprite.colors.end(), color) != sprite.colors.end();
}

// The edges the test above counts on are in the pictures.
TEST(Legibility, ThePicturesCarryTheirOutlineAndHalo) {
    const scenes::SceneAssets& a = scenes::Assets();
    const std::vector<std::pair<const char*, const engine::Sprite*>> edged{
        {"ball", &a.ballEdge},
        {"arrow shaft", &a.arrowBodyEdge},
        {"arrow head", &a.arrowHeadEdge},
        {"refused shaft", &a.refusedArrowBodyEdge},
        {"refused head", &a.refusedArrowHeadEdge},
        {"flag", &a.flag},
        {"coin", &a.coin}};
    for (const auto& [name, sprite] : edged) {
        EXPECT_TRUE(Carries(*sprite, pal::kOutline)) << name << " has no outline";
        EXPECT_TRUE(Carries(*sprite, pal::kHalo)) << name << " has no halo";
    }
}

// A refused shot is told by its shape as well as its colour, whose contrast with the full-force
// arrow is low for some eyes: a dashed shaft, a bar across the tip.
TEST(Legibility, ARefusedArrowHasItsOwnShape) {
    const scenes::SceneAssets& a = scenes::Assets();
    EXPECT_GT(a.refusedArrowBody.triangles.size(), a.arrowBody.triangles.size()) << "the shaft is not dashed";
    EXPECT_GT(a.refusedArrowHead.triangles.size(), a.arrowHead.triangles.size()) << "no bar across the tip";
    float shaftCovered = 0;
    for (size_t i = 0; i < a.refusedArrowBody.points.size(); i += 4)
        shaftCovered += a.refusedArrowBody.points[i + 1].x - a.refusedArrowBody.points[i].x;
    EXPECT_LT(shaftCovered, 0.8f) << "the dashes leave gaps along the shaft";
}

}  // namespace
