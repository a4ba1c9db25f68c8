#include "engine/text/font_library.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <filesystem>
#else
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>
#include <memory>
#include <tuple>
#include <utility>

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__

// A page has neither fontconfig nor system fonts: it preloads each face the game draws with
// as "<face>.ttf" into the folder Debian keeps DejaVu in, where this lookup reads them.
constexpr const char* kPreloadedFontDir = "/usr/share/fonts/truetype/dejavu/";

std::vector<FontFile> PreloadedFiles(std::string_view face, const std::vector<std::string>& installed) {
    if (face.empty()) return {};
    std::vector<FontFile> files;
    for (const std::string& path : installed) {
        if (std::filesystem::path(path).stem().string() == face) files.push_back(FontFile{path, 0});
    }
    return files;
}

#else

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Fc(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// Family names compare the way fontconfig compares them: without blanks, in any case.
std::string FoldedFamily(std::string_view family) {
    std::string folded;
    for (char c : family) {
        if (c != ' ') folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return folded;
}

bool HasFamily(FcPattern* font, const std::string& folded) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (FoldedFamily(reinterpret_cast<const char*>(family)) == folded) return true;
    }
    return false;
}

// "DejaVuSans-Bold": the family, then a style word fontconfig knows as a weight, slant or
// width ("Bold", "Oblique", "Condensed") or else matches against the style names. The
// weight, slant and width left unsaid are fontconfig's defaults: regular, upright, normal.
PatternPtr FacePattern(std::string_view face, std::string& family) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    family.assign(face);
    std::string style;
    if (const std::size_t dash = face.rfind('-'); dash != std::string_view::npos && dash > 0 && dash + 1 < face.size()) {
        family.assign(face.substr(0, dash));
        style.assign(face.substr(dash + 1));
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, Fc(family));
    if (!style.empty()) {
        const FcConstant* constant = FcNameGetConstant(Fc(style));
        const std::string object = constant != nullptr ? constant->object : "";
        if (object == FC_WEIGHT || object == FC_SLANT || object == FC_WIDTH) {
            FcPatternAddInteger(pattern.get(), constant->object, constant->value);
        } else {
            FcPatternAddString(pattern.get(), FC_STYLE, Fc(style));
        }
    }
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    return pattern;
}

bool FileOf(FcPattern* font, FontFile& file) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch || path == nullptr) return false;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    file = FontFile{reinterpret_cast<const char*>(path), index};
    return true;
}

std::vector<FontFile> Lookup(FcConfig* config, std::string_view face) {
    if (config == nullptr || face.empty()) return {};
    std::string family;
    PatternPtr pattern = FacePattern(face, family);
    if (!pattern) return {};
    const std::string folded = FoldedFamily(family);

    // The face fontconfig picks, as a desktop program asking for it would get it...
    PatternPtr request(FcPatternDuplicate(pattern.get()));
    if (!request) return {};
    FcConfigSubstitute(config, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    PatternPtr best(FcFontMatch(config, request.get(), &result));
    FontFile bestFile;
    // ...unless it is a stand-in from another family: the game is laid out for this one.
    if (!best || !HasFamily(best.get(), folded) || !FileOf(best.get(), bestFile)) return {};
    std::vector<FontFile> files{bestFile};

    // ...then every other file of exactly that face: same family, weight, slant and width.
    PatternPtr same(FcPatternCreate());
    if (!same) return files;
    FcPatternAddString(same.get(), FC_FAMILY, Fc(family));
    for (const char* object : {FC_WEIGHT, FC_SLANT, FC_WIDTH}) {
        FcValue value;
        if (FcPatternGet(best.get(), object, 0, &value) == FcResultMatch) FcPatternAdd(same.get(), object, value, FcTrue);
    }
    FcPatternAddBool(same.get(), FC_SCALABLE, FcTrue);
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr));
    if (!objects) return files;
    std::unique_ptr<FcFontSet, FontSetDeleter> listed(FcFontList(config, same.get(), objects.get()));
    std::vector<FontFile> others;
    for (int i = 0; listed && i < listed->nfont; ++i) {
        FontFile file;
        if (FileOf(listed->fonts[i], file) && file != bestFile) others.push_back(std::move(file));
    }
    // In a fixed order, whatever order fontconfig's caches list them in.
    std::sort(others.begin(), others.end(),
              [](const FontFile& a, const FontFile& b) { return std::tie(a.path, a.faceIndex) < std::tie(b.path, b.faceIndex); });
    others.erase(std::unique(others.begin(), others.end()), others.end());
    files.insert(files.end(), others.begin(), others.end());
    return files;
}

// fontconfig's view of the installed fonts, loaded on first use and kept for the run.
FcConfig* InstalledFonts() {
    static const ConfigPtr config(FcInitLoadConfigAndFonts());
    return config.get();
}

#endif  // __EMSCRIPTEN__

struct FaceState {
    std::string name;
    bool lookedUp = false;
    std::vector<FontFile> candidates;
    std::size_t next = 0;                 // the next candidate to open
    std::shared_ptr<Typeface> typeface;   // the candidate in use
    bool proven = false;                  // the typeface has baked a size
    bool reported = false;                // the missing face has been logged
};

struct SizeEntry {
    std::string face;
    float size;
    std::unique_ptr<Font> font;
};

struct LibraryState {
    std::vector<FaceState> faces;
    std::vector<SizeEntry> sizes;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

FaceState& FaceNamed(std::string_view face) {
    auto& faces = State().faces;
    for (FaceState& f : faces) {
        if (f.name == face) return f;
    }
    FaceState& added = faces.emplace_back();
    added.name.assign(face);
    return added;
}

void Warn(const FaceState& face, const std::string& what) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "font %s: %s", face.name.c_str(), what.c_str());
}

// Bakes the size from the face's typeface, opening the next candidate whenever the current
// one turns out unusable. A typeface that has baked a size before is not given up for failing
// at another: that failure is the size's, not the file's.
std::unique_ptr<Font> Bake(FaceState& face, float pixelHeight) {
    auto font = std::make_unique<Font>();
    bool skipped = false;
    for (;;) {
        if (!face.typeface) {
            if (face.next >= face.candidates.size()) break;
            const FontFile& file = face.candidates[face.next++];
            std::string whyNot;
            face.typeface = Typeface::Open(file.path, file.faceIndex, &whyNot);
            face.proven = false;
            if (!face.typeface) {
                Warn(face, "skipping " + file.path + ": " + whyNot);
                skipped = true;
                continue;
            }
        }
        std::string whyNot;
        if (font->Load(face.typeface, pixelHeight, &whyNot)) {
            if (skipped) SDL_Log("font %s: using %s", face.name.c_str(), face.typeface->Path().c_str());
            face.proven = true;
            return font;
        }
        if (face.proven) return nullptr;
        Warn(face, "skipping " + face.typeface->Path() + ": " + whyNot);
        skipped = true;
        face.typeface.reset();
    }
    if (!face.reported) SDL_Log("font %s not found: texts are not drawn", face.name.c_str());
    face.reported = true;
    return nullptr;
}

}  // namespace

#ifdef __EMSCRIPTEN__

std::vector<FontFile> FindFontFiles(std::string_view face) {
    std::vector<std::string> preloaded;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kPreloadedFontDir, ec)) preloaded.push_back(entry.path().string());
    std::sort(preloaded.begin(), preloaded.end());
    return PreloadedFiles(face, preloaded);
}

std::vector<FontFile> FindFontFiles(std::string_view face, const std::vector<std::string>& installed) {
    return PreloadedFiles(face, installed);
}

#else

std::vector<FontFile> FindFontFiles(std::string_view face) { return Lookup(InstalledFonts(), face); }

std::vector<FontFile> FindFontFiles(std::string_view face, const std::vector<std::string>& installed) {
    // An empty configuration: none of the system's folders, no caches written anywhere.
    ConfigPtr config(FcConfigCreate());
    if (!config) return {};
    for (const std::string& path : installed) FcConfigAppFontAddFile(config.get(), Fc(path));
    return Lookup(config.get(), face);
}

#endif  // __EMSCRIPTEN__

std::string FindSystemFont(std::string_view face) {
    std::vector<FontFile> files = FindFontFiles(face);
    return files.empty() ? std::string() : std::move(files.front().path);
}

const Font* FontLibrary::Get(std::string_view face, float pixelHeight) {
    auto& sizes = State().sizes;
    for (const SizeEntry& e : sizes) {
        if (e.face == face && e.size == pixelHeight) return e.font.get();
    }
    // A size no font can take says nothing about the files; it must not use them up.
    if (!(pixelHeight > 0.0f && pixelHeight <= Font::kMaxPixelHeight)) return nullptr;
    FaceState& state = FaceNamed(face);
    if (!state.lookedUp) {
        state.candidates = FindFontFiles(face);
        state.lookedUp = true;
    }
    std::unique_ptr<Font> font = Bake(state, pixelHeight);
    sizes.push_back({std::string(face), pixelHeight, std::move(font)});
    return sizes.back().font.get();
}

void FontLibrary::ReleaseTextures() {
    for (SizeEntry& e : State().sizes) {
        if (e.font) e.font->ReleaseTextures();
    }
}

bool FontLibrary::UseFiles(std::string_view face, std::vector<FontFile> files) {
    FaceState& state = FaceNamed(face);
    if (state.lookedUp) return false;
    state.candidates = std::move(files);
    state.lookedUp = true;
    return true;
}

}  // namespace engine
