#pragma once
#include <string>

namespace app {

// Whether a file can be written at `path` (its folder exists and may be written, and the path
// is not a folder): checked before a run, so a long run does not end in a lost picture.
// false with a one-line reason in `error`.
bool CanWriteFileAt(const std::string& path, std::string& error);

}  // namespace app
