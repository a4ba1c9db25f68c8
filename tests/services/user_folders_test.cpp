// Where the desktop keeps pictures, as user-dirs.dirs names it.
#include <gtest/gtest.h>

#include "services/user_folders.h"

namespace {

// Feeds whole user-dirs texts to the parser with a fixed home of /home/p, so the results don't
// depend on the machine's own settings.
TEST(UserFoldersTest, ThePicturesLineOfUserDirs) {
    struct Case {
        const char* text;
        // Empty when no line gives a usable folder: commented out, a relative path, or another key
        // only.
        const char* folder;
    };
    // Where two lines name the folder the later one counts, so A then B gives /home/p/B; a
    // trailing carriage return or a missing final newline changes nothing.
    for (Case c : {
             Case{"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/p/Pictures"},
             Case{"# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\r\n", "/home/p/Bilder"},
             Case{"XDG_PICTURES_DIR=\"/media/photos\"", "/media/photos"},
             Case{"  XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/p/B"},
             Case{"#XDG_PICTURES_DIR=\"$HOME/Hidden\"\n", ""},
             Case{"XDG_PICTURES_DIR=\"relative/path\"\n", ""},
             Case{"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
         })
        EXPECT_EQ(services::PicturesDirFromUserDirs(c.text, "/home/p"), c.folder) << c.text;
}

}  // namespace
