/*
 * Turns RGBA pixels into PNG bytes in memory through stb, and for WritePng hands the finished
 * bytes to the atomic file writer.
 */
#include "engine/render/png.h"

#include <stb/stb_image_write.h>

#include "engine/core/files.h"

namespace engine {

bool EncodePng(const std::uint8_t* rgba, int width, int height, int pitch, std::vector<std::uint8_t>& png) {
    // The callback only appends, and stb may call it several times, so old content has to go
    // first.
    png.clear();
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        auto* bytes = static_cast<std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    return stbi_write_png_to_func(append, &png, width, height, 4, rgba, pitch) != 0;
}

bool WritePng(const std::string& path, const std::uint8_t* rgba, int width, int height, int pitch,
              std::string& error, int* errorCode) {
    // Encoded in memory first, so that a failed write is seen and no half file is left.
    std::vector<std::uint8_t> png;
    // The size is checked before the encoder runs; a failure here touches no file, hence the error
    // code of 0.
    if (width <= 0 || height <= 0 || !EncodePng(rgba, width, height, pitch, png)) {
        error = "cannot encode the picture as PNG";
        if (errorCode) *errorCode = 0;
        return false;
    }
    return WriteFileAtomically(path, png.data(), png.size(), error, errorCode);
}

}  // namespace engine
