/*
 * Shows one button of each on/off pair from the sound manager's current state; with no manager,
 * sound and music both count as on.
 */
#include "ui/settings_panel.h"

#include "engine/core/object.h"
#include "sound/sound_manager.h"

namespace ui {

using sound::SoundManager;

void SettingsPanel::UpdateSoundButtons() const {
    bool off = SoundManager::Instance() && SoundManager::Instance()->IsSoundOff();
    engine::SetShown(soundOnBtn, !off);
    engine::SetShown(soundOffBtn, off);
}

void SettingsPanel::UpdateMusicButtons() const {
    bool off = SoundManager::Instance() && SoundManager::Instance()->IsMusicOff();
    engine::SetShown(musicOnBtn, !off);
    engine::SetShown(musicOffBtn, off);
}

}  // namespace ui
