/*
 * Writes the caption and plays the unlock sound when the panel is enabled, then asks each frame
 * whether a next level can be played and reveals its button once one can. The button's showing and
 * its action both rest on NextLevel.
 */
#include "ui/mission_complete_panel.h"

#include <string>

#include "engine/ui/text.h"
#include "progression/my_level_manager.h"
#include "progression/score_reporter.h"
#include "sound/sound_manager.h"
#include "engine/text/catalogue.h"

namespace ui {

int MissionCompletePanel::NextLevel() const {
    if (!levels) return 0;
    const int next = levels->Choice().level + 1;
    // On the last level next is kLevelCount + 1, so the answer is 0 and IsLevelOpen is not asked.
    return next <= progression::kLevelCount && progression::MyLevelManager::IsLevelOpen(next) ? next : 0;
}

void MissionCompletePanel::PlayNextLevel() {
    const int next = NextLevel();
    // A nonzero answer also proves that levels is set, which PlayLevel below relies on.
    if (next == 0) return;
    // The next level reloads the scene without a game over, where a game's score is posted.
    if (auto* reporter = progression::ScoreReporter::Instance()) reporter->ReportRoundScore();
    levels->PlayLevel(next);
}

void MissionCompletePanel::OnEnable() {
    if (levels && caption) {
        const progression::LevelChoice choice = levels->Choice();
        const int level = choice.level;
        const int goal = choice.Goal().value_or(0);
        caption->SetText(engine::Fill(engine::TrN("LEVEL {level}: {n} HOLE SUNK", "LEVEL {level}: {n} HOLES SUNK", goal),
                                      "level", std::to_string(level)));
    }
    // Hidden at each enabling, as Update only ever turns it on.
    if (nextBtn) nextBtn->SetActive(false);
    if (auto* sounds = sound::SoundManager::Instance()) sounds->PlaySound(sounds->unlock);
}

void MissionCompletePanel::Update() {
    if (nextBtn && NextLevel() != 0 && !nextBtn->ActiveSelf()) nextBtn->SetActive(true);
}

}  // namespace ui
