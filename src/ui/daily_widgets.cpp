/*
 * Turns the stored daily record and the current round into text for the start screen's line and
 * the day's card. UpdateLine expects a call each frame and spaces its reads with a countdown,
 * while FillCard writes once per call. Both fill translated templates by placeholder name, so a
 * translation may reorder the figures.
 */
#include "ui/daily_widgets.h"

#include <optional>
#include <string>
#include <vector>

#include "daily/daily_course.h"
#include "daily/daily_record.h"
#include "engine/system/engine.h"
#include "engine/text/catalogue.h"
#include "engine/text/local_format.h"
#include "engine/ui/text.h"
#include "game/round.h"

namespace ui {

void DailyWidgets::UpdateLine(float unscaledDelta) {
    if (!line || !button || !button->ActiveInHierarchy()) {
        // A zero countdown while DAILY is hidden makes the first call after it shows again read at
        // once instead of up to a second later.
        lineRefresh_ = 0;
        return;
    }
    lineRefresh_ -= unscaledDelta;
    if (lineRefresh_ > 0) return;
    lineRefresh_ = 1;
    const daily::DailyRecord record(engine::Engine::Get().Preferences());
    const daily::Date today = daily::Today();
    const std::optional<int> best = record.Best(today);
    const std::string streak = engine::LocalNumber(record.Streak(today));
    line->SetText(best ? engine::Fill(engine::Fill(engine::Tr("TODAY {best} \u00b7 STREAK {streak}"), "best",
                                                   engine::LocalNumber(*best)),
                                      "streak", streak)
                       : engine::Fill(engine::Tr("STREAK {n}"), "n", streak));
}

void DailyWidgets::FillCard() const {
    const game::Round* round = game::Round::Current();
    if (!round) return;
    const std::vector<int>& holes = round->HoleStrokes();
    // After three holes, slots 0 to 2 get their strokes and the remaining slots "-", which also
    // clears numbers from an earlier card.
    for (std::size_t i = 0; i < cardStrokes.size(); ++i)
        if (cardStrokes[i]) cardStrokes[i]->SetText(i < holes.size() ? std::to_string(holes[i]) : "-");
    if (!cardLine || !daily::ChosenCourse()) return;
    const daily::DailyRecord record(engine::Engine::Get().Preferences());
    // The best belongs to the date of the course played, the streak to today; the two dates differ
    // when a round runs past the change of day.
    const std::optional<int> best = record.Best(daily::ChosenCourse()->date);
    std::string text = engine::Tr(best ? "TOTAL {total} \u00b7 BEST {best} \u00b7 STREAK {streak}"
                                       : "TOTAL {total} \u00b7 STREAK {streak}");
    text = engine::Fill(text, "total", engine::LocalNumber(static_cast<long long>(round->Shots().size())));
    if (best) text = engine::Fill(text, "best", engine::LocalNumber(*best));
    cardLine->SetText(engine::Fill(text, "streak", engine::LocalNumber(record.Streak(daily::Today()))));
}

}  // namespace ui
