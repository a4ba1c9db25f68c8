#include <algorithm>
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
#include "services/phone_features.h"
#include "services/reduced_motion.h"
#include "ui/ghosts_setting.h"
#include "ui/language_choice.h"
#include "ui/online_setting.h"
#include "ui/phone_feedback.h"
#include "ui/settings_pages.h"
#include "ui/status_note.h"
#include "ui/text_size_choice.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace engine::ui;
namespace pal = palette;

namespace {

// The sheet from the top down: the heading, the two tabs, then the page the lit tab shows, and
// CLOSE under both pages. GAME holds the rows of switches (sound and music in one row, the aim
// preview, the ghosts, the text size, reduced motion, the language, online; on a phone's browser
// vibration and full screen); MORE the links in three rows (the store, the two networks, the
// contact), the note that says what a link did, and the controls. Every button is a thumb's
// height (kMinTarget). The distances are counted down from the sheet's top edge; the sheet is as
// tall as the GAME page's rows need.
constexpr float kTabsBelowTop = 118, kFirstRowBelowTop = 202, kRowPitch = 76;
constexpr float kCloseBelowLastRow = 92, kMarginBelowClose = 50;
constexpr float kNoteBelowLastLink = 57, kControlsBelowNote = 36, kControlsPitch = 18;
constexpr int kLinkRows = 3;
// The size of the longer labels of a row (TEXT SIZE, REDUCED MOTION): it keeps them clear of the
// button's ends in every language.
constexpr float kLongLabel = 20;

// The sheet's widths for the text size in use: at 100% a full-row button is 300 wide and a half
// row 204; a larger text widens the buttons, the sheet with them, up to the view's edge.
struct SheetWidths {
    float sheet, full, half;
};
SheetWidths WidthsFor(float textScale) {
    const float full = 300 + (textScale - 1) * 360;  // 480 at 150%
    const float sheet = std::max(460.0f, full + 40);
    return {sheet, full, std::max(204.0f, (full - 12) * 0.5f)};
}
SheetWidths widths = WidthsFor(1);  // of the sheet being built

// How the game is played with each thing it takes.
constexpr const char* kControlLines[] = {
    "MOUSE OR TOUCH: DRAG BACK, RELEASE TO SHOOT",
    "KEYS: ARROWS AIM, SPACE SHOOTS",
    "TAB OR ARROWS PICK A BUTTON, ENTER PRESSES IT",
    "CONTROLLER: STICK AIMS, A SHOOTS, B GOES BACK",
    "F11 FULLSCREEN, F12 SCREENSHOT, ESC BACK",
};

GameObject* SheetButton(const char* name, Transform& page, float y, const char* text, Color face,
                        ui::UIManager* flow, std::function<void()> fn, float fontSize = 26) {
    return MakeButton(name, page, kCentre, {widths.full, kMinTarget}, {0, y}, text, fontSize, face, pal::kWhite, flow,
                      std::move(fn));
}

// Half a row: a switch, a link or a tab; column 0 or 1 (0.5 in the middle).
float HalfColumn(float column) { return (column * 2 - 1) * (widths.half * 0.5f + 6); }

GameObject* HalfButton(const char* name, Transform& page, float column, float y, const char* text, Color face,
                       ui::UIManager* flow, std::function<void()> fn) {
    return MakeButton(name, page, kCentre, {widths.half, kMinTarget}, {HalfColumn(column), y}, text, 20, face,
                      pal::kWhite, flow, std::move(fn));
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
SwitchButton FullRow(Transform& page, float y, ui::UIManager* flow, float fontSize = 26) {
    return [&page, y, flow, fontSize](const std::string& name, const char* text, Color face, std::function<void()> tap) {
        return SheetButton(name.c_str(), page, y, text, face, flow, std::move(tap), fontSize);
    };
}

// A switch's buttons half the row wide, in column 0 or 1, at height y.
SwitchButton HalfRow(Transform& page, float column, float y, ui::UIManager* flow) {
    return [&page, column, y, flow](const std::string& name, const char* text, Color face, std::function<void()> tap) {
        return HalfButton(name.c_str(), page, column, y, text, face, flow, std::move(tap));
    };
}

// A link: a light pill with a symbol and a word.
GameObject* LinkButton(const char* name, Transform& parent, Vec2 at, const char* symbol, Color symbolColor,
                       const char* text, ui::UIManager* flow, std::function<void()> fn) {
    const Vec2 size{widths.half, kMinTarget};
    GameObject* b = MakeButton(name, parent, kCentre, size, at, "", 20, pal::kLink, pal::kInk, flow, std::move(fn));
    Text* icon = Label("Icon", b->transform, symbol, 24, symbolColor, {0, 0.5f}, {40, 40}, {14, 0});
    icon->fontFace = kSymbolFace;
    Label("Text", b->transform, text, 18, pal::kInk, {0, 0.5f}, {size.x - 68, 40}, {52, 0})->alignment =
        engine::Font::Align::Left;
    return b;
}

// The game's pages on the two networks, a link each, in one row: each network's letter in its
// own colour.
void FollowRow(Transform& page, float y, ui::UIManager* flow) {
    UIRect* follow = Widget("Follow", page, kCentre, {widths.half * 2 + 12, kMinTarget}, {0, y});
    LinkButton("Facebook", follow->transform(), {HalfColumn(0), 0}, "f", pal::kFacebook, "FACEBOOK", flow,
               [flow] { flow->OpenFacebookPage(); });
    LinkButton("Twitter", follow->transform(), {HalfColumn(1), 0}, "t", pal::kTwitter, "TWITTER", flow,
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
void BuildOnlineSwitch(GameObject* holder, Transform& page, float y, ui::UIManager* flow) {
    OnOffSwitch* online = SheetSwitch(holder, FullRow(page, y, flow), "Online", "", "ONLINE: OFF", ui::OnlineSwitchOn,
                                      [flow](bool on) { ui::AskForOnline(on, flow->settings.onlineName); });
    online->onButton->AddComponent<ui::OnlineNameLabel>()->label = online->onButton->GetComponentInChildren<Text>();
    flow->settings.online = online;
}

// GAME: the switches, a row each.
void BuildGamePage(GameObject* holder, Transform& page, float top, bool phoneRow, ui::UIManager* flow) {
    float y = top - kFirstRowBelowTop;
    // Sound and music side by side, each half the row.
    flow->settings.soundOnBtn = HalfButton("SoundOn", page, 0, y, "SOUND: ON", pal::kOn, flow, [flow] { flow->ToggleSound(); });
    flow->settings.soundOffBtn = HalfButton("SoundOff", page, 0, y, "SOUND: OFF", pal::kOff, flow, [flow] { flow->ToggleSound(); });
    flow->settings.musicOnBtn = HalfButton("MusicOn", page, 1, y, "MUSIC: ON", pal::kOn, flow, [flow] { flow->ToggleMusic(); });
    flow->settings.musicOffBtn = HalfButton("MusicOff", page, 1, y, "MUSIC: OFF", pal::kOff, flow, [flow] { flow->ToggleMusic(); });
    y -= kRowPitch;
    // The dotted preview of the shot, on unless the player turned it off.
    flow->settings.aimPreview = SheetSwitch(holder, FullRow(page, y, flow), "Preview", "AIM PREVIEW: ON", "AIM PREVIEW: OFF",
                                            environment::AimPreview::IsOn, environment::AimPreview::SetOn);
    y -= kRowPitch;
    // The ghost ball of the best game, on unless the player turned it off.
    flow->settings.ghosts = SheetSwitch(holder, FullRow(page, y, flow), "Ghosts", "GHOSTS: ON", "GHOSTS: OFF", ui::GhostsOn,
                                        ui::SetGhostsOn);
    y -= kRowPitch;
    // The size of every text; a tap moves on to the next size and builds the screens again in it.
    const std::string size =
        engine::Fill(engine::Tr("TEXT SIZE: {percent}%"), "percent", std::to_string(ui::TextSizeChoice::Percent()));
    flow->settings.textSizeBtn =
        SheetButton("TextSize", page, y, size.c_str(), pal::kOn, flow, [flow] { flow->ChangeTextSize(); }, kLongLabel);
    y -= kRowPitch;
    // No shake, no blur, fewer particles, shorter glides.
    flow->settings.reducedMotion =
        SheetSwitch(holder, FullRow(page, y, flow, kLongLabel), "ReducedMotion", "REDUCED MOTION: ON", "REDUCED MOTION: OFF",
                    services::ReducedMotion::IsOn, services::ReducedMotion::SetOn);
    y -= kRowPitch;
    // The language the game speaks; a tap moves on to the next one and builds the screens again in it.
    const std::string language = engine::Fill(engine::Tr("LANGUAGE: {language}"), "language", ui::LanguageChoice::CurrentName());
    flow->settings.languageBtn = SheetButton("Language", page, y, language.c_str(), pal::kOn, flow, [flow] { flow->ChangeLanguage(); });
    y -= kRowPitch;
    BuildOnlineSwitch(holder, page, y, flow);
    if (phoneRow) {
        y -= kRowPitch;
        flow->settings.vibration = SheetSwitch(holder, HalfRow(page, 0, y, flow), "Vibration", "VIBRATE: ON", "VIBRATE: OFF",
                                               ui::PhoneFeedback::VibrationOn, ui::PhoneFeedback::SetVibrationOn);
        flow->settings.fullscreen = SheetSwitch(holder, HalfRow(page, 1, y, flow), "Fullscreen", "FULLSCREEN: ON",
                                                "FULLSCREEN: OFF", ui::PhoneFeedback::FullscreenOn, ui::PhoneFeedback::SetFullscreenOn);
    }
}

// MORE: the links that leave the game, the note of the last one, and how the game is played.
void BuildMorePage(Transform& page, float top, bool phone, ui::UIManager* flow) {
    const float linksTop = top - kFirstRowBelowTop;
    LinkButton("Rate", page, {HalfColumn(0), linksTop}, "\xe2\x98\x85", pal::kAccent, "RATE", flow, [flow] { flow->RateApp(); });
    LinkButton("MoreGames", page, {HalfColumn(1), linksTop}, "\xe2\x96\xb6", pal::kAccent, "MORE GAMES", flow,
               [flow] { flow->ShowMoreGames(); });
    FollowRow(page, linksTop - kRowPitch, flow);
    const float lastLink = linksTop - (kLinkRows - 1) * kRowPitch;
    LinkButton("Contact", page, {0, lastLink}, "\xe2\x9c\x89", pal::kAccent, "CONTACT", flow, [flow] { flow->ContactUs(); });

    // What the last link did, for a moment.
    const float noteMiddle = lastLink - kNoteBelowLastLink;
    flow->settings.linkNote = Note(page, noteMiddle);
    // A phone has no keys to explain: its page keeps only the line about touch.
    const std::size_t controlLines = phone ? 1 : std::size(kControlLines);
    const float pitch = kControlsPitch * engine::ui::Text::Scale();
    float line = noteMiddle - kControlsBelowNote;
    for (std::size_t i = 0; i < controlLines; ++i) {
        Label("Controls", page, kControlLines[i], 14, pal::kMutedInk, kCentre, {widths.sheet - 40, pitch}, {0, line});
        line -= pitch;
    }
}

// A tab at the top of the sheet: it shows its page.
engine::ui::Panel* Tab(const char* name, Transform& sheet, float column, float y, const char* text,
                       ui::SettingsPages* pages, ui::SettingsPages::Page page, ui::UIManager* flow) {
    GameObject* tab = MakeButton(name, sheet, kCentre, {widths.half, kMinTarget}, {HalfColumn(column), y}, text, 26,
                                 pal::kOff, pal::kWhite, flow, [pages, page] { pages->Show(page); });
    return tab->GetComponent<engine::ui::Panel>();
}

// The settings: the two tabs over their pages, then CLOSE.
void BuildSettingsPanel(Transform& canvas, ui::UIManager* flow) {
    widths = WidthsFor(engine::ui::Text::Scale());
    const bool phoneRow = services::PhoneFeatures::OnPhone();
    const int gameRows = phoneRow ? 8 : 7;
    const float closeBelowTop = kFirstRowBelowTop + (gameRows - 1) * kRowPitch + kCloseBelowLastRow;
    const float height = closeBelowTop + kMarginBelowClose, top = height * 0.5f;
    Overlay settings = OverlaySheet("Settings", canvas, {widths.sheet, height});
    Transform& sheet = settings.sheet->transform();
    Label("Heading", sheet, "SETTINGS", 36, pal::kInk, kTop, {widths.sheet - 60, 60}, {0, -24});

    auto* pages = settings.backdrop->AddComponent<ui::SettingsPages>();
    pages->litTab = pal::kInk;
    pages->idleTab = pal::kOff;
    const float tabsY = top - kTabsBelowTop;
    pages->gameTab = Tab("GameTab", sheet, 0, tabsY, "GAME", pages, ui::SettingsPages::Page::Game, flow);
    pages->moreTab = Tab("MoreTab", sheet, 1, tabsY, "MORE", pages, ui::SettingsPages::Page::More, flow);
    UIRect* game = Widget("Game", sheet, kCentre, {widths.sheet, height});
    UIRect* more = Widget("More", sheet, kCentre, {widths.sheet, height});
    pages->gamePage = game->gameObject();
    pages->morePage = more->gameObject();
    BuildGamePage(settings.backdrop, game->transform(), top, phoneRow, flow);
    BuildMorePage(more->transform(), top, phoneRow, flow);
    pages->Show(ui::SettingsPages::Page::Game);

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
