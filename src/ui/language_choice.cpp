/*
 * Settles the language by taking the first non-empty source, and steps through the catalogue's
 * list on request, saving each step so that a later Apply finds it.
 */
#include "ui/language_choice.h"

#include "engine/store/preferences.h"
#include "engine/system/engine.h"
#include "engine/text/catalogue.h"

namespace ui {

void LanguageChoice::Apply() {
    std::string chosen = engine::Engine::Get().Preferences().GetString(kKey);
    if (chosen.empty()) chosen = fromCommandLine;
    if (chosen.empty()) chosen = fromSystem;
    engine::Catalogue::Use(chosen);
}

void LanguageChoice::ChooseNext() {
    const auto& languages = engine::Catalogue::Languages();
    // A current code missing from the list counts as the first entry. The remainder wraps the end:
    // of three languages, index 2 leads to 0.
    std::size_t now = 0;
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == engine::Catalogue::Current()) now = i;
    const std::string& next = languages[(now + 1) % languages.size()].code;
    engine::Engine::Get().Preferences().SetString(kKey, next);
    engine::Catalogue::Use(next);
}

const std::string& LanguageChoice::CurrentName() {
    for (const auto& language : engine::Catalogue::Languages())
        if (language.code == engine::Catalogue::Current()) return language.name;
    // Needs a list with at least one language.
    return engine::Catalogue::Languages().front().name;
}

}  // namespace ui
