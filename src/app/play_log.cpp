/*
 * Watches the game after each frame and writes a line when one of a sunk hole's moments begins.
 * AfterFrame compares what it finds with the state kept from its previous call and notes only
 * changes, so it has to be called frame by frame, in order.
 */
#include "app/play_log.h"

#include <algorithm>

#include "autoplay/live_game.h"
#include "course/plane_gen.h"
#include "engine/physics/physics.h"
#include "engine/system/engine.h"
#include "engine/ui/text.h"
#include "environment/play_callouts.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "sound/sound_manager.h"

namespace app {

namespace {

// Whether a circle touches the segment from a to b.
bool CircleTouchesSegment(engine::Vec2 centre, float radius, engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 ab = b - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    // The nearest point of the segment, as a share of its length; a segment without length counts
    // as the point a. From (0,0) to (4,0) with the centre at (5,1), t is 20/16, clamped to 1; the
    // distance to (4,0) is about 1.41, so a radius of 1.5 touches.
    const float t = length2 > 0 ? std::clamp(((centre.x - a.x) * ab.x + (centre.y - a.y) * ab.y) / length2, 0.0f, 1.0f) : 0;
    return engine::Distance(centre, a + ab * t) <= radius;
}

// The ball on the current hole's line: the line across the bowl, two points either side of its
// bottom, as the course lays it.
bool BallOnHoleLine(const autoplay::LiveGame& g) {
    // Between scenes parts may be missing, which counts as not touching.
    if (!g.ball || !g.segment || !g.ball->cCollider) return false;
    const course::PlaneGen& hole = *g.segment;
    const engine::Vec2 a = hole.WorldPoint(hole.middlePoint - 2).xy(), b = hole.WorldPoint(hole.middlePoint + 2).xy();
    return CircleTouchesSegment(g.ball->transform().Position().xy(), g.ball->cCollider->radius, a, b);
}

}  // namespace

void PlayLog::AfterFrame(std::uint64_t frame) {
    const autoplay::LiveGame g = autoplay::LiveGame::Find();
    const bool touching = BallOnHoleLine(g);
    if (touching && !touching_) Note(frame, "the ball touches the hole line");
    touching_ = touching;

    const auto* sounds = sound::SoundManager::Instance();
    // Plays that overlap give one line: the count must be seen at 0 before a start is noted again.
    const bool sounding = sounds && sounds->win.simultaneousPlayCount > 0;
    if (sounding && !sounding_) Note(frame, "the sink's sound starts");
    sounding_ = sounding;

    const auto* callouts = engine::Engine::Get().FindObjectOfType<environment::PlayCallouts>();
    const bool callout = callouts && callouts->bonusLabel && callouts->bonusLabel->ActiveInHierarchy();
    if (callout && !callout_)
        Note(frame, "the callout \"" + (callouts->bonusText ? callouts->bonusText->GetText() : std::string()) + "\" shows");
    callout_ = callout;

    // Without a manager the score is 0. A fall from 3 to 0 writes nothing but is remembered, so
    // the next game's first point is noted.
    const int score = g.manager ? g.manager->round.Score() : 0;
    if (score > score_) Note(frame, "the score counts the hole (" + std::to_string(score) + ")");
    score_ = score;
}

void PlayLog::Note(std::uint64_t frame, const std::string& what) {
    out_ << "frame " << frame << ": " << what << '\n';
    out_.flush();  // read while the game runs
}

}  // namespace app
