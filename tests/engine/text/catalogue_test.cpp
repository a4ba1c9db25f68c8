// The catalogues as the game reads them: each po/ file complete by msgfmt's own count, its
// placeholders the English ones, every character in both faces, the language picked from what
// the system asks for, the counted forms of Polish and Russian, and numbers and dates written
// each language's way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/text/catalogue.h"
#include "engine/text/font_library.h"
#include "engine/text/local_format.h"

namespace {

using engine::Catalogue;

// Holds the translations against msgfmt, the English placeholders and the glyphs of two fonts, and
// checks language choice, plural forms, numbers, dates and fallbacks on fixed examples.
// Catalogue::Use sets one language for the whole process, and the later Tr, TrN, Entries and Local
// calls answer in it. Tests that depend on the language therefore choose it just before they
// check, and the fixture puts English back so that no choice leaks into the next test.
class CatalogueTest : public ::testing::Test {
protected:
    void TearDown() override { Catalogue::Use("en"); }
};

// Returns what the command prints on its standard output; error output arrives only if the command
// redirects it. A failing exit status adds "(failed)", so a caller matching the whole text notices
// it.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        if (pclose(pipe) != 0) out += "(failed)";
    }
    return out;
}

// Finds names of lower-case letters in braces, such as "{n}". Being a set, it ignores order and
// repeats: "{a} and {a}" gives one name.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> names;
    static const std::regex name(R"(\{[a-z]+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

TEST_F(CatalogueTest, EveryCatalogueIsCompleteAndKeepsTheEnglishPlaceholders) {
    const auto& languages = Catalogue::Languages();
    ASSERT_EQ(languages.size(), 8u) << "English and the seven catalogues of po/LINGUAS";
    std::size_t englishCount = 0;
    for (const auto& language : languages) {
        if (language.code == "en") continue;
        const std::string po = std::string(FAIRWAY_PO_DIR) + "/" + language.code + ".po";
        // msgfmt writes its statistics to standard error, hence the 2>&1; the compiled catalogue
        // itself is thrown away.
        const std::string stats = Output("msgfmt --check --statistics -o /dev/null " + po + " 2>&1");
        // The whole output must match, so a warning, a failed exit or a further count such as ", 3
        // untranslated messages" is an error.
        EXPECT_TRUE(std::regex_match(stats, std::regex(R"([0-9]+ translated messages\.\n)"))) << po << ": " << stats;

        // Stops here if another language was taken, as the checks below would then read the wrong
        // entries.
        ASSERT_EQ(Catalogue::Use(language.code), language.code);
        const auto entries = Catalogue::Entries();
        // The first translated catalogue sets the count that the later ones must equal.
        if (englishCount == 0) englishCount = entries.size();
        EXPECT_EQ(entries.size(), englishCount) << language.code << " has as many texts as the others";
        for (const auto& [english, translated] : entries) {
            std::string forms = translated;  // a counted text's forms are NUL-separated
            // With <= an empty last form is still visited: "a\0" has size 2, so the second round
            // starts at 2 and finds an empty form. An entirely empty translation is caught the
            // same way, on the first round.
            for (std::size_t start = 0; start <= forms.size();) {
                std::size_t end = forms.find('\0', start);
                if (end == std::string::npos) end = forms.size();
                const std::string form = forms.substr(start, end - start);
                EXPECT_FALSE(form.empty()) << language.code << ": " << english;
                // A counted form may leave the count out ("ещё 5" says it in words).
                std::set<std::string> wanted = Placeholders(english), got = Placeholders(form);
                // Dropped from both sides, so only the other placeholders have to agree.
                wanted.erase("{n}");
                got.erase("{n}");
                EXPECT_EQ(got, wanted) << language.code << ": \"" << english << "\" -> \"" << form << "\"";
                start = end + 1;
            }
        }
    }
}

TEST_F(CatalogueTest, TheLanguageComesFromTheFirstTheGameSpeaks) {
    // Encoding, modifier, letter case and an unmatched region do not matter. Order does: Swedish
    // is passed over for French, while "en_GB" before "de" stays English.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"de_DE.UTF-8"}, "de"},       {{"de-AT"}, "de"},          {{"pt_BR.utf8"}, "pt_BR"},
        {{"pt"}, "pt_BR"},             {{"pt-PT"}, "pt_BR"},       {{"sv_SE", "fr_CA"}, "fr"},
        {{"ru_RU.UTF-8@latin"}, "ru"}, {{"C"}, "en"},              {{}, "en"},
        {{"ja", "zh-CN"}, "en"},       {{"en_GB", "de"}, "en"},    {{"PL"}, "pl"},
    };
    for (const auto& [asked, expected] : cases) {
        std::string list;
        for (const auto& a : asked) list += a + " ";
        EXPECT_EQ(Catalogue::Match(asked), expected) << list;
    }
}

TEST_F(CatalogueTest, CountedTextsTakeEachLanguagesForm) {
    struct Case {
        const char* language;
        long long n;
        const char* expected;
    };
    // The numbers sit where the plural rules turn. French counts 0 as singular. Polish 22 takes
    // the form of 3, but 12 that of 5. Russian 21 takes the form of 1, but 11 does not.
    const Case cases[] = {
        {"en", 1, "sink 1 hole"},   {"en", 2, "sink 2 holes"}, {"de", 1, "1 Loch"},     {"de", 3, "3 Löcher"},
        {"fr", 0, "0 trou"},        {"fr", 2, "2 trous"},      {"pl", 1, "1 dołek"},    {"pl", 3, "3 dołki"},
        {"pl", 5, "5 dołków"},      {"pl", 12, "12 dołków"},   {"pl", 22, "22 dołki"},  {"ru", 1, "1 лунка"},
        {"ru", 21, "21 лунка"},     {"ru", 11, "11 лунок"},    {"ru", 4, "4 лунки"},    {"ru", 15, "15 лунок"},
    };
    for (const Case& c : cases) {
        Catalogue::Use(c.language);
        EXPECT_EQ(engine::TrN("sink {n} hole", "sink {n} holes", c.n), c.expected) << c.language << " " << c.n;
    }
}

TEST_F(CatalogueTest, NumbersAndDatesAreWrittenTheLanguagesWay) {
    struct Case {
        const char* language;
        long long n;
        const char* number;
        const char* date;  // of 2027-01-02
    };
    const Case cases[] = {
        {"en", 12480, "12,480", "02 Jan 2027"},           {"en", 999, "999", "02 Jan 2027"},
        {"de", 1234, "1.234", "02.01.2027"},              {"es", 1234, "1234", "02/01/2027"},
        {"es", 12345, "12.345", "02/01/2027"},            {"fr", 1234567, "1\u00a0234\u00a0567", "02/01/2027"},
        {"pl", 1234, "1234", "02.01.2027"},               {"ru", -12345, "-12\u00a0345", "02.01.2027"},
    };
    for (const Case& c : cases) {
        Catalogue::Use(c.language);
        EXPECT_EQ(engine::LocalNumber(c.n), c.number) << c.language;
        EXPECT_EQ(engine::LocalDate(2027, 1, 2), c.date) << c.language;
    }
    Catalogue::Use("de");
    EXPECT_EQ(engine::LocalDecimal(2.5, 1), "2,5");
    Catalogue::Use("en");
    EXPECT_EQ(engine::LocalDecimal(2.5, 1), "2.5");
}

TEST_F(CatalogueTest, UnknownLanguagesAndTextsFallBackToEnglish) {
    EXPECT_EQ(Catalogue::Use("xx"), "en");
    Catalogue::Use("de");
    EXPECT_STREQ(engine::Tr("PLAY"), "SPIELEN");
    EXPECT_STREQ(engine::Tr("A TEXT NO CATALOGUE HAS"), "A TEXT NO CATALOGUE HAS");
    // In gettext catalogues the header is stored as the translation of the empty text, so a plain
    // lookup would return it.
    EXPECT_STREQ(engine::Tr(""), "") << "not the catalogue's header";
    EXPECT_EQ(engine::Fill("{a} and {a}", "a", "{a}"), "{a} and {a}") << "a value is not filled into again";
}

}  // namespace

namespace {

// The codepoints of a UTF-8 text.
std::vector<std::uint32_t> Codepoints(const std::string& text) {
    std::vector<std::uint32_t> codes;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The first byte tells the length; the text is taken to be valid UTF-8.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Keeps the payload bits of the first byte: 5, 4 or 3 of them for lengths 2, 3 and 4. For
        // "ł", bytes C5 82, that is 5, and the next line makes it 5 << 6 | 2 = 0x142.
        std::uint32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
        // The bound on i + k keeps a character cut off at the end from being read past the text.
        for (int k = 1; k < length && i + k < text.size(); ++k) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        codes.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return codes;
}

TEST_F(CatalogueTest, BothFacesDrawEveryCharacterOfEveryCatalogue) {
    for (const char* face : {"DejaVuSans-Bold", "DejaVuSans"}) {
        const std::string path = engine::FindSystemFont(face);
        // Skipping leaves the whole test, so a face later in the list is not tried either.
        if (path.empty()) GTEST_SKIP() << "DejaVu fonts are not installed";
        FT_Library library = nullptr;
        FT_Face ft = nullptr;
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &ft), 0) << path;
        std::set<std::uint32_t> missing;
        for (const auto& language : Catalogue::Languages()) {
            Catalogue::Use(language.code);
            // A language's own name is checked along with its texts.
            std::vector<std::string> texts{language.name};
            for (const auto& [english, translated] : Catalogue::Entries()) texts.push_back(translated);
            // FreeType answers glyph index 0 for a character the face lacks. Codes below 0x20 are
            // left out: line breaks, and the NULs between counted forms, need no glyph.
            for (const std::string& text : texts)
                for (std::uint32_t code : Codepoints(text))
                    if (code >= 0x20 && FT_Get_Char_Index(ft, code) == 0) missing.insert(code);
        }
        // The set is ordered, so the character named is the one with the lowest code.
        EXPECT_TRUE(missing.empty()) << face << " lacks " << missing.size() << " characters, the first U+" << std::hex
                                     << (missing.empty() ? 0 : *missing.begin());
        // The face is released before its library, because FT_Done_FreeType also destroys the
        // faces still open in it.
        FT_Done_Face(ft);
        FT_Done_FreeType(library);
    }
}

}  // namespace
