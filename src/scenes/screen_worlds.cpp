#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "progression/my_level_manager.h"
#include "scenes/palette.h"
#include "scenes/scene_object.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "scenes/start_layout.h"
#include "ui/level_button.h"
#include "ui/mission_complete_panel.h"
#include "ui/ui_manager.h"
#include "engine/text/catalogue.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace engine::ui;
namespace pal = palette;

namespace {

// Each world wears the look of its course.
constexpr Color kDesertFace = Color::Rgb(226, 160, 84);
constexpr Color kSnowFace = Color::Rgb(96, 158, 214);
// Partly see-through (170 of 255), so the level's number and goal still show under the lock.
constexpr Color kLockShade = Color::Rgb(40, 48, 56, 170);
constexpr Color kLockMetal = Color::Rgb(250, 214, 120);

constexpr Vec2 kLevelSize{380, 72};
constexpr float kLevelGap = 14;
constexpr float kShakePixels = 12, kShakeSeconds = 0.07f;

// A padlock in the unit square: the shackle's arch over a rounded body with its keyhole.
const engine::Sprite& Padlock() {
    // Made on the first call and kept until the program ends, so the pointer that LockImage stores
    // in each Image stays valid and all locks share one sprite.
    static const engine::Sprite lock = [] {
        engine::Sprite s;
        s.AddRing({0, 0.08f}, 0.24f, 0.09f, kLockMetal);
        // Added after the ring, whose centre at 0.08 lies just below the body's top edge at 0.1:
        // the body covers the lower half and leaves only the arch. The keyhole comes last so that
        // it lies on the metal.
        s.AddRoundedRect({-0.36f, -0.46f}, {0.36f, 0.1f}, 0.08f, kLockMetal);
        s.AddDisc({0, -0.14f}, 0.08f, pal::kInk, pal::kInk, 16);
        s.AddRect({-0.03f, -0.34f}, {0.03f, -0.16f}, pal::kInk);
        return s;
    }();
    return lock;
}

GameObject* SheetButton(const char* name, Transform& sheet, Vec2 anchor, Vec2 size, Vec2 offset, const char* text,
                        Color face, ui::UIManager* flow, std::function<void()> fn) {
    return MakeButton(name, sheet, anchor, size, offset, text, 28, face, pal::kWhite, flow, std::move(fn));
}

// A world's card on the worlds panel: its name large, what its course is like under it.
void WorldCard(const char* name, Transform& sheet, float y, const char* title, const char* detail, Color face,
               ui::UIManager* flow, std::function<void()> fn) {
    GameObject* card = MakeButton(name, sheet, kCentre, {360, 140}, {0, y}, "", 28, face, pal::kWhite, flow, std::move(fn));
    // Title and detail are labels of their own, 22 above and 28 below the card's middle, because
    // MakeButton sets its text in one size only.
    Label("Title", card->transform, title, 40, pal::kWhite, kCentre, {340, 56}, {0, 22});
    Label("Detail", card->transform, detail, 19, pal::kWhite, kCentre, {340, 30}, {0, -28});
}

// The lock over a level's button: a shade with a padlock at its right end.
GameObject* LockImage(Transform& button) {
    UIRect* cover = CreateWidget("Lock", button);
    cover->Stretch();
    Pill(cover, kLockShade, kLevelSize.y * 0.5f);
    // Takes up 40 to 84 pixels from the right end; the goal text in LevelRow stops at 86 to stay
    // clear of it.
    UIRect* icon = Widget("Padlock", cover->transform(), {1, 0.5f}, {44, 44}, {-40, 0});
    auto* image = icon->gameObject()->AddComponent<Image>();
    image->shape = Image::Shape::Sprite;
    image->sprite = &Padlock();
    image->color = pal::kWhite;
    return cover->gameObject();
}

// A level's button with its goal, the lock over it, and the shake that refuses a locked tap.
void LevelRow(Transform& sheet, int level, float y, Color face, progression::MyLevelManager* levels) {
    const std::string name = "Level" + std::to_string(level);
    UIRect* row = Widget(name.c_str(), sheet, kTop, kLevelSize, {0, y});
    Pill(row, face, kLevelSize.y * 0.5f)->shadow = true;
    Text* number = Label("Number", row->transform(), engine::Fill(engine::Tr("LEVEL {n}"), "n", std::to_string(level)).c_str(),
                         30, pal::kWhite, {0, 0.5f}, {200, 50}, {30, 0});
    number->alignment = engine::Font::Align::Left;
    const int goal = progression::LevelGoal(level).value_or(0);
    Text* goalText = Label("Goal", row->transform(), engine::TrN("sink {n} hole", "sink {n} holes", goal).c_str(), 20,
                           pal::kWhite, {1, 0.5f}, {150, 40}, {-86, 0});
    goalText->alignment = engine::Font::Align::Right;
    // With a larger text both grow as far as the row holds them apart.
    number->keepsRoomFor = goalText;
    goalText->giveWayTo = number;
    GameObject* lock = LockImage(row->transform());
    // As the save stands when the scene is built: a level opened in play shows open from the
    // next scene on.
    lock->SetActive(!progression::MyLevelManager::IsLevelOpen(level));

    auto* shake = row->gameObject()->AddComponent<Animator>();
    AnimationClip clip;
    for (int i = 0; i < 4; ++i) {
        const float sign = i % 2 == 0 ? 1.0f : -1.0f, fade = 1.0f - 0.22f * static_cast<float>(i);
        clip.tweens.push_back({Tween::Property::OffsetX, 0, sign * kShakePixels * fade, kShakeSeconds,
                               kShakeSeconds * static_cast<float>(i), Tween::Ease::PingPong});
    }
    shake->AddState(ui::LevelButton::kShakeState, std::move(clip));
    auto* press = row->gameObject()->AddComponent<ui::LevelButton>();
    press->level = level;
    press->lockImage = lock;
    press->levels = levels;
    row->gameObject()->AddComponent<Button>()->onClick.Subscribe(press, [press] { press->Press(); });
}

// A world's panel: its five levels one under the other, and the way back to the worlds.
GameObject* WorldPanel(const char* name, Transform& canvas, int world, const char* title, Color face,
                       ui::UIManager* flow, progression::MyLevelManager* levels) {
    Overlay panel = OverlaySheet(name, canvas, {440, 640});
    Transform& sheet = panel.sheet->transform();
    Label("Heading", sheet, title, 36, pal::kInk, kTop, {420, 56}, {0, -28});
    const int first = (world - 1) * progression::kLevelsPerWorld + 1;
    for (int i = 0; i < progression::kLevelsPerWorld; ++i)
        LevelRow(sheet, first + i, -104 - static_cast<float>(i) * (kLevelSize.y + kLevelGap), face, levels);
    SheetButton("Back", sheet, kBottom, {240, 68}, {0, 28}, "BACK", pal::kOff, flow, [flow] { flow->BackToWorlds(); });
    panel.backdrop->SetActive(false);
    return panel.backdrop;
}

}  // namespace

LevelPanels BuildLevelPanels(Transform& canvas, ui::UIManager* flow) {
    LevelPanels parts;
    auto* levels = Create("MyLevelManager")->AddComponent<progression::MyLevelManager>();
    parts.levels = levels;

    Overlay worlds = OverlaySheet("Worlds", canvas, {440, 560});
    Transform& sheet = worlds.sheet->transform();
    Label("Heading", sheet, "WORLDS", 40, pal::kInk, kTop, {400, 60}, {0, -30});
    WorldCard("World1Button", sheet, 86, "WORLD 1", "desert \xc2\xb7 gentle hills \xc2\xb7 levels 1-5", kDesertFace,
              flow, [flow] { flow->OpenWorld(1); });
    WorldCard("World2Button", sheet, -70, "WORLD 2", "snow \xc2\xb7 rugged hills \xc2\xb7 levels 6-10", kSnowFace, flow,
              [flow] { flow->OpenWorld(2); });
    SheetButton("Close", sheet, kBottom, {240, 68}, {0, 28}, "CLOSE", pal::kOff, flow, [flow] { flow->CloseWorlds(); });
    worlds.backdrop->SetActive(false);
    flow->levels.worlds = parts.worlds = worlds.backdrop;
    flow->levels.world1 = parts.world1 = WorldPanel("World1", canvas, 1, "WORLD 1 \xc2\xb7 DESERT", kDesertFace, flow, levels);
    flow->levels.world2 = parts.world2 = WorldPanel("World2", canvas, 2, "WORLD 2 \xc2\xb7 SNOW", kSnowFace, flow, levels);

    // Shown by the goal check the moment the level's last hole is sunk.
    Overlay done = OverlaySheet("MissionComplete", canvas, {440, 470});
    done.backdrop->SetActive(false);
    Transform& card = done.sheet->transform();
    Label("Heading", card, "MISSION", 44, pal::kAccent, kTop, {400, 56}, {0, -36});
    Label("Heading2", card, "COMPLETE!", 44, pal::kAccent, kTop, {400, 56}, {0, -92});
    auto* panel = done.backdrop->AddComponent<ui::MissionCompletePanel>();
    panel->levels = levels;
    panel->caption = Label("Caption", card, "", 24, pal::kInk, kTop, {400, 40}, {0, -164});
    panel->nextBtn = SheetButton("Next", card, kBottom, {300, 80}, {0, 130}, "NEXT LEVEL", pal::kAccent, flow,
                                 [panel] { panel->PlayNextLevel(); });
    SheetButton("Home", card, kBottom, {300, 80}, {0, 32}, "HOME", pal::kOff, flow, [flow] { flow->GoHome(); });
    flow->levels.missionComplete = done.backdrop;
    return parts;
}

// Under the play button of the start screen; the screen flow shows it there and hides it in play.
void BuildLevelsButton(Transform& canvas, ui::UIManager* flow) {
    // In the row under PLAY, left of GIFT and BALLS.
    const float fromMiddle = engine::ui::kReferenceHeight / 2 - start_layout::kRowMiddle;
    flow->start.levelsbtn = MakeButton("LevelsButton", canvas, kCentre, {164, start_layout::kRowHeight}, {-176, fromMiddle},
                                 "LEVELS", 24, pal::kPanelLight,
                                 pal::kInk, flow, [flow] { flow->OpenWorlds(); });
}

}  // namespace scenes
