#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "game/round_rules.h"
#include "game/shot.h"
#include "game/wind.h"

namespace game {

// What a game came to: how it ended and its score.
struct RoundResult {
    enum class Ending {
        GameOver,       // the strokes ran out with no continue, or the game was left part-way
        LevelFinished,  // the chosen level's goal was reached (play may go on over its panel)
    };
    Ending ending = Ending::GameOver;
    int score = 0;
};

// The game in progress: its seed, the strokes left, the score, the one continue, the wind of
// every hole and the shots taken. The course reports a sunk hole and the ball a struck shot;
// the round applies the rules, and the best score, the level goals, the achievements and the
// heads-up display follow its events.
class Round {
public:
    // The score changed: the heads-up display and the achievements hear it first...
    static inline engine::Event<int> ScoreChanged;
    // ...then the best score and the level goals follow it.
    static inline engine::Event<int> ScoreCounted;
    // Play began, or went on after the continue: every entry into play.
    static inline engine::Event<> PlayBegan;
    // The game has a result (the rating request follows the results).
    static inline engine::Event<const RoundResult&> Ended;

    // The game the current game controller holds; null between scenes.
    static Round* Current() { return current_; }
    static void SetCurrent(Round* round) { current_ = round; }

    // A fresh game under these rules (kept by reference: the scene's definition, read as it
    // stands), on the seed all randomness was last given, from this physics step on.
    void Begin(const RoundRules& rules, std::uint64_t firstStep = 0);
    const RoundRules& Rules() const { return *rules_; }
    std::uint64_t Seed() const { return seed_; }
    // The physics step the game began on: a shot's step counts from it, so any game of a run,
    // not only the first, can be played again from its own start.
    std::uint64_t FirstStep() const { return firstStep_; }

    // A game being watched again from its replay: nothing it does counts (no best, no coins,
    // no games played, no replay kept). Set before the scene is built, and survives it.
    static inline bool watching = false;
    // The seed the next game scene is built on, when a watch asks for one.
    static inline std::optional<std::uint64_t> nextSeed;

    // The strokes left: spent by shots, earned by sunk holes, refilled by the continue.
    int Strokes() const { return strokes_; }
    // For a scene or a test that sets up a game.
    void SetStrokes(int strokes) { strokes_ = strokes; }
    // A shot was struck: it costs a stroke and is kept.
    void TakeShot(const Shot& shot);
    const std::vector<Shot>& Shots() const { return shots_; }

    int Score() const { return score_; }
    void AddScore(int points);

    // Play begins, or goes on after the continue.
    void BeginPlay() { PlayBegan.Raise(); }
    // The game has come to a result.
    void End(RoundResult::Ending ending) { Ended.Raise(RoundResult{ending, score_}); }

    // A hole was sunk: what it earns (sunk_hole_award.cpp). The next hole's wind is drawn when
    // the course lays that hole out, after the celebration.
    void HoleSunk();
    // The strokes each sunk hole took, in order (a picked-up hole counts its strokes, ten).
    const std::vector<int>& HoleStrokes() const { return holeStrokes_; }
    // The next hole is laid out and the ball is on its tee, on this physics step.
    void HoleBegan(std::uint64_t step) { holeStarts_.push_back(step - firstStep_); }
    // The step each hole began on, counted as a shot's step is (the first hole's is 0): a ghost
    // plays a hole's shots at the same distance from its start.
    const std::vector<std::uint64_t>& HoleStarts() const { return holeStarts_; }

    // The wind of the hole being played.
    Wind& HoleWind() { return wind_; }
    const Wind& HoleWind() const { return wind_; }
    // A new hole: its wind drawn from the rules' range and kept.
    void DrawHoleWind();
    // The game's first hole: drawn the same way, then softened to a light wind, so that a new
    // player's first shots are not spent against a gale.
    void DrawFirstHoleWind();
    const std::vector<float>& HoleWinds() const { return holeWinds_; }

    // The one continue a game may be offered: open from the start of play until the offer is made.
    void OpenContinueOffer() { continueOffer_ = true; }
    bool ContinueOfferOpen() const { return continueOffer_; }
    // The continue offer is being made: true once per game, false after.
    bool TakeContinueOffer();
    // The continue was taken: the rules' strokes, and a later exhaustion is reported again.
    void TakeContinue();
    // True once for each time the strokes run out: the ball reports its death then.
    bool ReportOutOfStrokes();
    // The strokes' running out has been reported, and no continue has refilled them since.
    bool OutOfStrokesReported() const { return outOfStrokesReported_; }

private:
    static inline Round* current_ = nullptr;

    static inline const RoundRules kDefaultRules{};
    const RoundRules* rules_ = &kDefaultRules;
    std::uint64_t seed_ = 0;
    std::uint64_t firstStep_ = 0;
    std::size_t shotsBeforeHole_ = 0;  // shots taken before the hole being played
    std::vector<int> holeStrokes_;
    std::vector<std::uint64_t> holeStarts_;
    int strokes_ = 5;
    int score_ = 0;
    bool continueOffer_ = false;
    bool outOfStrokesReported_ = false;
    Wind wind_;
    std::vector<float> holeWinds_;
    std::vector<Shot> shots_;
};

}  // namespace game
