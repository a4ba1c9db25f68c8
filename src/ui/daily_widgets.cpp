#include "ui/daily_widgets.h"

#include <optional>
#include <string>
#include <vector>

#include "daily/daily_course.h"
#include "daily/daily_record.h"
#include "engine/system/engine.h"
#include "engine/ui/text.h"
#include "game/round.h"

namespace ui {

namespace {

constexpr const char* kDot = " \xc2\xb7 ";

}  // namespace

void DailyWidgets::UpdateLine(float unscaledDelta) {
    if (!line || !button || !button->ActiveInHierarchy()) {
        lineRefresh_ = 0;
        return;
    }
    lineRefresh_ -= unscaledDelta;
    if (lineRefresh_ > 0) return;
    lineRefresh_ = 1;
    const daily::DailyRecord record(engine::Engine::Get().Preferences());
    const daily::Date today = daily::Today();
    const std::optional<int> best = record.Best(today);
    const std::string streak = "STREAK " + std::to_string(record.Streak(today));
    line->SetText(best ? "TODAY " + std::to_string(*best) + kDot + streak : streak);
}

void DailyWidgets::FillCard() const {
    const game::Round* round = game::Round::Current();
    if (!round) return;
    const std::vector<int>& holes = round->HoleStrokes();
    for (std::size_t i = 0; i < cardStrokes.size(); ++i)
        if (cardStrokes[i]) cardStrokes[i]->SetText(i < holes.size() ? std::to_string(holes[i]) : "-");
    if (!cardLine || !daily::ChosenCourse()) return;
    const daily::DailyRecord record(engine::Engine::Get().Preferences());
    const std::optional<int> best = record.Best(daily::ChosenCourse()->date);
    std::string text = "TOTAL " + std::to_string(round->Shots().size());
    if (best) text += kDot + ("BEST " + std::to_string(*best));
    text += kDot + ("STREAK " + std::to_string(record.Streak(daily::Today())));
    cardLine->SetText(text);
}

}  // namespace ui
