#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Writes a whole file so that it is either complete or not there at all: the bytes go to a
// temporary file beside it, which is flushed, checked and then renamed over the target. A full
// disk or an unwritable folder gives false with a one-line reason in `error`, and leaves any
// earlier file of that name untouched.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string& error);

}  // namespace engine
