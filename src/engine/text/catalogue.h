#pragma once
// The game's words in the player's language, the gettext way: every text the player sees is
// written in English in the code, wrapped in Tr (or TrN where it counts something), and looked
// up in the catalogue of the language in use. The catalogues are the po/ files, compiled by
// msgfmt when the game is built and carried inside the program, the same in every build.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A language the game speaks: its catalogue's code ("de", "pt_BR") and its name in itself.
struct Language {
    std::string code;
    std::string name;
};

class Catalogue {
public:
    // English first, then the compiled catalogues.
    static const std::vector<Language>& Languages();
    // Switches every later lookup to the language; an unknown code, or "", means English.
    // Returns the code now in use.
    static const std::string& Use(std::string_view code);
    static const std::string& Current();
    // The first of the player's languages, best first ("de_AT.UTF-8", "pt-BR", "ru"), that the
    // game speaks: the same code, else the same language in another country; "en" when none.
    static std::string Match(const std::vector<std::string>& preferred);

    // The text in the current language; the English itself when the catalogue lacks it.
    static const char* Translate(const char* english);
    // The form that goes with n: one/many in English, as many forms as the language has.
    static const char* TranslatePlural(const char* one, const char* many, long long n);
    // Every translation of the current language with its English, for checks.
    static std::vector<std::pair<std::string, std::string>> Entries();
};

// The text in the player's language. English texts for the catalogue are written as
// Tr("...") so xgettext finds them.
inline const char* Tr(const char* english) { return Catalogue::Translate(english); }
// A counted text with "{n}" standing for the count, filled in in the player's way of writing
// numbers.
std::string TrN(const char* one, const char* many, long long n);

// The text with every "{name}" replaced by value.
std::string Fill(std::string text, std::string_view name, std::string_view value);

}  // namespace engine
