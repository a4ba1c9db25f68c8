/*
 * Answers text lookups from gettext catalogues built into the program. Use finds the catalogue of
 * a language and reads it into a single shared table, from which Translate, TranslatePlural and
 * Entries then answer; with an empty table the English comes back. The table holds views into the
 * embedded bytes rather than copies, so those bytes have to outlive it. Match turns the player's
 * locale names into a code that Use accepts, and TrN combines the plural lookup with Fill. The
 * shared table has no lock, so callers must keep a language switch apart from lookups on other
 * threads.
 */
#include "engine/text/catalogue.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>

#include "engine/text/embedded_catalogues.h"
#include "engine/text/local_format.h"

namespace engine {

namespace {

// Each language's name as its speakers write it, in the captions' capitals.
const char* NativeName(std::string_view code) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"de", "DEUTSCH"}, {"fr", "FRANÇAIS"}, {"es", "ESPAÑOL"}, {"pt_BR", "PORTUGUÊS"},
        {"it", "ITALIANO"}, {"pl", "POLSKI"},  {"ru", "РУССКИЙ"},
    };
    for (const auto& [c, name] : kNames)
        if (code == c) return name;
    // Languages falls back to the bare code, so a catalogue without an entry above is still
    // listed.
    return nullptr;
}

// Which of a counted text's forms goes with n, as the language's Plural-Forms header says.
int PluralForm(std::string_view code, long long n) {
    if (n < 0) n = -n;
    if (code == "fr" || code == "pt_BR") return n > 1 ? 1 : 0;
    if (code == "ru") {
        // The last two digits decide: 21 takes form 0, but 11 falls through to form 2.
        if (n % 10 == 1 && n % 100 != 11) return 0;
        if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20)) return 1;
        return 2;
    }
    if (code == "pl") {
        // Unlike in Russian, only 1 itself is singular: 21 takes form 2, while 22 takes form 1 and
        // 12 form 2.
        if (n == 1) return 0;
        if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20)) return 1;
        return 2;
    }
    return n == 1 ? 0 : 1;
}

// Joins the bytes low one first, so neither the host's byte order nor alignment matters; the
// caller checks that at + 4 is within the data.
std::uint32_t Word(const unsigned char* data, std::size_t at) {
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
           static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
}

// A compiled catalogue read into a table: the English (the singular of a counted text) to its
// translation, the forms of a counted one separated by NULs as msgfmt writes them.
using Table = std::unordered_map<std::string_view, std::string_view>;

// On false the table may already hold the entries before the bad one, so the caller has to clear
// it.
bool Read(const EmbeddedCatalogue& mo, Table& table) {
    const unsigned char* d = mo.data;
    if (mo.size < 28 || Word(d, 0) != 0x950412deu) return false;
    const std::uint32_t count = Word(d, 8), originals = Word(d, 12), translations = Word(d, 16);
    // Each table entry is a length and an offset, 4 bytes each: with a table at 28, string 2 has
    // its length at 44 and its offset at 48.
    auto string = [&](std::uint32_t table, std::uint32_t i, std::string_view& out) {
        const std::size_t entry = table + static_cast<std::size_t>(i) * 8;
        if (entry + 8 > mo.size) return false;
        const std::uint32_t length = Word(d, entry), offset = Word(d, entry + 4);
        if (static_cast<std::size_t>(offset) + length > mo.size) return false;
        out = std::string_view(reinterpret_cast<const char*>(d) + offset, length);
        return true;
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view english, translated;
        if (!string(originals, i, english) || !string(translations, i, translated)) return false;
        if (english.empty()) continue;  // the header
        // A counted text is stored as singular, NUL, plural; cutting at the NUL lets
        // TranslatePlural look it up by the singular alone.
        english = english.substr(0, english.find('\0'));
        table.emplace(english, translated);
    }
    return true;
}

struct State {
    std::string code = "en";
    Table table;
};

State& Current() {
    static State state;
    return state;
}

const EmbeddedCatalogue* Find(std::string_view code) {
    for (std::size_t i = 0; i < kEmbeddedCatalogueCount; ++i)
        if (code == kEmbeddedCatalogues[i].code) return &kEmbeddedCatalogues[i];
    return nullptr;
}

}  // namespace

const std::vector<Language>& Catalogue::Languages() {
    static const std::vector<Language> languages = [] {
        std::vector<Language> list{{"en", "ENGLISH"}};
        for (std::size_t i = 0; i < kEmbeddedCatalogueCount; ++i) {
            const char* name = NativeName(kEmbeddedCatalogues[i].code);
            list.push_back({kEmbeddedCatalogues[i].code, name ? name : kEmbeddedCatalogues[i].code});
        }
        return list;
    }();
    return languages;
}

const std::string& Catalogue::Use(std::string_view code) {
    State& state = engine::Current();
    // A damaged catalogue leaves the code at "en", so asking for it again tries it, and warns,
    // again.
    if (code == state.code) return state.code;
    state.table.clear();
    state.code = "en";
    if (const EmbeddedCatalogue* mo = Find(code)) {
        if (Read(*mo, state.table)) {
            state.code = mo->code;
        } else {
            state.table.clear();
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "catalogue %s is damaged: the game speaks English", mo->code);
        }
    }
    return state.code;
}

std::string Catalogue::Match(const std::vector<std::string>& preferred) {
    for (std::string wanted : preferred) {
        // "de_AT.UTF-8" becomes "de_AT" here, and the loop below turns "pt-BR" into "pt_BR", the
        // form the catalogue codes have.
        wanted = wanted.substr(0, wanted.find_first_of(".@"));
        for (char& c : wanted)
            if (c == '-') c = '_';
        const std::string language = wanted.substr(0, wanted.find('_'));
        if (language.empty() || wanted == "C" || wanted == "POSIX") continue;
        auto same = [](std::string_view a, std::string_view b) {
            // The sizes are compared first because this std::equal takes no end for b.
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                       return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
                   });
        };
        for (const Language& known : Languages())
            if (same(known.code, wanted)) return known.code;
        // Runs before the next preference is looked at, so "pt_PT" followed by "fr" gives "pt_BR"
        // if that is the only Portuguese known.
        for (const Language& known : Languages())
            if (same(known.code.substr(0, known.code.find('_')), language)) return known.code;
    }
    return "en";
}

const std::string& Catalogue::Current() { return engine::Current().code; }

const char* Catalogue::Translate(const char* english) {
    const Table& table = engine::Current().table;
    if (table.empty() || english == nullptr || *english == '\0') return english;
    auto it = table.find(english);
    // Each translation is followed by the NUL msgfmt writes after it, so it is a C string.
    return it == table.end() || it->second.empty() ? english : it->second.data();
}

const char* Catalogue::TranslatePlural(const char* one, const char* many, long long n) {
    const State& state = engine::Current();
    auto it = state.table.find(one);
    if (it == state.table.end()) return n == 1 ? one : many;
    std::string_view forms = it->second;
    // Each step drops one form and its NUL: for form 2 of three, two steps leave the third in
    // front. With too few forms the last one is used.
    for (int form = PluralForm(state.code, n); form > 0; --form) {
        const std::size_t end = forms.find('\0');
        if (end == std::string_view::npos) break;
        forms.remove_prefix(end + 1);
    }
    return forms.data();
}

// Counted translations keep the NULs between their forms, so read them by size, not as C strings.
std::vector<std::pair<std::string, std::string>> Catalogue::Entries() {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [english, translated] : engine::Current().table) entries.emplace_back(english, translated);
    return entries;
}

std::string TrN(const char* one, const char* many, long long n) {
    return Fill(Catalogue::TranslatePlural(one, many, n), "n", LocalNumber(n));
}

std::string Fill(std::string text, std::string_view name, std::string_view value) {
    const std::string key = "{" + std::string(name) + "}";
    // The search goes on after the inserted value, so a value that itself contains the key is not
    // filled again and the loop ends.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

}  // namespace engine
