/*
 * A tap goes one of two ways, refusal with shake and tick or click and play, and the lock image's
 * active flag alone decides which; with no image assigned, the level counts as unlocked.
 */
#include "ui/level_button.h"

#include "engine/ui/animator.h"
#include "progression/my_level_manager.h"
#include "sound/sound_manager.h"

namespace ui {

bool LevelButton::Locked() const { return lockImage && lockImage->ActiveSelf(); }

void LevelButton::Press() {
    auto* sounds = sound::SoundManager::Instance();
    if (Locked()) {
        if (auto* shake = gameObject()->GetComponent<engine::ui::Animator>()) shake->Play(kShakeState);
        if (sounds) sounds->PlaySound(sounds->tick);
        return;
    }
    if (sounds) sounds->PlaySound(sounds->button);
    if (levels) levels->PlayLevel(level);
}

}  // namespace ui
