#pragma once

namespace game {

// How the terrain is laid out. Filled once where the scene is built; the camera measures the
// width of a view into it at start, and the level choice sets the ruggedness. The defaults are
// the game's own.
struct CourseDef {
    int len = 10000;             // depth of the ground below the surface
    float width = 100;           // width of one segment: one view, measured by the camera
    int levelComplicated = 10;   // surface points of a segment: how rugged the terrain is
    float minSlope = -5;         // each surface point's height off the segment's line, from
    float maxSlope = 5;          // minSlope to maxSlope
    float holeWidth = 2;
    float holeHeight = 3;
    int complicatedOfHole = 5;   // points on each side of the bowl of a hole: 3 to 10
    float startPointSize = 5;    // length of the tee: 1 to 7
    float checkPointBelow = 0;   // how far below the bottom of the hole its flag's marker sits
};

}  // namespace game
