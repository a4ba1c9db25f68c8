// The start screen, the settings (both pages, ONLINE off and on) and contact panels, the name
// panel, the world leaderboard (ONLINE off, the server out of reach), the worlds and a world's
// levels, mission complete, the gift's reward screen, the pause menu, the continue offer, the
// game-over screen and the characters built in every language the game speaks, at every text
// size, on the game's own view and on a phone held upright and sideways: no label runs out of its
// own rectangle, of the button or panel it sits on or of the view, nor into a label beside it,
// and in every language but English each text shown is one of that language's catalogue (a text
// that bypassed the catalogue would show in English).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/store/preferences.h"
#include "engine/text/catalogue.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/on_off_switch.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "scenes/main_scene_fixture.h"
#include "ui/language_choice.h"
#include "ui/leaderboard_screen.h"
#include "ui/online_setting.h"
#include "ui/reward_ui_controller.h"
#include "ui/scene_names.h"
#include "ui/screen_stack.h"
#include "ui/settings_pages.h"
#include "ui/text_size_choice.h"

namespace {

using engine::ui::Text;
using engine::ui::UIRect;

struct Shown {
    const Text* text;
    const UIRect* rect;
    const UIRect* panel;  // the nearest button or panel it sits on; nullptr for none
};

void Collect(engine::Transform& t, const UIRect* panel, std::vector<Shown>& out) {
    engine::GameObject* o = t.gameObject();
    if (!o->ActiveSelf()) return;
    const UIRect* rect = o->GetComponent<UIRect>();
    const Text* text = o->GetComponent<Text>();
    if (text && rect && !text->GetText().empty() && text->color.a > 0) out.push_back({text, rect, panel});
    if (rect && o->GetComponent<engine::ui::Panel>()) panel = rect;
    for (engine::Transform* child : t.Children()) Collect(*child, panel, out);
}

std::vector<Shown> ShownTexts() {
    std::vector<Shown> shown;
    for (engine::ui::Canvas* canvas : engine::ui::Canvas::InDrawOrder())
        if (canvas->gameObject()->ActiveInHierarchy()) Collect(canvas->transform(), nullptr, shown);
    return shown;
}

// The texts of the language in use as patterns: "{name}" stands for anything filled in.
std::vector<std::regex> CataloguePatterns() {
    std::vector<std::regex> patterns;
    auto add = [&](const std::string& text) {
        std::string pattern;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '{') {
                const std::size_t end = text.find('}', i);
                if (end != std::string::npos) {
                    pattern += ".+";
                    i = end;
                    continue;
                }
            }
            if (std::string("\\^$.|?*+()[]{}").find(text[i]) != std::string::npos) pattern += '\\';
            pattern += text[i];
        }
        patterns.emplace_back(pattern);
    };
    for (const auto& [english, translated] : engine::Catalogue::Entries()) {
        std::size_t start = 0;
        for (std::size_t end; (end = translated.find('\0', start)) != std::string::npos; start = end + 1)
            add(translated.substr(start, end - start));
        add(translated.substr(start));
    }
    for (const auto& language : engine::Catalogue::Languages()) add(language.name);
    return patterns;
}

// Words, not a symbol or an address: two letters of the Latin or Cyrillic alphabets at least ("II" is the pause
// button's bars).
bool HasWords(const std::string& text) {
    int letters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::uint32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        letters += std::isalpha(static_cast<int>(code < 0x80 ? code : 0)) || (code >= 0xC0 && code <= 0x24F) ||
                   (code >= 0x400 && code <= 0x4FF);
        i += static_cast<std::size_t>(length);
    }
    // Not the support address either: it is the same in every language.
    return letters >= 2 && text != "II" && text.find('@') == std::string::npos;
}

// A text size on a screen of one shape.
struct Layout {
    int percent;
    int width, height;
    const char* shape;
};

class TranslatedScreensTest : public MainSceneTest {
protected:
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::Catalogue::Use("en");
    }

    void BuildIn(const std::string& language, const Layout& layout = {100, 540, 960, "the game's view"}) {
        E().Preferences().SetString(ui::LanguageChoice::kKey, language);
        E().Preferences().SetInt(ui::TextSizeChoice::kKey, layout.percent);
        // A fresh run over the save that names the language and the size.
        StartEngine(kSeed, data_.Path(), layout.width, layout.height);
        Frames(1);
        ASSERT_EQ(engine::Catalogue::Current(), language);
        ASSERT_EQ(engine::ui::Text::Scale(), static_cast<float>(layout.percent) / 100);
        layout_ = std::to_string(layout.percent) + "% on " + layout.shape;
    }
    std::string layout_;

    void CheckScreen(const std::string& language, const char* screen) {
        Frames(2);
        const auto patterns = CataloguePatterns();
        const auto shown = ShownTexts();
        ASSERT_FALSE(shown.empty()) << screen;
        const engine::ui::Rect view = engine::ui::ScreenPlacement().rect;
        struct Drawn {
            const Shown* shown;
            float left, right, bottom, top;
        };
        std::vector<Drawn> drawn;
        for (const Shown& s : shown) {
            const std::string& text = s.text->GetText();
            const std::string where = language + " at " + layout_ + ", " + screen + ": \"" + text + "\"";
            const engine::ui::Placement placement = s.rect->ComputePlacement();
            const float pixelSize = s.text->DrawnPixelSize(placement);
            EXPECT_GE(pixelSize, std::round(s.text->fontSize * placement.unit)) << where << " is drawn below 100%";
            const engine::Font* font = engine::FontLibrary::Get(s.text->fontFace, pixelSize);
            ASSERT_NE(font, nullptr) << where;
            const float width = font->MeasureWidth(text);
            const engine::ui::Rect own = placement.Bounds();
            EXPECT_LE(width, own.w + 1) << where << " is wider than its label";
            float left = own.x;
            if (s.text->alignment == engine::Font::Align::Center) left = own.x + (own.w - width) * 0.5f;
            else if (s.text->alignment == engine::Font::Align::Right) left = own.Right() - width;
            const float middle = own.Center().y, half = font->LineHeight() * 0.5f;
            drawn.push_back({&s, left, left + width, middle - half, middle + half});
            EXPECT_TRUE(left >= view.x - 1 && left + width <= view.Right() + 1 && middle - half >= view.y - 1 &&
                        middle + half <= view.Top() + 1)
                << where << " leaves the view";
            // A label on its button or panel stays on it; a caption under a button has only its own room.
            const engine::ui::Rect panel = s.panel ? s.panel->ScreenBounds() : engine::ui::Rect{};
            if (s.panel && panel.Contains(own.Center())) {
                EXPECT_GE(left, panel.x - 1) << where << " leaves its button or panel on the left";
                EXPECT_LE(left + width, panel.Right() + 1) << where << " leaves its button or panel on the right";
                EXPECT_GE(middle - half, panel.y - 1) << where << " leaves its button or panel at the bottom";
                EXPECT_LE(middle + half, panel.Top() + 1) << where << " leaves its button or panel at the top";
            }
            if (language != "en" && HasWords(text)) {
                const bool translated = std::any_of(patterns.begin(), patterns.end(),
                                                    [&](const std::regex& p) { return std::regex_match(text, p); });
                EXPECT_TRUE(translated) << where << " is not from the catalogue";
            }
        }
        // Two labels side by side on one button or panel do not run into each other.
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& a = drawn[i];
                const Drawn& b = drawn[j];
                if (!a.shown->panel || a.shown->panel != b.shown->panel) continue;
                const bool apart = a.right <= b.left + 1 || b.right <= a.left + 1 || a.top <= b.bottom + 1 || b.top <= a.bottom + 1;
                EXPECT_TRUE(apart) << language << " at " << layout_ << ", " << screen << ": \"" << a.shown->text->GetText() << "\" runs into \""
                                   << b.shown->text->GetText() << "\"";
            }
    }
};

class TranslatedScreensAtSizeTest : public TranslatedScreensTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(TranslatedScreensAtSizeTest, EveryLabelFitsAndComesFromTheCatalogueInEveryLanguage) {
    const Layout& layout = GetParam();
    for (const engine::Language& language : engine::Catalogue::Languages()) {
        const std::string where = language.code + " at " + layout_;
        BuildIn(language.code, layout);
        CheckScreen(language.code, "start");
        Flow()->ShowSettingsUI();
        CheckScreen(language.code, "settings");
        auto* pages = Flow()->settings.panel->GetComponent<ui::SettingsPages>();
        pages->Show(ui::SettingsPages::Page::More);
        CheckScreen(language.code, "settings, more");
        Flow()->ContactUs();
        CheckScreen(language.code, "contact");
        Flow()->HideContactUI();
        pages->Show(ui::SettingsPages::Page::Game);
        // The name panel with the longest of its refusals showing, then ONLINE on with a name.
        auto* online = Flow()->settings.online;
        ASSERT_NE(online, nullptr);
        online->Toggle();
        E().GetInput().TextTyped("12345678901234567");
        Frames(1);
        ASSERT_FALSE(Flow()->settings.onlineName->Confirm());
        CheckScreen(language.code, "online name");
        Flow()->settings.onlineName->Close();
        E().Preferences().SetString("ONLINE_NAME", "WWWWWWWWWWWWWWWW");  // the widest name there is
        E().Preferences().SetInt("ONLINE", 1);
        CheckScreen(language.code, "settings, online");
        online->Toggle();
        E().Preferences().DeleteKey("ONLINE_NAME");
        Flow()->HideSettingsUI();
        // The world leaderboard with ONLINE off, then on with no server to reach.
        Flow()->ShowLeaderboardUI();
        CheckScreen(language.code, "leaderboard, online off");
        ASSERT_EQ(Flow()->worldBoard->CurrentState(), ui::LeaderboardScreen::State::OnlineOff);
        E().Preferences().SetString("ONLINE_NAME", "Ann");
        E().Preferences().SetInt("ONLINE", 1);
        CheckScreen(language.code, "leaderboard, unreachable");
        ASSERT_EQ(Flow()->worldBoard->CurrentState(), ui::LeaderboardScreen::State::Unreachable);
        Flow()->worldBoard->Close();
        E().Preferences().DeleteKey("ONLINE_NAME");
        Flow()->OpenWorlds();
        CheckScreen(language.code, "worlds");
        Flow()->OpenWorld(2);
        CheckScreen(language.code, "a world's levels");
        Flow()->BackToWorlds();
        Flow()->CloseWorlds();
        Frames(2);
        Flow()->screens->Push(Flow()->levels.missionComplete);
        CheckScreen(language.code, "mission complete");
        Flow()->screens->Pop(Flow()->levels.missionComplete);
        Flow()->GrabDailyReward();
        ASSERT_TRUE(RunUntil([&] { return !Flow()->RewardScreen()->IsRewarding(); }, 900)) << where;
        CheckScreen(language.code, "reward screen");
        Flow()->HideRewardUI();
        Frames(2);
        TapWidget(Flow()->start.playBtn);  // where it is on this screen's shape
        Frames(1);
        ASSERT_EQ(GM()->GetGameState(), game::GameState::Playing) << where;
        Flow()->TogglePause();
        CheckScreen(language.code, "pause");
        Flow()->TogglePause();
        GM()->GameOver();
        ASSERT_TRUE(RunUntil([&] { return E().FindWithTag("RewardBtn") != nullptr; }, 120)) << where;
        CheckScreen(language.code, "continue offer");
        // The offer's countdown runs out, then the game-over screen.
        ASSERT_TRUE(RunUntil([&] { return Flow()->gameOver.restartBtn->ActiveSelf(); }, 900)) << where;
        CheckScreen(language.code, "game over");
        E().LoadScene(ui::kCharacterScene);
        Frames(2);
        CheckScreen(language.code, "characters");
    }
}

INSTANTIATE_TEST_SUITE_P(
    TextSizes, TranslatedScreensAtSizeTest,
    ::testing::Values(Layout{100, 540, 960, "the game's view"}, Layout{125, 540, 960, "the game's view"},
                      Layout{150, 540, 960, "the game's view"}, Layout{100, 390, 844, "a phone upright"},
                      Layout{150, 390, 844, "a phone upright"}, Layout{100, 844, 390, "a phone sideways"},
                      Layout{150, 844, 390, "a phone sideways"}),
    [](const ::testing::TestParamInfo<Layout>& info) {
        return std::to_string(info.param.percent) + "Percent" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

TEST_F(TranslatedScreensTest, TheLanguageButtonMovesOnAndBuildsTheScreensAgainWithTheSettingsOpen) {
    ASSERT_EQ(engine::Catalogue::Current(), "en");
    Flow()->ShowSettingsUI();
    Frames(1);
    TapWidget(Flow()->settings.languageBtn);
    ASSERT_TRUE(RunUntil([&] { return engine::Catalogue::Current() == "de" && Flow() && Flow()->settings.panel->ActiveSelf(); }, 30));
    EXPECT_EQ(E().Preferences().GetString(ui::LanguageChoice::kKey), "de") << "kept in the save";
    Frames(1);
    const Text* label = Flow()->settings.languageBtn->transform.Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "SPRACHE: DEUTSCH");
}

}  // namespace
