/*
 * Keeps a game's running state: strokes, score and wind change in place, while shots, hole starts
 * and hole winds are added to lists in the order of play. Begin clears the last game's records and
 * points at the caller's rules, which are not copied and so must outlive their use here.
 */
#include "game/round.h"

#include "engine/math/random.h"

namespace game {

void Round::Begin(const RoundRules& rules, std::uint64_t firstStep) {
    rules_ = &rules;
    seed_ = engine::Random::LastSeed();
    firstStep_ = firstStep;
    shotsBeforeHole_ = 0;
    holeStrokes_.clear();
    // The first hole's start is entered here, so the list already has an entry before HoleBegan
    // adds the next.
    holeStarts_.assign(1, 0);
    strokes_ = rules.startStrokes;
    score_ = 0;
    continueOffer_ = false;
    outOfStrokesReported_ = false;
    wind_ = Wind{};
    holeWinds_.clear();
    shots_.clear();
    // A long game keeps its shots without growing the list in the middle of play.
    shots_.reserve(256);
    holeWinds_.reserve(256);
    holeStarts_.reserve(256);
}

void Round::TakeShot(const Shot& shot) {
    strokes_ -= 1;
    shots_.push_back(shot);
}

void Round::AddScore(int points) {
    score_ += points;
    ScoreChanged.Raise(score_);
    if (rules_->countsForBest) ScoreCounted.Raise(score_);
}

void Round::DrawHoleWind() {
    wind_.Draw(rules_->minWind, rules_->maxWind);
    holeWinds_.push_back(wind_.Force());
}

void Round::DrawFirstHoleWind() {
    wind_.Draw(rules_->minWind, rules_->maxWind);
    const float light = rules_->firstHoleMaxWind;
    // Scaling keeps the direction and leaves a calm at 0: with maxWind 4 and light 1, a draw of -3
    // becomes -0.75.
    if (rules_->maxWind > light) wind_.Set(wind_.Force() * light / rules_->maxWind);
    holeWinds_.push_back(wind_.Force());
}

bool Round::TakeContinueOffer() {
    bool offered = continueOffer_;
    continueOffer_ = false;
    return offered;
}

void Round::TakeContinue() {
    strokes_ = rules_->continueStrokes;
    outOfStrokesReported_ = false;
}

bool Round::ReportOutOfStrokes() {
    if (strokes_ != 0 || outOfStrokesReported_) return false;
    outOfStrokesReported_ = true;
    return true;
}

}  // namespace game
