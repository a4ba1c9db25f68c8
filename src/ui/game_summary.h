#pragma once
#include <string>

#include "engine/core/single_instance.h"

namespace ui {

// The figures of the game in progress that the game-over screen sums up: the shots taken, the
// holes sunk with a single shot and the longest shot. Every game scene starts them afresh, as
// it starts the score. The holes sunk are the score, which stays the score keeper's: this only
// asks it.
class GameSummary : public engine::SingleInstance<GameSummary> {
public:
    int Holes() const;
    int Strokes() const { return strokes_; }
    int HolesInOne() const { return holesInOne_; }
    // From where the ball was struck to where it came to rest (in the cup, for a shot that sank
    // it); world units, which the game shows as metres.
    float LongestShot() const { return longestShot_; }

    void Reset();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int strokes_ = 0;
    int holesInOne_ = 0;
    float longestShot_ = 0;
};

// A length in world units as the screens show it: metres with one decimal, "12.4 m".
std::string FormatMetres(float worldUnits);

}  // namespace ui
