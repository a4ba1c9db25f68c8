// The frame tap that records play for the saved picture and clip reads each frame after the
// heads-up display and the callouts of play, and before the overlays, in every game: a scene
// reloaded for the next game makes its canvases anew, after the tap.
#include <string>

#include "engine/ui/canvas.h"
#include "scenes/main_scene_fixture.h"
#include "sharing/screenshot_sharer.h"

namespace {

TEST_F(MainSceneTest, TheFrameTapReadsEachFrameAfterThePlayAndBeforeTheOverlaysInEveryGame) {
    for (int game = 1; game <= 2; ++game) {
        SCOPED_TRACE(game);
        StartPlaying();
        auto* tap = E().FindObjectOfType<sharing::FrameTap>();
        ASSERT_NE(tap, nullptr);
        int checked = 0;
        for (const engine::ui::Canvas* canvas : engine::ui::Canvas::InDrawOrder()) {
            const std::string& name = canvas->gameObject()->name;
            if (name == "HUD" || name == "Callouts") {
                EXPECT_LT(canvas->sortingOrder, tap->sortingOrder) << name << " is drawn after the frame is read";
                ++checked;
            } else if (name == "Overlays") {
                EXPECT_GT(canvas->sortingOrder, tap->sortingOrder) << "the pause menu would be recorded";
                ++checked;
            }
        }
        EXPECT_EQ(checked, 3);
        // The next game: the scene is loaded again, as HOME and RESTART do.
        E().ReloadScene();
        Frames(2);
    }
}

}  // namespace
