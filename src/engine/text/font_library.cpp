#include "engine/text/font_library.h"

#include <SDL.h>

namespace engine {

std::vector<FontLibrary::Entry>& FontLibrary::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

const Font* FontLibrary::Get(std::string_view fileStem, float pixelHeight) {
    auto& entries = Entries();
    for (auto& e : entries)
        if (e.stem == fileStem && e.size == pixelHeight) return e.font.get();
    auto font = std::make_unique<Font>();
    std::string path = FindSystemFont(fileStem);
    if (path.empty() || !font->Load(path, pixelHeight)) {
        static bool warned = false;
        if (!warned) SDL_Log("font %.*s not found: texts are not drawn", static_cast<int>(fileStem.size()), fileStem.data());
        warned = true;
        font.reset();
    }
    entries.push_back({std::string(fileStem), pixelHeight, std::move(font)});
    return entries.back().font.get();
}

void FontLibrary::ReleaseTextures() {
    for (auto& e : Entries())
        if (e.font) e.font->ReleaseTextures();
}

}  // namespace engine
