#include "ui/game_summary.h"

#include <algorithm>
#include <cstdio>

#include "course/plane_gen.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "game/round.h"
#include "engine/text/catalogue.h"
#include "engine/text/local_format.h"

namespace ui {

using game::PlayerController;

void GameSummary::OnEnable() {
    // The copy a reloaded scene brings along goes at once; only the kept one counts.
    if (Instance() != this) return;
    game::GameManager::GameSceneStarted.Subscribe(this, [this](game::GameManager&) { Reset(); });
    PlayerController::ShotTaken.Subscribe(this, [this] { ++strokes_; });
    // The ball rests in the cup before the hole counts, so a shot that sinks it is measured too.
    PlayerController::ShotEnded.Subscribe(this,
                                          [this](float distance) { longestShot_ = std::max(longestShot_, distance); });
    course::PlaneGen::HoleSunk.Subscribe(this, [this](int shots, engine::Vec3) { holesInOne_ += shots == 1 ? 1 : 0; });
}

void GameSummary::OnDisable() {
    game::GameManager::GameSceneStarted.Unsubscribe(this);
    PlayerController::ShotTaken.Unsubscribe(this);
    PlayerController::ShotEnded.Unsubscribe(this);
    course::PlaneGen::HoleSunk.Unsubscribe(this);
}

int GameSummary::Holes() const {
    const game::Round* round = game::Round::Current();
    return round ? round->Score() : 0;
}

void GameSummary::Reset() {
    strokes_ = holesInOne_ = 0;
    longestShot_ = 0;
}

std::string FormatMetres(float worldUnits) {
    return engine::Fill(engine::Tr("{n} m"), "n", engine::LocalDecimal(worldUnits, 1));
}

}  // namespace ui
