#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Writes a whole file so that it is either complete or not there at all: the bytes go to a
// temporary file beside it, which is flushed, checked and then renamed over the target. A full
// disk or an unwritable folder gives false with a one-line reason in `error`, and leaves any
// earlier file of that name untouched. `errorCode`, when given, receives the errno of the fault
// (ENOSPC for a full disk, EACCES for a folder that may not be written...).
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string& error,
                         int* errorCode = nullptr);

}  // namespace engine
