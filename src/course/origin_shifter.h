#pragma once
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace course {

// Keeps the course near the world's origin. The course only ever goes on (to the right, and
// climbing), and far from the origin a float's step grows coarser than the physics' tolerance.
// When a new hole is laid out beyond `shiftDistance`, the next frame moves the whole world back by a
// whole offset (engine::WorldShift), before that frame's physics steps.
class OriginShifter : public engine::Component {
public:
    // How far from the origin (along x or y) a sunk hole may lie before the world is moved. The
    // first hole lies 5,000 units up, where a float's step is 1/2048; staying below 8,192 keeps
    // every hole at that precision or finer (the first shift comes after some 400 holes).
    float shiftDistance = 8000;

    engine::GameObject* player = nullptr;  // the ball, found by its tag at start

    // Moves the world back now if the ball lies beyond shiftDistance; the offset it moved by
    // (zero when it did not). The game calls it on the frame after a hand-over to the next hole.
    engine::Vec3 ShiftIfFar();
    int Shifts() const { return shifts_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    bool handedOver_ = false;  // a new hole was laid out since the last look
    int shifts_ = 0;
};

}  // namespace course
