/*
 * Turns a clip into an endlessly looping GIF in memory, a few frames at a time. Begin picks one
 * palette for the whole clip and writes the header, Step encodes frames in order until its time
 * budget is spent, and the step that encodes the last frame also closes the file. Each frame is
 * mapped to palette indices and compared with the indices of the frame before, so only the changed
 * rectangle is written. That makes the order of frames essential. giflib does the compression and
 * hands its output to a callback that appends to the encoder's byte vector.
 */
#include "sharing/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace sharing {

namespace {

// About this many frames are sampled for the palette: the course changes little from one
// frame to the next, and the histogram of a long clip costs no more than that of a short one.
constexpr int kPaletteSampleFrames = 24;

// Plain ints, so that channel differences can go negative without wrapping.
struct Rgb {
    int r, g, b;
};

Rgb Expand(std::uint16_t p) {
    std::uint8_t r, g, b;
    Unpack565(p, r, g, b);
    return {r, g, b};
}

int Channel(const Rgb& c, int axis) { return axis == 0 ? c.r : axis == 1 ? c.g : c.b; }

// One RGB565 colour that occurs in the sampled frames, with the number of pixels that have it.
struct Bin {
    std::uint32_t count;
    Rgb rgb;
};

// A box of the median cut: a run of the bin list.
struct Box {
    // Half-open range of indices into the bin list; the boxes never overlap and together cover the
    // whole list.
    size_t begin, end;
    std::uint64_t count = 0;
    int axis = 0, range = 0;  // the widest channel and its spread
};

// Recomputes count, axis and range from the box's bins, so it must run again whenever begin or end
// changes. The box must hold at least one bin, or lo and hi keep their starting values and the
// range comes out negative. On equal spreads the earlier channel wins, red before green before
// blue.
void Measure(Box& box, const std::vector<Bin>& bins) {
    std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
    box.count = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
        const Rgb& c = bins[i].rgb;
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], Channel(c, a));
            hi[a] = std::max(hi[a], Channel(c, a));
        }
        box.count += bins[i].count;
    }
    box.axis = 0;
    for (int a = 1; a < 3; ++a)
        if (hi[a] - lo[a] > hi[box.axis] - lo[box.axis]) box.axis = a;
    box.range = hi[box.axis] - lo[box.axis];
}

// giflib's output callback. UserData is the vector given to EGifOpen, which must stay at the same
// address while the file is open. Returning the full length tells giflib that everything was
// written.
int GifWrite(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

std::string GifFault(const char* what, int code) {
    // GifErrorString returns null for a code it does not know.
    const char* reason = GifErrorString(code);
    return std::string("cannot write the clip (") + what + (reason ? std::string(": ") + reason : "") + ")";
}

}  // namespace

// Builds the palette by median cut: count the colours, split them into boxes, then average each
// box. It must run before IndexOf, whose lookup table it resets.
void ClipPalette::Choose(const Clip& clip) {
    std::vector<std::uint32_t> histogram(65536, 0);
    const int frames = clip.FrameCount();
    // A clip of 100 frames gives a stride of 4 and 25 samples; one of 47 frames gives 1, so every
    // frame is read.
    const int stride = std::max(1, frames / kPaletteSampleFrames);
    const size_t pixels = static_cast<size_t>(clip.Width()) * clip.Height();
    std::vector<std::uint16_t> frame(pixels);
    for (int f = 0; f < frames; f += stride) {
        clip.Decode(f, frame.data());
        for (size_t i = 0; i < pixels; ++i) ++histogram[frame[i]];
    }
    std::vector<Bin> bins;
    for (int c = 0; c < 65536; ++c)
        if (histogram[static_cast<size_t>(c)]) bins.push_back({histogram[static_cast<size_t>(c)], Expand(static_cast<std::uint16_t>(c))});

    std::vector<Box> boxes;
    if (!bins.empty()) {
        boxes.push_back({0, bins.size()});
        Measure(boxes.back(), bins);
    }
    // Split the box that matters most, its spread weighed by how many pixels it holds, at the
    // pixel median of its widest channel.
    while (boxes.size() < static_cast<size_t>(kMaxColors)) {
        Box* widest = nullptr;
        double best = 0;
        for (Box& b : boxes) {
            double score = static_cast<double>(b.range) * static_cast<double>(b.count);
            if (b.end - b.begin > 1 && b.range > 0 && score > best) {
                best = score;
                widest = &b;
            }
        }
        if (!widest) break;
        Box box = *widest;
        // Sorting stays inside this box's range, so the indices held by the other boxes remain
        // valid.
        std::sort(bins.begin() + static_cast<long>(box.begin), bins.begin() + static_cast<long>(box.end),
                  [axis = box.axis](const Bin& a, const Bin& b) {
                      return Channel(a.rgb, axis) < Channel(b.rgb, axis);
                  });
        // Bins go to the low half while their running count stays within half the pixels. Counts
        // 2, 3, 4, 1 have a half of 5, so the cut falls after the second bin.
        std::uint64_t half = box.count / 2, seen = 0;
        size_t cut = box.begin;
        while (cut < box.end - 1 && seen + bins[cut].count <= half) seen += bins[cut++].count;
        // Keeps the low box from being empty when the first bin alone exceeds half: counts 5, 1, 1
        // split into 5 and 1, 1.
        cut = std::max(cut, box.begin + 1);
        Box low{box.begin, cut}, high{cut, box.end};
        Measure(low, bins);
        Measure(high, bins);
        *widest = low;
        // Comes after the write through widest, because growing the vector may move the boxes and
        // leave that pointer dangling.
        boxes.push_back(high);
    }
    colors_.clear();
    for (const Box& b : boxes) {
        std::uint64_t r = 0, g = 0, bl = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            const Rgb& c = bins[i].rgb;
            r += static_cast<std::uint64_t>(c.r) * bins[i].count;
            g += static_cast<std::uint64_t>(c.g) * bins[i].count;
            bl += static_cast<std::uint64_t>(c.b) * bins[i].count;
        }
        // The colour is the mean weighted by pixel count; adding n / 2 rounds to nearest, so a sum
        // of 7 over 2 pixels gives 4.
        std::uint64_t n = std::max<std::uint64_t>(b.count, 1);
        colors_.insert(colors_.end(), {static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                                       static_cast<std::uint8_t>((bl + n / 2) / n)});
    }
    if (colors_.empty()) colors_ = {0, 0, 0};
    // -1 marks a colour not looked up yet; answers for an earlier palette must not survive.
    nearest_.assign(65536, -1);
}

// Searches the palette once per distinct colour and remembers the answer, since a clip repeats the
// same colours over many pixels. On equal distances the lower index wins.
std::uint8_t ClipPalette::IndexOf(std::uint16_t color565) {
    std::int16_t& known = nearest_[color565];
    if (known >= 0) return static_cast<std::uint8_t>(known);
    Rgb c = Expand(color565);
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < Size(); ++i) {
        int dr = c.r - colors_[static_cast<size_t>(3 * i)], dg = c.g - colors_[static_cast<size_t>(3 * i + 1)],
            db = c.b - colors_[static_cast<size_t>(3 * i + 2)];
        // Green weighs most in how bright a colour looks.
        int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    known = static_cast<std::int16_t>(best);
    return static_cast<std::uint8_t>(best);
}

// Closing still writes through GifWrite, so it has to happen here, before the members are
// destroyed.
GifEncoder::~GifEncoder() { Abandon(); }

void GifEncoder::Abandon() {
    if (gif_) {
        int ignored = 0;
        EGifCloseFile(gif_, &ignored);
        gif_ = nullptr;
    }
}

bool GifEncoder::Begin(const Clip& clip, std::string& error) {
    // Before bytes_ is cleared, because closing an unfinished file appends to it.
    Abandon();
    clip_ = clip;
    bytes_.clear();
    next_ = 0;
    done_ = false;
    if (clip.Empty()) {
        error = "there is no clip to save";
        return false;
    }
    palette_.Choose(clip);
    int code = 0;
    gif_ = EGifOpen(&bytes_, GifWrite, &code);
    if (!gif_) {
        error = GifFault("open", code);
        return false;
    }
    // Set before the screen descriptor, which writes the version into the header; the extensions
    // used below belong to GIF89a.
    EGifSetGifVersion(gif_, true);
    // The colour table is a power of two; the unused entries repeat black.
    int tableSize = 2;
    while (tableSize < palette_.Size()) tableSize *= 2;
    tableSize = std::max(tableSize, 256);  // room for the see-through entry
    std::vector<GifColorType> table(static_cast<size_t>(tableSize), GifColorType{0, 0, 0});
    for (int i = 0; i < palette_.Size(); ++i)
        table[static_cast<size_t>(i)] = {palette_.Colors()[static_cast<size_t>(3 * i)], palette_.Colors()[static_cast<size_t>(3 * i + 1)],
                                         palette_.Colors()[static_cast<size_t>(3 * i + 2)]};
    ColorMapObject* map = GifMakeMapObject(tableSize, table.data());
    bool ok = map && EGifPutScreenDesc(gif_, clip.Width(), clip.Height(), 8, 0, map) == GIF_OK;
    // giflib keeps its own copy of the map, so this one can go whether or not the call succeeded.
    GifFreeMapObject(map);
    // Loops for ever: the application block browsers and viewers know.
    static const GifByteType kLoopForEver[3] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif_, 3, kLoopForEver) == GIF_OK &&
         EGifPutExtensionTrailer(gif_) == GIF_OK;
    if (!ok) {
        error = GifFault("header", gif_->Error);
        Abandon();
        return false;
    }
    const size_t pixels = static_cast<size_t>(clip.Width()) * clip.Height();
    frame_.assign(pixels, 0);
    indices_.assign(pixels, 0);
    previous_.assign(pixels, 0);
    return true;
}

// Writes frame i as its difference from the frame before. previous_ must hold the indices of frame
// i - 1, so frames cannot be skipped or repeated.
bool GifEncoder::EncodeFrame(int i, std::string& error) {
    const int w = clip_.Width(), h = clip_.Height();
    clip_.Decode(i, frame_.data());
    // The comparison below uses indices, so two colours that share a palette entry count as
    // unchanged.
    for (size_t p = 0; p < indices_.size(); ++p) indices_[p] = palette_.IndexOf(frame_[p]);
    // The rectangle that differs from the frame before; the first frame is whole. Inside it the
    // pixels that stayed are see-through, which the compression turns into long runs.
    int left = 0, top = 0, right = w - 1, bottom = h - 1;
    if (i > 0) {
        // Starts inside out so that the first difference sets every edge. Changes at (5, 7) and
        // (9, 8) alone give columns 5 to 9 and rows 7 to 8.
        left = w, top = h, right = -1, bottom = -1;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* now = indices_.data() + static_cast<size_t>(y) * w;
            const std::uint8_t* before = previous_.data() + static_cast<size_t>(y) * w;
            if (std::equal(now, now + w, before)) continue;
            top = std::min(top, y);
            bottom = y;
            for (int x = 0; x < w; ++x)
                if (now[x] != before[x]) {
                    left = std::min(left, x);
                    break;
                }
            for (int x = w - 1; x >= 0; --x)
                if (now[x] != before[x]) {
                    right = std::max(right, x);
                    break;
                }
        }
        // The frame is still written, as its delay is part of the clip's length.
        if (right < 0) left = top = right = bottom = 0;  // nothing moved: one unchanged pixel
    }
    GraphicsControlBlock control{};
    // The earlier picture stays on the canvas, which is what see-through pixels and the area
    // outside the rectangle rely on.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = clip_.DelayCentiseconds(i);
    control.TransparentColor = i > 0 ? kSeeThrough : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    size_t extensionLength = EGifGCBToExtension(&control, extension);
    int width = right - left + 1;
    // The control block goes first because it applies to the image that follows it. The null map
    // makes the image use the global colour table.
    bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionLength), extension) == GIF_OK &&
              EGifPutImageDesc(gif_, left, top, width, bottom - top + 1, false, nullptr) == GIF_OK;
    line_.resize(static_cast<size_t>(width));
    for (int y = top; ok && y <= bottom; ++y) {
        const std::uint8_t* now = indices_.data() + static_cast<size_t>(y) * w + left;
        const std::uint8_t* before = previous_.data() + static_cast<size_t>(y) * w + left;
        for (int x = 0; x < width; ++x) line_[static_cast<size_t>(x)] = i > 0 && now[x] == before[x] ? kSeeThrough : now[x];
        ok = EGifPutLine(gif_, line_.data(), width) == GIF_OK;
    }
    if (!ok) {
        error = GifFault("frame", gif_->Error);
        return false;
    }
    // This frame becomes the one to compare with; the old buffer is overwritten by the next frame.
    std::swap(indices_, previous_);
    return true;
}

bool GifEncoder::Close(std::string& error) {
    int code = 0;
    int result = EGifCloseFile(gif_, &code);
    // Cleared whatever the result, so that Abandon cannot close the same handle twice.
    gif_ = nullptr;
    if (result != GIF_OK) {
        error = GifFault("end", code);
        return false;
    }
    done_ = true;
    return true;
}

// True means only that nothing failed; the caller asks Done() whether the file is complete. At
// least one frame is encoded even with a budget of zero, so repeated calls always get on. The
// clock is read between frames: at 4 ms a frame, a 10 ms budget encodes three and ends at 12 ms.
bool GifEncoder::Step(double budgetSeconds, std::string& error) {
    if (done_) return true;
    if (!gif_) {
        error = "the clip was not begun";
        return false;
    }
    auto start = std::chrono::steady_clock::now();
    do {
        if (!EncodeFrame(next_, error)) {
            Abandon();
            return false;
        }
        ++next_;
    } while (next_ < clip_.FrameCount() &&
             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < budgetSeconds);
    if (next_ == clip_.FrameCount()) return Close(error);
    return true;
}

// Encodes in one go, with a budget too large to run out in practice. The output vector is left
// untouched on failure.
bool EncodeGif(const Clip& clip, std::vector<std::uint8_t>& gif, std::string& error) {
    GifEncoder encoder;
    if (!encoder.Begin(clip, error)) return false;
    while (!encoder.Done())
        if (!encoder.Step(1e9, error)) return false;
    gif = encoder.Bytes();
    return true;
}

}  // namespace sharing
