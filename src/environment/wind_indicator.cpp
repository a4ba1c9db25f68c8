#include "environment/wind_indicator.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "engine/text/local_format.h"

namespace environment {

void WindIndicator::Update() {
    auto* gm = game::GameManager::Instance();
    if (!gm) return;
    float wind = gm->round.HoleWind().Force();
    bool calm = wind == 0;
    if (calmLabel) calmLabel->SetActive(calm);
    if (strength && wind != shown_) {
        strength->SetText(calm ? "" : engine::LocalDecimal(std::fabs(wind), 1));
        shown_ = wind;
    }
}

}  // namespace environment
