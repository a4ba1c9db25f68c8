/*
 * Rewrites the gift countdown about once a second of unscaled time; while the button is hidden the
 * counter is held at zero, so the text refreshes on the first call after it shows.
 */
#include "ui/start_screen.h"

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "progression/daily_reward_controller.h"
#include "ui/time_left.h"

namespace ui {

void StartScreen::UpdateGiftTime(float unscaledDelta) {
    if (!giftTimeText || !giftBtn || !giftBtn->ActiveInHierarchy()) {
        giftTimeRefresh_ = 0;
        return;
    }
    giftTimeRefresh_ -= unscaledDelta;
    if (giftTimeRefresh_ > 0) return;
    giftTimeRefresh_ = 1;
    auto* daily = progression::DailyRewardController::Instance();
    if (!daily) return;
    giftTimeText->SetText(FormatTimeLeft(daily->TimeUntilReward()));
}

}  // namespace ui
