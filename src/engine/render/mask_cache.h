#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>  // std::erase_if

namespace engine {

// Small textures of shapes in white on clear, each drawn once and then copied tinted wherever
// the shape is drawn: the software renderer blends a texture copy row by row, fast and without
// allocating, where it blends a translucent triangle pixel by pixel or through a temporary
// surface. A mask is drawn from the very triangles the shape would be drawn with, on whole
// pixels, so its edges fall on the same pixels.
class MaskCache {
public:
    MaskCache() = default;
    ~MaskCache();
    MaskCache(const MaskCache&) = delete;
    MaskCache& operator=(const MaskCache&) = delete;

    // The mask of `key`, `width` by `height` pixels; on first use it is drawn from `vertices`
    // (triangles in the mask's pixels, three a triangle). Null when the renderer cannot draw
    // into textures.
    SDL_Texture* Get(SDL_Renderer* renderer, uint64_t key, int width, int height, const std::vector<SDL_Vertex>& vertices);
    // Copies the mask over the rectangle at (x, y), in `color` (its alpha included), blended.
    static void Draw(SDL_Renderer* renderer, SDL_Texture* mask, int x, int y, int width, int height, SDL_Color color);
    // Lets the textures go, for a renderer that goes away.
    void Release();
    // Lets go the masks whose key `unwanted` picks (shapes gone out of view for good).
    template <class Unwanted>
    void ForgetIf(Unwanted unwanted) {
        std::erase_if(entries_, [&](const Entry& e) {
            if (!unwanted(e.key)) return false;
            SDL_DestroyTexture(e.texture);
            return true;
        });
    }

private:
    struct Entry {
        uint64_t key;
        SDL_Texture* texture;
    };
    std::vector<Entry> entries_;
    SDL_Renderer* owner_ = nullptr;
};

}  // namespace engine
