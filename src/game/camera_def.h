#pragma once

namespace game {

// How the camera glides from hole to hole. Filled once where the scene is built and handed to
// the camera's travel; the defaults are the game's own.
struct CameraDef {
    float smoothTime = 2;               // seconds the glide to the next tee takes
    float distanceBottomToCamera = 15;  // how far above the new surface the camera settles
};

}  // namespace game
