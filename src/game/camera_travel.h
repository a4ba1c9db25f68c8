#pragma once

namespace game {

// The main camera's glide from hole to hole, as the ball and the course see it: no shot is
// taken while it runs. The camera's travel component implements it.
class CameraTravel {
public:
    virtual ~CameraTravel() = default;
    virtual bool IsTravelling() const = 0;
    // The hole is sunk: the travel counts as running from now, before the glide starts.
    virtual void MarkTravelling() = 0;
    // Glides on to the ball's new tee.
    virtual void Move() = 0;
    // How long a glide takes.
    virtual float GlideSeconds() const = 0;

    // The travel component on the main camera, or nullptr.
    static CameraTravel* OfMainCamera();
};

}  // namespace game
