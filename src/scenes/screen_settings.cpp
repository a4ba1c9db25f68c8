#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "engine/text/catalogue.h"
#include "engine/ui/on_off_switch.h"
#include "engine/ui/ui.h"
#include "environment/aim_preview.h"
#include "scenes/palette.h"
#include "scenes/screen_parts.h"
#include "scenes/screen_widgets.h"
#include "services/reduced_motion.h"
#include "services/phone_features.h"
#include "ui/phone_feedback.h"
#include "ui/language_choice.h"
#include "ui/online_setting.h"
#include "ui/status_note.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace engine::ui;
namespace pal = palette;

namespace {

// The sheet from the top down: the heading, the rows of switches (sound and music in one row, the
// aim preview, the language, online, reduced motion; on a phone's browser vibration and full screen), the
// links in three rows (the store, the two networks, the contact), the note that says what a link
// did, the controls, and CLOSE. Every button is a thumb's height (kMinTarget). The distances are
// counted down from the sheet's top edge; the sheet is as tall as its rows need.
constexpr float kSheetWidth = 460;
constexpr float kFirstSwitchBelowTop = 118, kSwitchPitch = 76;
constexpr float kLinksBelowLastSwitch = 78, kLinkPitch = 76, kLinkRows = 3;
constexpr Vec2 kLinkSize{200, kMinTarget};
constexpr float kNoteBelowLastLink = 57, kControlsBelowNote = 36, kControlsPitch = 18;
constexpr float kCloseBelowLastLink = 215, kMarginBelowClose = 50;
constexpr Vec2 kPhoneSwitchSize{204, kMinTarget};
float linksTop = 0;  // where the links start on the sheet being built (sheet-local, y up from its middle)

// How the game is played with each thing it takes.
constexpr const char* kControlLines[] = {
    "MOUSE OR TOUCH: DRAG BACK, RELEASE TO SHOOT",
    "KEYS: ARROWS AIM, SPACE SHOOTS",
    "TAB OR ARROWS PICK A BUTTON, ENTER PRESSES IT",
    "CONTROLLER: STICK AIMS, A SHOOTS, B GOES BACK",
    "F11 FULLSCREEN, F12 SCREENSHOT, ESC BACK",
};

GameObject* SheetButton(const char* name, Transform& sheet, float y, const char* text, Color face,
                        ui::UIManager* flow, std::function<void()> fn, float fontSize = 26) {
    return MakeButton(name, sheet, kCentre, {300, kMinTarget}, {0, y}, text, fontSize, face, pal::kWhite, flow,
                      std::move(fn));
}

// Half a row of switches.
GameObject* HalfButton(const char* name, Transform& sheet, float x, float y, const char* text, Color face,
                       ui::UIManager* flow, std::function<void()> fn) {
    return MakeButton(name, sheet, kCentre, kPhoneSwitchSize, {x, y}, text, 20, face, pal::kWhite, flow, std::move(fn));
}

// Makes one of a switch's buttons: its name, its label, its colour and what a tap does.
using SwitchButton = std::function<GameObject*(const std::string& name, const char* text, Color face, std::function<void()> tap)>;

// A switch of the sheet: its ON and OFF buttons (named `name` with "On" and "Off") in one place,
// the one for the setting's state shown.
OnOffSwitch* SheetSwitch(GameObject* holder, const SwitchButton& button, const std::string& name, const char* onText,
                         const char* offText, std::function<bool()> isOn, std::function<void(bool)> onChange) {
    auto* toggle = holder->AddComponent<OnOffSwitch>();
    toggle->isOn = std::move(isOn);
    toggle->onChange = std::move(onChange);
    toggle->onButton = button(name + "On", onText, pal::kOn, [toggle] { toggle->Toggle(); });
    toggle->offButton = button(name + "Off", offText, pal::kOff, [toggle] { toggle->Toggle(); });
    return toggle;
}

// A switch's buttons as wide as the sheet's, at height y.
SwitchButton FullRow(Transform& sheet, float y, ui::UIManager* flow, float fontSize = 26) {
    return [&sheet, y, flow, fontSize](const std::string& name, const char* text, Color face, std::function<void()> tap) {
        return SheetButton(name.c_str(), sheet, y, text, face, flow, std::move(tap), fontSize);
    };
}

// A switch's buttons half the row wide, at (x, y).
SwitchButton HalfRow(Transform& sheet, float x, float y, ui::UIManager* flow) {
    return [&sheet, x, y, flow](const std::string& name, const char* text, Color face, std::function<void()> tap) {
        return HalfButton(name.c_str(), sheet, x, y, text, face, flow, std::move(tap));
    };
}

// Where a link sits: column 0 or 1 (0.5 in the middle), row 0 at the top.
Vec2 LinkAt(float column, int row) {
    return {(column * 2 - 1) * (kLinkSize.x * 0.5f + 6), linksTop - static_cast<float>(row) * kLinkPitch};
}

// A link: a light pill with a symbol and a word.
GameObject* LinkButton(const char* name, Transform& parent, Vec2 at, const char* symbol, Color symbolColor,
                       const char* text, ui::UIManager* flow, std::function<void()> fn) {
    GameObject* b = MakeButton(name, parent, kCentre, kLinkSize, at, "", 20, pal::kLink, pal::kInk, flow, std::move(fn));
    Text* icon = Label("Icon", b->transform, symbol, 24, symbolColor, {0, 0.5f}, {40, 40}, {14, 0});
    icon->fontFace = kSymbolFace;
    Label("Text", b->transform, text, 18, pal::kInk, {0, 0.5f}, {140, 40}, {52, 0})->alignment =
        engine::Font::Align::Left;
    return b;
}

// The game's pages on the two networks, a link each, in one row: each network's letter in its
// own colour.
void FollowRow(Transform& sheet, int row, ui::UIManager* flow) {
    UIRect* follow = Widget("Follow", sheet, kCentre, {kLinkSize.x * 2 + 12, kLinkSize.y}, LinkAt(0.5f, row));
    const Vec2 half{kLinkSize.x * 0.5f + 6, 0};
    LinkButton("Facebook", follow->transform(), {-half.x, 0}, "f", pal::kFacebook, "FACEBOOK", flow,
               [flow] { flow->OpenFacebookPage(); });
    LinkButton("Twitter", follow->transform(), half, "t", pal::kTwitter, "TWITTER", flow,
               [flow] { flow->OpenTwitterPage(); });
}

// A line that says what a tap did, hidden until then.
ui::StatusNote* Note(Transform& sheet, float y) {
    UIRect* holder = Widget("Note", sheet, kCentre, {392, 38}, {0, y});
    auto* note = holder->gameObject()->AddComponent<ui::StatusNote>();
    UIRect* line = Widget("Line", holder->transform(), kCentre, {392, 38});
    Pill(line, pal::kNote, 19);
    note->line = Label("Text", line->transform(), "", 17, pal::kInk, kCentre, {380, 34});
    note->note = line->gameObject();
    auto* fade = note->note->AddComponent<Animator>();
    fade->unscaledTime = true;
    fade->AddState("Show", AnimationClip::Fade(0, 1, 0.2f));
    note->note->SetActive(false);
    return note;
}

}  // namespace

// ONLINE: ON with the player's name, or OFF; turning it on asks for the name (the name panel,
// built over the settings, links itself to it).
void BuildOnlineSwitch(GameObject* holder, Transform& sheet, float y, ui::UIManager* flow) {
    OnOffSwitch* online = SheetSwitch(holder, FullRow(sheet, y, flow), "Online", "", "ONLINE: OFF", ui::OnlineSwitchOn,
                                      [flow](bool on) { ui::AskForOnline(on, flow->settings.onlineName); });
    online->onButton->AddComponent<ui::OnlineNameLabel>()->label = online->onButton->GetComponentInChildren<Text>();
    flow->settings.online = online;
}

// Sound and music, each shown by the one of its two buttons that matches its state; then the
// links that leave the game.
void BuildSettingsPanel(Transform& canvas, ui::UIManager* flow) {
    const bool phoneRow = services::PhoneFeatures::OnPhone();
    const int switchRows = phoneRow ? 6 : 5;
    // A phone has no keys to explain: its sheet keeps only the line about touch, and CLOSE moves up.
    const std::size_t controlLines = phoneRow ? 1 : std::size(kControlLines);
    const float controlsRoom = static_cast<float>(std::size(kControlLines) - controlLines) * kControlsPitch;
    const float lastSwitchBelowTop = kFirstSwitchBelowTop + (switchRows - 1) * kSwitchPitch;
    const float lastLinkBelowTop = lastSwitchBelowTop + kLinksBelowLastSwitch + (kLinkRows - 1) * kLinkPitch;
    const float closeBelowTop = lastLinkBelowTop + kCloseBelowLastLink - controlsRoom;
    const float height = closeBelowTop + kMarginBelowClose, top = height * 0.5f;
    Overlay settings = OverlaySheet("Settings", canvas, {kSheetWidth, height});
    Transform& sheet = settings.sheet->transform();
    Label("Heading", sheet, "SETTINGS", 36, pal::kInk, kTop, {400, 60}, {0, -24});
    float y = top - kFirstSwitchBelowTop;
    // Sound and music side by side, each half the row.
    const float half = kPhoneSwitchSize.x * 0.5f + 6;
    flow->settings.soundOnBtn = HalfButton("SoundOn", sheet, -half, y, "SOUND: ON", pal::kOn, flow, [flow] { flow->ToggleSound(); });
    flow->settings.soundOffBtn = HalfButton("SoundOff", sheet, -half, y, "SOUND: OFF", pal::kOff, flow, [flow] { flow->ToggleSound(); });
    flow->settings.musicOnBtn = HalfButton("MusicOn", sheet, half, y, "MUSIC: ON", pal::kOn, flow, [flow] { flow->ToggleMusic(); });
    flow->settings.musicOffBtn = HalfButton("MusicOff", sheet, half, y, "MUSIC: OFF", pal::kOff, flow, [flow] { flow->ToggleMusic(); });
    y -= kSwitchPitch;
    // The dotted preview of the shot, on unless the player turned it off.
    flow->settings.aimPreview = SheetSwitch(settings.backdrop, FullRow(sheet, y, flow), "Preview", "AIM PREVIEW: ON",
                                            "AIM PREVIEW: OFF", environment::AimPreview::IsOn, environment::AimPreview::SetOn);
    y -= kSwitchPitch;
    // The language the game speaks; a tap moves on to the next one and builds the screens again in it.
    const std::string language = engine::Fill(engine::Tr("LANGUAGE: {language}"), "language", ui::LanguageChoice::CurrentName());
    flow->settings.languageBtn = SheetButton("Language", sheet, y, language.c_str(), pal::kOn, flow, [flow] { flow->ChangeLanguage(); });
    y -= kSwitchPitch;
    BuildOnlineSwitch(settings.backdrop, sheet, y, flow);
    y -= kSwitchPitch;
    // No shake, no blur, fewer particles, shorter glides. A longer label: a smaller size keeps
    // it clear of the button's ends.
    constexpr float kLongLabelSize = 20;
    flow->settings.reducedMotion =
        SheetSwitch(settings.backdrop, FullRow(sheet, y, flow, kLongLabelSize), "ReducedMotion", "REDUCED MOTION: ON",
                    "REDUCED MOTION: OFF", services::ReducedMotion::IsOn, services::ReducedMotion::SetOn);
    if (phoneRow) {
        y -= kSwitchPitch;
        const float x = kPhoneSwitchSize.x * 0.5f + 6;
        flow->settings.vibration = SheetSwitch(settings.backdrop, HalfRow(sheet, -x, y, flow), "Vibration", "VIBRATE: ON",
                                               "VIBRATE: OFF", ui::PhoneFeedback::VibrationOn, ui::PhoneFeedback::SetVibrationOn);
        flow->settings.fullscreen =
            SheetSwitch(settings.backdrop, HalfRow(sheet, x, y, flow), "Fullscreen", "FULLSCREEN: ON", "FULLSCREEN: OFF",
                        ui::PhoneFeedback::FullscreenOn, ui::PhoneFeedback::SetFullscreenOn);
    }
    linksTop = y - kLinksBelowLastSwitch;

    LinkButton("Rate", sheet, LinkAt(0, 0), "\xe2\x98\x85", pal::kAccent, "RATE", flow, [flow] { flow->RateApp(); });
    LinkButton("MoreGames", sheet, LinkAt(1, 0), "\xe2\x96\xb6", pal::kAccent, "MORE GAMES", flow,
               [flow] { flow->ShowMoreGames(); });
    FollowRow(sheet, 1, flow);
    LinkButton("Contact", sheet, LinkAt(0.5f, 2), "\xe2\x9c\x89", pal::kAccent, "CONTACT", flow,
               [flow] { flow->ContactUs(); });

    // What the last link did, for a moment.
    const float noteMiddle = top - lastLinkBelowTop - kNoteBelowLastLink;
    flow->settings.linkNote = Note(sheet, noteMiddle);
    float line = noteMiddle - kControlsBelowNote;
    for (std::size_t i = 0; i < controlLines; ++i) {
        Label("Controls", sheet, kControlLines[i], 14, pal::kMutedInk, kCentre, {420, kControlsPitch}, {0, line});
        line -= kControlsPitch;
    }
    SheetButton("Close", sheet, top - closeBelowTop, "CLOSE", pal::kAccent, flow, [flow] { flow->HideSettingsUI(); });
    settings.backdrop->SetActive(false);
    flow->settings.panel = settings.backdrop;
}

// The support address, always readable and ready to copy, whether or not a mail program opened.
// It opens over the settings and closes back to them.
void BuildContactPanel(Transform& canvas, ui::UIManager* flow) {
    Overlay contact = OverlaySheet("Contact", canvas, {440, 370});
    Transform& sheet = contact.sheet->transform();
    Label("Heading", sheet, "CONTACT", 36, pal::kInk, kTop, {400, 60}, {0, -26});
    Label("Ask", sheet, "WRITE TO US AT", 18, pal::kMutedInk, kTop, {400, 30}, {0, -92});
    UIRect* box = Widget("AddressBox", sheet, kCentre, {392, 58}, {0, 30});
    Pill(box, pal::kLink, 16);
    flow->contact.supportAddressText = Label("Address", box->transform(), "", 21, pal::kInk, kCentre, {380, 50});
    flow->contact.supportAddressText->fontFace = kSymbolFace;  // the regular face: an address reads better
    MakeButton("Copy", sheet, kCentre, {188, kMinTarget}, {-100, -76}, "COPY", 26, pal::kOn, pal::kWhite, flow,
               [flow] { flow->CopySupportAddress(); });
    MakeButton("Back", sheet, kCentre, {188, kMinTarget}, {100, -76}, "BACK", 26, pal::kAccent, pal::kWhite, flow,
               [flow] { flow->HideContactUI(); });
    flow->contact.note = Note(sheet, -150);
    flow->contact.panel = contact.backdrop;
    contact.backdrop->SetActive(false);
}

// The name on the world leaderboard, over the settings: the field shows what is typed, OK keeps
// it when it is a name the leaderboard takes, the note says why not.
void BuildOnlineNamePanel(Transform& canvas, ui::UIManager* flow) {
    Overlay online = OverlaySheet("OnlineName", canvas, {440, 400});
    Transform& sheet = online.sheet->transform();
    auto* panel = online.backdrop->AddComponent<ui::OnlineNamePanel>();
    panel->screens = flow->screens;
    Label("Heading", sheet, "ONLINE", 36, pal::kInk, kTop, {400, 60}, {0, -26});
    Label("Ask", sheet, "YOUR NAME ON THE WORLD LEADERBOARD", 18, pal::kMutedInk, kTop, {400, 30}, {0, -92});
    UIRect* box = Widget("NameBox", sheet, kCentre, {392, 58}, {0, 40});
    Pill(box, pal::kLink, 16);
    panel->field = Label("Name", box->transform(), "", 24, pal::kInk, kCentre, {380, 50});
    panel->field->fontFace = kSymbolFace;  // the regular face: the name as it will show
    Label("Rule", sheet, "3 TO 16 LETTERS, DIGITS OR SPACES", 15, pal::kMutedInk, kCentre, {400, 24}, {0, -8});
    panel->okButton = MakeButton("Ok", sheet, kCentre, {188, 64}, {-100, -86}, "OK", 26, pal::kOn, pal::kWhite, flow,
               [panel] { panel->Confirm(); });
    MakeButton("Back", sheet, kCentre, {188, 64}, {100, -86}, "BACK", 26, pal::kAccent, pal::kWhite, flow,
               [panel] { panel->Close(); });
    panel->note = Note(sheet, -158);
    flow->settings.onlineName = panel;
    online.backdrop->SetActive(false);
}

}  // namespace scenes
