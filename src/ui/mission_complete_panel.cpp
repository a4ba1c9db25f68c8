#include "ui/mission_complete_panel.h"

#include <string>

#include "engine/ui/text.h"
#include "progression/my_level_manager.h"
#include "sound/sound_manager.h"

namespace ui {

int MissionCompletePanel::NextLevel() const {
    if (!levels) return 0;
    const int next = levels->Choice().level + 1;
    return next <= progression::kLevelCount && progression::MyLevelManager::IsLevelOpen(next) ? next : 0;
}

void MissionCompletePanel::PlayNextLevel() {
    if (int next = NextLevel(); next != 0) levels->PlayLevel(next);
}

void MissionCompletePanel::OnEnable() {
    if (levels && caption) {
        const progression::LevelChoice choice = levels->Choice();
        const int level = choice.level;
        const int goal = choice.Goal().value_or(0);
        caption->SetText("LEVEL " + std::to_string(level) + ": " + std::to_string(goal) + (goal == 1 ? " HOLE" : " HOLES") +
                         " SUNK");
    }
    if (nextBtn) nextBtn->SetActive(false);
    if (auto* sounds = sound::SoundManager::Instance()) sounds->PlaySound(sounds->unlock);
}

void MissionCompletePanel::Update() {
    if (nextBtn && NextLevel() != 0 && !nextBtn->ActiveSelf()) nextBtn->SetActive(true);
}

}  // namespace ui
