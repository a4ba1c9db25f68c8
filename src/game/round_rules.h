#pragma once

namespace game {

// The rules of a game, filled once where the scene is built. The defaults are the game's own.
struct RoundRules {
    int startStrokes = 5;        // strokes a game starts with
    int strokesPerSunkHole = 3;  // strokes a sunk hole earns
    int continueStrokes = 5;     // strokes the continue (a watched video) gives
    int pointsPerSunkHole = 1;   // score a sunk hole earns
    float minWind = 0;           // each hole's wind: calm half the time, else this to maxWind
    float maxWind = 0;
    float firstHoleMaxWind = 1;  // a game's first hole is played in a light wind: at most this strong
    bool countsForBest = true;   // the score counts for the best score and the level goals (not the day's course)
    int holesToPlay = 0;         // the game is over once this many holes are sunk (the day's nine); 0: never
    int pickUpAfter = 0;         // a hole not sunk after this many strokes is picked up (the ball into the cup); 0: never
};

}  // namespace game
