#include "engine/render/png.h"

#ifdef __EMSCRIPTEN__
#include <stb/stb_image_write.h>
#else
#include <zlib.h>

#include <cstdlib>
#endif

#include "engine/core/files.h"

namespace engine {

#ifdef __EMSCRIPTEN__
// The browser build has no zlib of its own: stb's encoder, which holds the whole filtered
// picture and its match tables while it works (a few MiB, once, when a picture is saved).
bool EncodePng(const std::uint8_t* rgba, int width, int height, int pitch, std::vector<std::uint8_t>& png) {
    png.clear();
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        auto* bytes = static_cast<std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    return stbi_write_png_to_func(append, &png, width, height, 4, rgba, pitch) != 0;
}
#else
namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One row filtered each of PNG's five ways; the one whose bytes, read as signed, sum smallest
// compresses best as a rule (libpng's choice too). `out` gets the filter byte and the row.
void FilterRow(const std::uint8_t* row, const std::uint8_t* above, int bytes, std::vector<std::uint8_t>& trial,
               std::vector<std::uint8_t>& out) {
    long best = -1;
    for (int filter = 0; filter < 5; ++filter) {
        trial[0] = static_cast<std::uint8_t>(filter);
        long cost = 0;
        for (int i = 0; i < bytes; ++i) {
            const int a = i >= 4 ? row[i - 4] : 0, b = above ? above[i] : 0, c = above && i >= 4 ? above[i - 4] : 0;
            int predicted = 0;
            switch (filter) {
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: predicted = Paeth(a, b, c); break;
                default: break;
            }
            const auto v = static_cast<std::uint8_t>(row[i] - predicted);
            trial[static_cast<std::size_t>(i) + 1] = v;
            cost += std::abs(static_cast<int>(static_cast<std::int8_t>(v)));
        }
        if (best < 0 || cost < best) {
            best = cost;
            out.assign(trial.begin(), trial.end());
        }
    }
}

}  // namespace

// Rows are filtered and compressed one at a time, so encoding needs a row or two and zlib's
// window besides the file itself, not a filtered copy of the whole picture.
bool EncodePng(const std::uint8_t* rgba, int width, int height, int pitch, std::vector<std::uint8_t>& png) {
    png.clear();
    if (!rgba || width <= 0 || height <= 0 || pitch < width * 4) return false;
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    const int rowBytes = width * 4;
    std::vector<std::uint8_t> trial(static_cast<std::size_t>(rowBytes) + 1), filtered, compressed;
    std::uint8_t buffer[16384];
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        FilterRow(row, y > 0 ? row - pitch : nullptr, rowBytes, trial, filtered);
        z.next_in = filtered.data();
        z.avail_in = static_cast<uInt>(filtered.size());
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            result = deflate(&z, flush);
            if (result == Z_STREAM_ERROR) ok = false;
            compressed.insert(compressed.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        } while (ok && (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END)));
    }
    deflateEnd(&z);
    if (!ok) return false;
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.reserve(compressed.size() + 64);
    png.insert(png.end(), kSignature, kSignature + 8);
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header.data(), header.size());
    PutChunk(png, "IDAT", compressed.data(), compressed.size());
    PutChunk(png, "IEND", nullptr, 0);
    return true;
}
#endif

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
