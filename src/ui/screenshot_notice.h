#pragma once
#include <string>

#include "engine/core/object.h"

namespace ui {

class StatusNote;

// The sign that F12 took a picture: a short white flash over the whole view, and a note that
// names the file it went to (or why there is none).
class ScreenshotNotice : public engine::Component {
public:
    // Scene references: the flash, hidden between pictures, with an Animator state "Flash" that
    // fades it out; and the note.
    engine::GameObject* flash = nullptr;
    StatusNote* note = nullptr;

    void OnScreenshotTaken(bool saved, const std::string& pathOrReason);

    // The path as a player reads it: the home directory as "~", split into its folder (with the
    // last "/") and its file name.
    static std::string ShortFolder(const std::string& path, const char* home);
    static std::string FileName(const std::string& path);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float flashFor_ = 0;
};

}  // namespace ui
