#include "game/wind.h"

#include "engine/math/random.h"

namespace game {

void Wind::Draw(float minForce, float maxForce) {
    // Both coins are tossed before the strength, whatever they show, so that a seed always
    // gives the same course.
    int sign = engine::rand_int(0, 2);
    int calm = engine::rand_int(0, 2);
    if (calm == 1) {
        force_ = 0;
        return;
    }
    float strength = engine::rand_float(minForce, maxForce);
    force_ = sign == 1 ? -strength : strength;
}

}  // namespace game
