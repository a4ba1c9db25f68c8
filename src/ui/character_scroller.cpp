/*
 * Builds a row of characters as children of this object, lets a drag move it, and brings the
 * nearest one to the middle. Start fills listCharacter_ and picks currentCharacter_; after that
 * Update reads the back key and the pointer, moves the row through MoveAndScale and starts CRSnap
 * on release. A difference between lastCurrentCharacter_ and currentCharacter_ tells Update that
 * the name and buttons are out of date. CRSnap restarts the spin that a drag has stopped.
 */
#include "ui/character_scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/system/engine.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "progression/character.h"
#include "progression/character_manager.h"
#include "progression/coin_manager.h"
#include "sound/sound_manager.h"
#include "ui/scene_names.h"
#include "engine/text/catalogue.h"

namespace ui {

using engine::Time;
using engine::Transform;
using engine::Vec3;

namespace {

constexpr engine::Color kUnlockedTint{1, 1, 1, 1};

// The sound is named by a pointer to member, so callers can choose one without first checking that
// a sound manager exists.
void PlaySound(sound::Sound sound::SoundManager::*which) {
    if (auto* s = sound::SoundManager::Instance())
        s->PlaySound(s->*which, {.special = false, .autoScaleVolume = true, .maxVolumeScale = 1});
}

// Without a coin manager the wallet counts as 0, and a locked character with a price above 0 is
// shown as out of reach.
int WalletCoins() {
    auto* wallet = progression::CoinManager::Instance();
    return wallet ? wallet->Coins() : 0;
}

}  // namespace

// ---- the spin of one character

void CharacterSpin::Spin(float degreesPerSecond) {
    // The spin loop never ends by itself, and two sequences would both write the rotation each
    // frame, so the old one is stopped first.
    StopAllCoroutines();
    StartCoroutine(CRSpin(degreesPerSecond));
}

void CharacterSpin::TurnBack(float restingDegrees, float degreesPerSecond) {
    StopAllCoroutines();
    // The time follows from the angle: 90 degrees at 180 a second take 0.5 s. A speed of 0 or less
    // gives 0 s, and CRTurnBack then sets the resting angle at once.
    float seconds = degreesPerSecond > 0 ? std::abs(restingDegrees - transform().localRotation) / degreesPerSecond : 0;
    StartCoroutine(CRTurnBack(restingDegrees, seconds));
}

engine::Coroutine CharacterSpin::CRSpin(float degreesPerSecond) {
    for (;;) {
        // The remainder keeps the angle below a full turn, so it does not grow and lose precision:
        // 359.5 plus 0.6 becomes 0.1.
        transform().localRotation = std::fmod(transform().localRotation + degreesPerSecond * Time::deltaTime, 360.0f);
        co_await engine::NextFrame{};
    }
}

engine::Coroutine CharacterSpin::CRTurnBack(float restingDegrees, float seconds) {
    const float from = transform().localRotation;
    float passed = 0;
    while (passed < seconds) {
        passed += Time::deltaTime;
        transform().localRotation = engine::Lerp(from, restingDegrees, std::min(passed / seconds, 1.0f));
        co_await engine::NextFrame{};
    }
    transform().localRotation = restingDegrees;
}

// ---- the carousel

progression::Character& CharacterScroller::CharacterOf(Transform* tf) const {
    // The component is not checked for, so tf must be one of the objects Start built.
    return *tf->gameObject()->GetComponent<progression::Character>();
}

engine::SpriteRenderer* CharacterScroller::PictureOf(Transform* tf) const {
    return tf->gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
}

void CharacterScroller::Start() {
    auto* manager = progression::CharacterManager::Instance();
    if (!manager || manager->characters.empty()) {
        engine::Engine::Get().LogWarning("The character carousel has no characters to show");
        return;
    }
    // Clamped because it is used below as an index into listCharacter_.
    const int current = manager->ClampedIndex(manager->CurrentCharacterIndex());
    engine::Engine& e = engine::Engine::Get();
    for (size_t i = 0; i < manager->characters.size(); ++i) {
        const progression::CharacterTemplate& t = manager->characters[i];
        engine::GameObject* o = e.CreateObject("Character " + t.characterName, &transform());
        auto* character = o->AddComponent<progression::Character>(t.characterName, t.price, t.isFree);
        // The position in the manager's list; UpdateButtons compares it with the index in use, and
        // SelectButton stores it.
        character->characterSequenceNumber = static_cast<int>(i);
        o->AddComponent<CharacterSpin>();
        engine::GameObject* picture = e.CreateObject("Picture", &o->transform);
        picture->transform.localScale = {pictureSize, pictureSize, 1};
        auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = t.picture;
        renderer->color = character->IsUnlocked() ? kUnlockedTint : lockColor;
        o->transform.localRotation = originalRotation;
        o->transform.localScale = originalScale;
        // The index is made an int before the subtraction so that characters to the left get
        // negative offsets. With a spacing of 3 and current 2, characters 0 to 3 stand at -6, -3,
        // 0 and 3 from the centre.
        o->transform.SetPosition(centerPoint + Vec3{characterSpace * static_cast<float>(static_cast<int>(i) - current), 0, 0});
        listCharacter_.push_back(&o->transform);
    }
    currentCharacter_ = listCharacter_[static_cast<size_t>(current)];
    // The same scale and depth MoveAndScale gives at distance 0, so the middle character does not
    // jump when the first drag begins.
    currentCharacter_->localScale = originalScale * maxScale;
    Vec3 p = currentCharacter_->Position();
    currentCharacter_->SetPosition({p.x, p.y, p.z + moveForwardAmount});
    // Null differs from the current character, so the first Update fills in the name and buttons.
    lastCurrentCharacter_ = nullptr;
    RotateCurrentCharacter();
}

void CharacterScroller::RotateCurrentCharacter() {
    if (!currentCharacter_) return;
    for (Transform* tf : listCharacter_)
        if (tf != currentCharacter_) tf->gameObject()->GetComponent<CharacterSpin>()->Stop();
    currentCharacter_->gameObject()->GetComponent<CharacterSpin>()->Spin(rotateSpeed);
    isCurrentCharacterRotating_ = true;
}

void CharacterScroller::StopRotateCurrentCharacter(bool resetRotation) {
    if (!currentCharacter_) return;
    auto* spin = currentCharacter_->gameObject()->GetComponent<CharacterSpin>();
    spin->Stop();
    isCurrentCharacterRotating_ = false;
    if (resetRotation) spin->TurnBack(originalRotation, resetRotateSpeed);
}

void CharacterScroller::MoveAndScale(Transform& tf, Vec3 moveVector) const {
    Vec3 p = tf.Position() + moveVector;
    const float d = std::abs(p.x - centerPoint.x);
    const float half = characterSpace * 0.5f;
    float z = centerPoint.z;
    if (d >= half) {
        tf.localScale = originalScale * minScale;
    } else {
        const float f = 1 - d / half;
        tf.localScale = originalScale * (minScale + (maxScale - minScale) * f);
        z = centerPoint.z + moveForwardAmount * f;
    }
    tf.SetPosition({p.x, p.y, z});
}

void CharacterScroller::Update() {
    engine::Input& input = engine::Engine::Get().GetInput();
    // The phone's back key leaves the shop the way the back button does.
    if (input.BackKeyDown() && !input.BackKeyTaken()) {
        // Marks the press as answered, so a handler that checks BackKeyTaken does not act on it
        // too.
        input.TakeBackKey();
        Exit();
        return;
    }
    if (flashLeft_ > 0) {
        flashLeft_ -= Time::deltaTime;
        FadeFlash();
    }
    if (listCharacter_.empty()) return;
    if (input.GetMouseButtonDown()) {
        startPos_ = input.MousePosition();
        startTime_ = Time::time;
        hasMoved_ = false;
    } else if (input.GetMouseButton()) {
        endPos_ = input.MousePosition();
        endTime_ = Time::time;
        // Measured from the last step, not from where the finger came down. A slow drag adds up
        // over several frames until it reaches swipeThresholdX.
        const float dx = std::abs(startPos_.x - endPos_.x);
        const float elapsed = static_cast<float>(endTime_ - startTime_);
        // No time between the two readings (a paused game, one frame): no speed to fling with,
        // so the step waits for time to pass rather than divide by nothing.
        if (dx >= swipeThresholdX && std::abs(startPos_.y - endPos_.y) <= swipeThresholdY && elapsed > 0) {
            hasMoved_ = true;
            StopAllCoroutines();  // a snap under way gives way to the finger
            if (isCurrentCharacterRotating_) StopRotateCurrentCharacter(true);
            // The row follows the finger: a drag to the right makes the difference negative and
            // the direction positive.
            const float direction = startPos_.x - endPos_.x >= 0 ? -1.0f : 1.0f;
            // The step grows with the finger's speed. For example, 20 pixels in 0.02 s are 1000 a
            // second; divided by 10, times 0.25 and a frame of 0.02 s, that moves the row 0.5
            // units.
            const float step = direction * (dx / elapsed / 10) * scrollSpeedFactor * Time::deltaTime;
            for (Transform* tf : listCharacter_) MoveAndScale(*tf, {step, 0, 0});
            startPos_ = endPos_;
            startTime_ = endTime_;
        }
    }
    // A tap that never became a swipe leaves hasMoved_ false, so it starts no snap.
    if (input.GetMouseButtonUp() && hasMoved_) {
        hasMoved_ = false;
        // Kept before the new choice is made, so UpdateButtons runs this frame if another
        // character is now nearest and is skipped if it is the same one. On a tie the earlier in
        // the list stays.
        lastCurrentCharacter_ = currentCharacter_;
        Transform* nearest = listCharacter_.front();
        for (Transform* tf : listCharacter_)
            if (std::abs(tf->Position().x - centerPoint.x) < std::abs(nearest->Position().x - centerPoint.x)) nearest = tf;
        currentCharacter_ = nearest;
        StopAllCoroutines();
        StartCoroutine(CRSnap(centerPoint.x - nearest->Position().x));
    }

    // Coins and price are read afresh each frame, so a purchase shows here without any notice
    // being sent.
    if (totalCoins) totalCoins->SetNumber(WalletCoins());
    progression::Character& current = CharacterOf(currentCharacter_);
    if (!current.isFree && !current.IsUnlocked()) {  // a ball already bought has no price
        if (priceText) {
            priceText->SetNumber(current.price);
            engine::SetShown(priceText->gameObject(), true);
        }
        engine::SetShown(priceImg, true);
    } else {
        if (priceText) engine::SetShown(priceText->gameObject(), false);
        engine::SetShown(priceImg, false);
    }
    if (currentCharacter_ != lastCurrentCharacter_) UpdateButtons();
}

void CharacterScroller::UpdateButtons() {
    progression::Character& current = CharacterOf(currentCharacter_);
    if (nameText) nameText->SetText(engine::Tr(current.characterName.c_str()));
    ArmUnlock(false);  // a confirmation belongs to the character it was asked for
    auto* manager = progression::CharacterManager::Instance();
    // Clamped as in Start, so the character marked as in use is the one the carousel opened on,
    // even for a stored index out of range.
    const bool inUse = manager && manager->ClampedIndex(manager->CurrentCharacterIndex()) == current.characterSequenceNumber;
    if (selectLabel) selectLabel->SetText(engine::Tr(inUse ? "IN USE" : "SELECT"));
    if (!current.IsUnlocked()) {
        engine::SetShown(selectButon, false);
        const bool affordable = current.price <= WalletCoins();
        engine::SetShown(unlockButton, affordable);
        engine::SetShown(lockButton, !affordable);
    } else {
        engine::SetShown(unlockButton, false);
        engine::SetShown(lockButton, false);
        engine::SetShown(selectButon, true);
    }
    // Marks the buttons as up to date, so Update leaves them alone until another character is
    // chosen.
    lastCurrentCharacter_ = currentCharacter_;
}

// Moves the whole row by s, signed, at the constant speed that covers any distance in snapTime:
// 1.2 units in 0.3 s is 4 a second. The row is already in place when the distance is 0, and
// skipping the loop then also avoids dividing by it.
engine::Coroutine CharacterScroller::CRSnap(float s) {
    const float distance = std::abs(s);
    PlaySound(&sound::SoundManager::tick);
    if (distance > 0) {
        const float speed = distance / snapTime;
        const float sign = s / distance;
        float moved = 0;
        while (std::abs(moved) < distance) {
            const float left = distance - std::abs(moved);
            // Limited to what is left, so a long frame cannot carry the character past the middle.
            const float step = std::clamp(sign * speed * Time::deltaTime, -left, left);
            for (Transform* tf : listCharacter_) MoveAndScale(*tf, {step, 0, 0});
            moved += step;
            co_await engine::NextFrame{};
        }
    }
    // A drag has cleared the rotating flag, so the spin starts again even when the same character
    // comes back to the middle.
    if (currentCharacter_ != lastCurrentCharacter_ || !isCurrentCharacterRotating_) RotateCurrentCharacter();
}

void CharacterScroller::ArmUnlock(bool armed) {
    unlockArmed_ = armed;
    if (unlockLabel) unlockLabel->SetText(engine::Tr(armed ? "CONFIRM" : "UNLOCK"));
}

void CharacterScroller::UnlockButton() {
    if (!currentCharacter_) return;
    if (!unlockArmed_) {  // coins are spent only on a second tap
        ArmUnlock(true);
        return;
    }
    // Disarmed before the attempt, so a refused unlock needs two taps again.
    ArmUnlock(false);
    progression::Character& current = CharacterOf(currentCharacter_);
    if (!current.Unlock()) return;
    if (auto* picture = PictureOf(currentCharacter_)) picture->color = kUnlockedTint;
    // The current character has not changed, so Update will not call UpdateButtons; the buttons
    // and label are switched here instead.
    engine::SetShown(unlockButton, false);
    engine::SetShown(lockButton, false);
    engine::SetShown(selectButon, true);
    if (selectLabel) selectLabel->SetText(engine::Tr("SELECT"));
    PlaySound(&sound::SoundManager::unlock);
    flashLeft_ = flashSeconds;
    FadeFlash();
}

// Timed here rather than by a sequence, which a swipe's stop of the snap would cut short.
void CharacterScroller::FadeFlash() {
    if (!unlockFlash) return;
    if (flashLeft_ > 0 && flashSeconds > 0) {
        engine::SetShown(unlockFlash, true);
        // Fades from 1 towards 0: with half of flashSeconds left, alpha is 0.5.
        if (auto* sheet = unlockFlash->GetComponent<engine::ui::UIRect>()) sheet->alpha = flashLeft_ / flashSeconds;
    } else {
        engine::SetShown(unlockFlash, false);
    }
}

void CharacterScroller::SelectButton() {
    if (!currentCharacter_) return;
    progression::Character& current = CharacterOf(currentCharacter_);
    if (!current.IsUnlocked()) return;  // only what is owned can be chosen
    // The choice is stored before Exit asks for the main scene.
    if (auto* manager = progression::CharacterManager::Instance())
        manager->SetCurrentCharacterIndex(current.characterSequenceNumber);
    Exit();
}

void CharacterScroller::Exit() { engine::Engine::Get().LoadScene(kMainScene); }

}  // namespace ui
