// What a sunk hole earns. This is the one place the rule lives: the course reports the sink,
// the round awards it here.
#include "game/round.h"

namespace game {

void Round::HoleSunk() {
    holeStrokes_.push_back(static_cast<int>(shots_.size() - shotsBeforeHole_));
    shotsBeforeHole_ = shots_.size();
    AddScore(rules_->pointsPerSunkHole);
    strokes_ += rules_->strokesPerSunkHole;
}

}  // namespace game
