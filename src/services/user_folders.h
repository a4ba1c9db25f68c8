#pragma once
#include <string>

namespace services {

// The user's pictures folder as the desktop names it: $XDG_PICTURES_DIR, else the
// XDG_PICTURES_DIR line of user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config), else ~/Pictures.
// Empty when none of them is an existing folder.
std::string PicturesFolder();

// Where the game keeps its save when no --data-dir is given: the platform's folder for the
// user's application data ($XDG_DATA_HOME/EndlessFairway/EndlessFairway/, else under ~/.local/share),
// made when missing. An XDG_DATA_HOME that is empty or not an absolute path counts as unset, as
// the desktop's rules say. Empty when there is no such folder (no home): the game then saves
// nothing, and never into the current folder.
std::string DataFolder();

// Whether `path` is an existing folder this process may write into.
bool IsWritableFolder(const std::string& path);

// The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file, with "$HOME" expanded;
// empty when the file names none.
std::string PicturesDirFromUserDirs(const std::string& text, const std::string& home);

}  // namespace services
