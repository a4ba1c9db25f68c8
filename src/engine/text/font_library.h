#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"

namespace engine {

// Fonts loaded once per face and size, shared by every text of the game.
class FontLibrary {
public:
    // nullptr when the face is not installed; the game then draws no text but keeps running.
    static const Font* Get(std::string_view fileStem, float pixelHeight);
    // Frees the textures; call before the renderer they were made for is destroyed.
    static void ReleaseTextures();

private:
    struct Entry {
        std::string stem;
        float size;
        std::unique_ptr<Font> font;
    };
    static std::vector<Entry>& Entries();
};

}  // namespace engine
