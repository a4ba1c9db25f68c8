#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sharing/clip.h"

namespace sharing {

// What became of one saved file, in words the share screen shows.
struct SaveResult {
    bool saved = false;
    std::string path;     // the file written; empty when nothing was
    std::string message;  // one line: "Picture saved" or what went wrong
};

// The folder shared files go to: `chosen` when given (the command line's --share-dir), else
// the user's pictures folder when it may be written, else the data directory.
std::string ShareFolder(const std::string& chosen, const std::string& dataDir);

// A file name not yet taken in `folder`: "EndlessFairway-20261224-0742.png", then "-2", "-3"...
std::string FreeFileName(const std::string& folder, const std::string& stem, const std::string& extension);
// The stem of this moment's files, from the local clock.
std::string FileStem();

// Each writes a new file in `folder`, whole or not at all; a full disk or a folder that may not
// be written comes back as a plain message, and nothing else is touched.
SaveResult SavePicture(const Picture& picture, const std::string& folder, const std::string& stem);
SaveResult SaveClipFile(const std::vector<std::uint8_t>& gif, const std::string& folder, const std::string& stem);
SaveResult SaveClip(const Clip& clip, const std::string& folder, const std::string& stem);
// A game's replay (the bytes of its .fairway file), beside the picture.
SaveResult SaveReplayFile(const std::vector<std::uint8_t>& replay, const std::string& folder, const std::string& stem);

// An errno of a failed write in the words of the share screen ("the disk is full").
std::string DescribeWriteFault(int errorCode, const std::string& fallback);

}  // namespace sharing
