#include "environment/wind_indicator.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/text.h"
#include "game/round.h"

namespace environment {

void WindIndicator::Update() {
    const game::Round* round = game::Round::Current();
    if (!round) return;
    float wind = round->HoleWind().Force();
    bool calm = wind == 0;
    if (calmLabel) calmLabel->SetActive(calm);
    if (strength && wind != shown_) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", std::fabs(wind));
        strength->SetText(calm ? "" : text);
        shown_ = wind;
    }
}

}  // namespace environment
