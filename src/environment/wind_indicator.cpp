/*
 * Writes the current hole's wind as a strength without its sign, or shows the calm label when it
 * is zero.
 */
#include "environment/wind_indicator.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/text.h"
#include "engine/text/local_format.h"
#include "game/round.h"

namespace environment {

void WindIndicator::Update() {
    const game::Round* round = game::Round::Current();
    if (!round) return;
    float wind = round->HoleWind().Force();
    bool calm = wind == 0;
    if (calmLabel) calmLabel->SetActive(calm);
    // NaN differs from every number, so the first wind is always written.
    if (strength && wind != shown_) {
        strength->SetText(calm ? "" : engine::LocalDecimal(std::fabs(wind), 1));
        shown_ = wind;
    }
}

}  // namespace environment
