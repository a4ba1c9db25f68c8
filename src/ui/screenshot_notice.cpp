/*
 * Listens for screenshots while enabled. A saved one turns the flash on and starts its animation,
 * and Update turns it off again after kFlashSeconds; saved or not, the result goes to the note.
 */
#include "ui/screenshot_notice.h"

#include <cstdlib>

#include "engine/platform/platform.h"
#include "engine/time/time.h"
#include "engine/ui/animator.h"
#include "ui/status_note.h"
#include "engine/text/catalogue.h"

namespace ui {

namespace {
constexpr float kFlashSeconds = 0.35f;  // the flash's own fade, in real time
}

void ScreenshotNotice::OnEnable() {
    engine::Platform::ScreenshotTaken.Subscribe(
        this, [this](bool saved, const std::string& pathOrReason) { OnScreenshotTaken(saved, pathOrReason); });
}

void ScreenshotNotice::OnDisable() { engine::Platform::ScreenshotTaken.Unsubscribe(this); }

void ScreenshotNotice::OnScreenshotTaken(bool saved, const std::string& pathOrReason) {
    if (saved && flash) {
        flash->SetActive(true);
        if (auto* fade = flash->GetComponent<engine::ui::Animator>()) fade->Play("Flash");
        // Starts the count afresh, so a second picture taken during a flash gets the full time.
        flashFor_ = 0;
    }
    if (!note) return;
    if (saved)
        note->Show(engine::Fill(engine::Tr("SCREENSHOT SAVED: {file}"), "file", FileName(pathOrReason)), ShortFolder(pathOrReason, std::getenv("HOME")));
    else
        note->Show(engine::Tr("SCREENSHOT NOT SAVED"), pathOrReason);
}

void ScreenshotNotice::Update() {
    if (!flash || !flash->ActiveSelf()) return;
    // Unscaled time, so the flash also ends while game time is stopped.
    flashFor_ += engine::Time::unscaledDeltaTime;
    if (flashFor_ >= kFlashSeconds) flash->SetActive(false);
}

std::string ScreenshotNotice::ShortFolder(const std::string& path, const char* home) {
    // With no slash, find_last_of gives npos, and npos + 1 wraps to 0: the folder is empty.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    const std::string h = home ? home : "";
    // With home "/home/me", "/home/me/pics/a.png" gives "~/pics/", while "/home/merry/a.png" keeps
    // "/home/merry/" because the character after the match must be a slash. The size test leaves
    // out an unset home and a bare "/".
    if (h.size() > 1 && folder.rfind(h, 0) == 0 && folder.size() > h.size() && folder[h.size()] == '/')
        folder = "~" + folder.substr(h.size());
    return folder;
}

std::string ScreenshotNotice::FileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace ui
