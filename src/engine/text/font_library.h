#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"

namespace engine {

// A font file and the face in it (a font collection holds several).
struct FontFile {
    std::string path;
    int faceIndex = 0;
    bool operator==(const FontFile&) const = default;
};

// The files of a face, best first, among the fonts fontconfig knows: the ones desktop programs
// see, from the system's folders and the user's own (~/.local/share/fonts, ~/.fonts). A face is
// named the game's way, a family with or without its spaces and an optional style after the
// last '-': "DejaVuSans", "DejaVuSans-Bold". The file fontconfig matches comes first, then any
// other copies of the very same face, in case the first turns out to be damaged. Empty when
// the family is not installed. In a browser, where there is no fontconfig: the "<face>.ttf" the
// page preloads.
std::vector<FontFile> FindFontFiles(std::string_view face);
// The same lookup, as if these files were the only fonts installed.
std::vector<FontFile> FindFontFiles(std::string_view face, const std::vector<std::string>& installed);
// The path of the first file FindFontFiles gives; "" when there is none.
std::string FindSystemFont(std::string_view face);

// Fonts loaded once per face and size, shared by every text of the game. A face is looked up
// once a run and its file read and parsed once, however many sizes are drawn with it. A file
// that cannot be used is logged and the next one of the face is tried.
class FontLibrary {
public:
    // nullptr when no file of the face can be used; the game then draws no text but keeps running.
    static const Font* Get(std::string_view face, float pixelHeight);
    // Frees the textures; call before the renderer they were made for is destroyed.
    static void ReleaseTextures();
    // The files Get tries for the face, in this order, instead of asking fontconfig, so tests
    // can hand it fonts of their own. False, and nothing changes, once the face has been used.
    static bool UseFiles(std::string_view face, std::vector<FontFile> files);
};

}  // namespace engine
