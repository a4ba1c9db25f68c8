#pragma once
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {

// An orthographic 2D camera looking along +z. Screen points are pixels of the game's view with
// the origin at the bottom-left; viewport points run from 0 to 1 across the view.
class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height in world units
    Color backgroundColor = Color::Rgb(135, 200, 235);

    // The first active camera on an object tagged "MainCamera".
    static Camera* Main();

    float Aspect() const;
    float ViewHeight() const { return 2 * orthographicSize; }
    float ViewWidth() const { return ViewHeight() * Aspect(); }
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // screen.z is the distance in front of the camera; the world point's z is camera z + screen.z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

protected:
    // Cameras keep a list of themselves, so that Main, asked many times a frame, looks at the
    // cameras only rather than at every object of the scene.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
