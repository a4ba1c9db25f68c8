#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "sharing/clip.h"

namespace engine::ui {
class PixelImage;
class Text;
}  // namespace engine::ui
namespace sharing {
class GifEncoder;
}

namespace ui {

// The share screen's own part: it shows the last game's picture and plays its clip in a loop,
// saves either into the share folder, and copies a message with the score and the store link.
// It sits on an object of its own, so that a clip being saved is finished even when the screen
// is closed; the screen flow hands it what to share and shows and hides the screen.
class ShareUIController : public engine::Component {
public:
    // The picture and the clip to share, handed over by the screen flow.
    sharing::Picture ImgTex;
    sharing::Clip AnimClip;

    // Scene references.
    engine::GameObject* screen = nullptr;       // the share screen; the clip plays while it shows
    engine::ui::PixelImage* picture = nullptr;  // shows ImgTex
    engine::ui::PixelImage* clip = nullptr;     // plays AnimClip
    engine::ui::Text* status = nullptr;         // what the last button did
    engine::ui::Text* place = nullptr;          // where the files go

    // The time a frame of the clip encodes in, each frame of the game, while a clip is saved.
    static constexpr double kEncodeBudgetSeconds = 0.006;

    // The screen opens with the picture and clip it was just handed.
    void Opened();
    void SavePicture();
    void SaveClip();  // encoded over the next frames; the status line follows it
    void CopyMessage();
    // SAVE REPLAY: the game's replay as a .fairway file beside the picture.
    void SaveReplay();
    // The bytes of the game's replay file, none when there is no game (set where the scene is built).
    std::function<std::vector<std::uint8_t>()> replayBytes;
    bool SavingClip() const { return encoder_ != nullptr; }
    const std::string& LastSaved() const { return lastSaved_; }
    int ClipFrameShown() const { return clipFrame_; }

    ShareUIController();
    ~ShareUIController() override;

protected:
    void Update() override;

private:
    static constexpr const char* kDownloads = "your browser's downloads";
    // A file was saved: kept as the last one, and in a browser handed over as a download.
    void Saved(const std::string& path);
    void SetStatus(const std::string& what);
    void ShowPlace(const std::string& detail);
    void AdvanceClip(float seconds);
    void ShowClipFrame();  // decodes clipFrame_ into the frame the clip's image shows
    void ShowCopyOutcome();  // the status line for the last COPY MESSAGE, once it is known

    std::unique_ptr<sharing::GifEncoder> encoder_;  // the clip being saved; it keeps the clip
    std::string folder_;
    std::string lastSaved_;
    std::vector<std::uint16_t> clipPixels_;  // the clip frame on show, decoded
    int clipFrame_ = 0;
    float clipFrameShownFor_ = 0;
    bool copying_ = false;  // COPY MESSAGE waits for the clipboard's answer
};

// A path as the screen shows it: the home folder as "~", and a long one cut at the front.
std::string ShortPath(const std::string& path, size_t maxLength = 44);

}  // namespace ui
