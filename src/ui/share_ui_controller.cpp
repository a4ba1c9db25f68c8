/*
 * Shows a picture and a looping clip, saves them or a replay to files, and copies a message.
 * Opened comes after ImgTex and AnimClip are set: it picks the folder the saves use and rewinds
 * the clip. Picture and replay are saved within the call, while SaveClip only starts an encoder
 * that Update then steps until the file can be written. The copy is likewise settled in Update
 * when the clipboard answers late. All of them report through the same two text lines, so the
 * latest one wins.
 */
#include "ui/share_ui_controller.h"

#include <cstdlib>
#include <filesystem>

#include "engine/system/engine.h"
#include "engine/ui/pixel_image.h"
#include "engine/ui/text.h"
#include "game/round.h"
#include "services/clipboard.h"
#include "services/file_download.h"
#include "sharing/gif_encoder.h"
#include "sharing/screenshot_sharer.h"
#include "sharing/share_files.h"
#include "ui/app_info.h"
#include "ui/share_message.h"
#include "engine/text/catalogue.h"

namespace ui {

using engine::ui::PixelImage;

// Defined here, where GifEncoder is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
ShareUIController::ShareUIController() = default;
ShareUIController::~ShareUIController() = default;

std::string ShortPath(const std::string& path, size_t maxLength) {
    std::string shown = path;
    const char* home = std::getenv("HOME");
    if (home && *home) {
        std::string h = home;
        // The character after the home folder must be a slash or the end, so with HOME=/home/al
        // the path /home/alice/x is left whole.
        if (shown.size() >= h.size() && shown.compare(0, h.size(), h) == 0 &&
            (shown.size() == h.size() || shown[h.size()] == '/'))
            shown = "~" + shown.substr(h.size());
    }
    // Keeps the end, where the file name is: at 44, a path of 50 characters becomes "..." and its
    // last 41. maxLength must be at least 3, as the subtraction is unsigned.
    if (shown.size() > maxLength) shown = "..." + shown.substr(shown.size() - (maxLength - 3));
    return shown;
}

// Can run while an earlier clip is still encoding; the status line is then left to that save's
// progress, though the place line is rewritten.
void ShareUIController::Opened() {
    auto* sharer = sharing::ScreenshotSharer::Instance();
    folder_ = sharer ? sharer->ShareFolder() : ".";
    if (picture) picture->SetPixels(ImgTex.Empty() ? nullptr : ImgTex.rgba.data(), ImgTex.width, ImgTex.height,
                                    PixelImage::Format::Rgba);
    clipFrame_ = 0;
    clipFrameShownFor_ = 0;
    ShowClipFrame();
    // Nothing leaves the device: the files stay in this folder (in a browser, the downloads).
    if (!SavingClip()) SetStatus(engine::Tr("Nothing is uploaded: files are saved to"));
    ShowPlace(services::SavedFilesAreDownloads() ? std::string(engine::Tr(kDownloads)) : ShortPath(folder_));
}

// Runs after the caller has shown the path, so that for a download the browser's folder replaces
// it.
void ShareUIController::Saved(const std::string& path) {
    lastSaved_ = path;
    if (services::OfferAsDownload(path)) ShowPlace(engine::Tr(kDownloads));
}

void ShareUIController::SetStatus(const std::string& what) {
    if (status) status->SetText(what);
}

void ShareUIController::ShowPlace(const std::string& detail) {
    if (place) place->SetText(detail);
}

void ShareUIController::SavePicture() {
    sharing::SaveResult r = sharing::SavePicture(ImgTex, folder_, sharing::FileStem());
    SetStatus(r.message);
    ShowPlace(ShortPath(r.saved ? r.path : folder_));
    if (r.saved) Saved(r.path);
    else engine::Engine::Get().LogWarning(r.message + " (" + folder_ + ")");
}

void ShareUIController::SaveReplay() {
    const std::vector<std::uint8_t> bytes = replayBytes ? replayBytes() : std::vector<std::uint8_t>{};
    if (bytes.empty()) {
        SetStatus("There is no replay to save");
        return;
    }
    sharing::SaveResult r = sharing::SaveReplayFile(bytes, folder_, sharing::FileStem());
    SetStatus(r.message);
    ShowPlace(ShortPath(r.saved ? r.path : folder_));
    if (r.saved) Saved(r.path);
    else engine::Engine::Get().LogWarning(r.message + " (" + folder_ + ")");
}

// A tap during a running save is ignored. If Begin fails the encoder is dropped at once, otherwise
// SavingClip would stay true and block the next try.
void ShareUIController::SaveClip() {
    if (SavingClip()) return;
    if (AnimClip.Empty()) {
        SetStatus(engine::Tr("There is no clip to save"));
        return;
    }
    encoder_ = std::make_unique<sharing::GifEncoder>();
    std::string error;
    if (!encoder_->Begin(AnimClip, error)) {
        encoder_.reset();
        SetStatus(engine::Fill(engine::Tr("Clip not saved: {why}"), "why", error));
        return;
    }
    SetStatus(engine::Tr("Saving the clip..."));
}

void ShareUIController::CopyMessage() {
    AppInfo* info = AppInfo::Instance();
    const game::Round* round = game::Round::Current();
    if (!info) return;
    services::Clipboard::SetText(ShareMessage(*info, round ? round->Score() : 0));
    // Set before the outcome is read, because ShowCopyOutcome clears it once the answer is final;
    // while pending it stays set and Update asks again.
    copying_ = true;
    ShowCopyOutcome();
}

void ShareUIController::ShowCopyOutcome() {
    switch (services::Clipboard::LastOutcome()) {
        case services::Clipboard::Outcome::Pending:
            SetStatus(engine::Tr("Copying the message..."));
            return;
        case services::Clipboard::Outcome::Copied:
            SetStatus(engine::Tr("Message copied: paste it anywhere"));
            break;
        case services::Clipboard::Outcome::Failed:
            SetStatus(engine::Tr("The clipboard did not take the message"));
            break;
    }
    copying_ = false;
}

// Time beyond a frame's delay carries over: with delays of 0.1 s and 0.25 s gathered, the clip
// moves two frames and keeps 0.05 s. The step limit also ends the loop when delays are zero.
void ShareUIController::AdvanceClip(float seconds) {
    if (!clip || AnimClip.Empty()) return;
    clipFrameShownFor_ += seconds;
    bool moved = false;
    // Each frame shows for its own delay, as in the saved file; at most one lap per frame.
    for (int steps = 0; steps < AnimClip.FrameCount(); ++steps) {
        float delay = static_cast<float>(AnimClip.DelayCentiseconds(clipFrame_)) / 100.0f;
        if (clipFrameShownFor_ < delay) break;
        clipFrameShownFor_ -= delay;
        clipFrame_ = (clipFrame_ + 1) % AnimClip.FrameCount();
        moved = true;
    }
    if (moved) ShowClipFrame();
}

void ShareUIController::ShowClipFrame() {
    if (!clip) return;
    if (AnimClip.Empty()) {
        clipPixels_ = {};
        clip->SetPixels(nullptr, 0, 0, PixelImage::Format::Rgb565);
        return;
    }
    // Widened to size_t before multiplying, so the product is not computed in int.
    clipPixels_.resize(static_cast<size_t>(AnimClip.Width()) * AnimClip.Height());
    AnimClip.Decode(clipFrame_, clipPixels_.data());
    clip->SetPixels(clipPixels_.data(), AnimClip.Width(), AnimClip.Height(), PixelImage::Format::Rgb565);
}

// Playback needs the screen active, but the copy and the encoding below go on without it.
void ShareUIController::Update() {
    if (screen && screen->ActiveSelf()) AdvanceClip(engine::Time::unscaledDeltaTime);
    if (copying_) ShowCopyOutcome();  // a browser's clipboard answers a moment later
    if (!encoder_) return;
    std::string error;
    // False means the encoding failed; a clip that merely needs more time returns true and is told
    // apart by Done.
    if (!encoder_->Step(kEncodeBudgetSeconds, error)) {
        encoder_.reset();
        SetStatus(engine::Fill(engine::Tr("Clip not saved: {why}"), "why", error));
        return;
    }
    if (!encoder_->Done()) {
        SetStatus(engine::Fill(engine::Tr("Saving the clip... {percent}%"), "percent", std::to_string(static_cast<int>(encoder_->Progress() * 100))));
        return;
    }
    // The bytes are written out before the encoder that holds them is released.
    sharing::SaveResult r = sharing::SaveClipFile(encoder_->Bytes(), folder_, sharing::FileStem());
    encoder_.reset();
    SetStatus(r.message);
    ShowPlace(ShortPath(r.saved ? r.path : folder_));
    if (r.saved) Saved(r.path);
    else engine::Engine::Get().LogWarning(r.message + " (" + folder_ + ")");
}

}  // namespace ui
