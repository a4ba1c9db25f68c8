#pragma once
#include <vector>

#include "engine/core/object.h"

namespace engine {
class SpriteRenderer;
}
namespace engine::ui {
class Text;
}
namespace progression {
class Character;
}

namespace ui {

// Turns one character of the carousel: the slow spin of the character in the middle, and the
// turn back to its resting angle. Stopping its sequences stops either.
class CharacterSpin : public engine::Component {
public:
    void Spin(float degreesPerSecond);
    void TurnBack(float restingDegrees, float degreesPerSecond);
    void Stop() { StopAllCoroutines(); }

private:
    engine::Coroutine CRSpin(float degreesPerSecond);
    engine::Coroutine CRTurnBack(float restingDegrees, float seconds);
};

// The character carousel: the characters in a row, swiped through with the finger, the nearest
// one snapped to the middle, enlarged and spinning, with its price and the button it needs
// (select, unlock, or locked when the coins fall short). Selecting stores the choice and goes
// back to the course. A 2D view turns characters about the axis facing the viewer.
class CharacterScroller : public engine::Component {
public:
    // Tuning.
    float minScale = 1.0f;
    float maxScale = 1.5f;
    float characterSpace = 3.0f;
    float moveForwardAmount = 2.0f;
    float swipeThresholdX = 5.0f;   // screen pixels
    float swipeThresholdY = 30.0f;  // screen pixels
    float rotateSpeed = 30.0f;      // degrees per second
    float snapTime = 0.3f;
    float resetRotateSpeed = 180.0f;
    float scrollSpeedFactor = 0.25f;
    float pictureSize = 1.6f;  // world units across a character at scale 1
    engine::Vec3 centerPoint{};
    engine::Vec3 originalScale{1, 1, 1};
    float originalRotation = 0;  // degrees
    engine::Color lockColor = engine::Color::Rgb(96, 106, 128);  // the shade of a locked character

    // Scene references.
    engine::ui::Text* totalCoins = nullptr;
    engine::ui::Text* priceText = nullptr;
    engine::GameObject* priceImg = nullptr;
    engine::ui::Text* nameText = nullptr;
    engine::GameObject* selectButon = nullptr;
    engine::GameObject* unlockButton = nullptr;
    engine::GameObject* lockButton = nullptr;

    // Button handlers.
    void UnlockButton();
    void SelectButton();
    void Exit();

    const std::vector<engine::Transform*>& ListCharacter() const { return listCharacter_; }
    engine::Transform* CurrentCharacter() const { return currentCharacter_; }
    bool IsCurrentCharacterRotating() const { return isCurrentCharacterRotating_; }
    // Moves one character and gives it the scale and depth of its distance from the middle.
    void MoveAndScale(engine::Transform& tf, engine::Vec3 moveVector) const;

protected:
    void Start() override;
    void Update() override;

private:
    progression::Character& CharacterOf(engine::Transform* tf) const;
    engine::SpriteRenderer* PictureOf(engine::Transform* tf) const;
    void RotateCurrentCharacter();
    void StopRotateCurrentCharacter(bool resetRotation);
    void UpdateButtons();
    engine::Coroutine CRSnap(float distance);

    std::vector<engine::Transform*> listCharacter_;
    engine::Transform* currentCharacter_ = nullptr;
    engine::Transform* lastCurrentCharacter_ = nullptr;
    engine::Vec2 startPos_{}, endPos_{};
    double startTime_ = 0, endTime_ = 0;
    bool isCurrentCharacterRotating_ = false;
    bool hasMoved_ = false;
};

}  // namespace ui
