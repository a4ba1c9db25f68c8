#pragma once
#include <algorithm>

namespace autoplay {

// A drag length bracketing the one that misses by nothing: the miss is negative (short) at `lo`
// and positive (long) at `hi`. Both searches of the built-in player narrow one.
struct Bracket {
    float lo = 0, hi = 0;
    float missLo = 0, missHi = 0;

    // False position: where the line through both ends crosses zero, kept at least `keep` of the
    // width from either end (a miss is not a straight line in the drag).
    float FalsePosition(float keep) const {
        const float f = std::clamp(-missLo / (missHi - missLo), keep, 1.0f - keep);
        return lo + (hi - lo) * f;
    }
    float Middle() const { return lo + (hi - lo) * 0.5f; }
    // The end on the side of `miss` moves in to `length`.
    void Narrow(float length, float miss) {
        if (miss < 0) {
            lo = length;
            missLo = miss;
        } else {
            hi = length;
            missHi = miss;
        }
    }
};

}  // namespace autoplay
