#pragma once
#include <SDL.h>

namespace engine {

// A window of another shape than the game's view shows the view in its middle, and bars beside
// it (or above and below). The bars show the course's own backdrop continued: the sky, the hills
// and the ground drawn so far in the frame, before anything of play, mirrored out from the view's
// edges beside it (above and below, the sky's top row and the ground's bottom row carry on), and
// shaded a little, so the eye keeps to the view. The frame is drawn into a texture of
// the view's size for that (without bars too, when asked: then it is only copied to the window);
// where the renderer has no such textures, the frame is drawn straight into the window.
class Letterbox {
public:
    Letterbox() = default;
    ~Letterbox() { Release(); }
    Letterbox(const Letterbox&) = delete;
    Letterbox& operator=(const Letterbox&) = delete;

    // Before the frame is drawn: true when it goes into the view texture, which is then the
    // renderer's target (view pixels, no viewport). `always`: through the texture even without
    // bars, so that the frame can be shrunk on the renderer for a recording (see FrameGrab).
    bool Begin(SDL_Renderer* renderer, SDL_Rect view, int outputWidth, int outputHeight, bool always = false);
    // While the frame is drawn, once the backdrop is: keeps a copy of it for the bars.
    void CaptureBackdrop();
    // After the frame: the bars and the view into the window, whose viewport is then the view
    // again (as a screenshot reads it).
    void Present();
    // Frees the textures; before the renderer goes.
    void Release();

private:
    bool EnsureTextures();
    void FillBars(bool sideways, int barBefore, int barAfter);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* view_ = nullptr;
    SDL_Texture* backdrop_ = nullptr;
    int texW_ = 0, texH_ = 0;
    SDL_Rect rect_{};
    int outW_ = 0, outH_ = 0;
    bool active_ = false, captured_ = false, bars_ = false;
};

}  // namespace engine
