// frame_probe: what the screen tour looks with.
//   frame_probe grab WINDOW OUT.png   the window's picture as the X server shows it
//   frame_probe diff A.png B.png [X Y W H]
//                                     the share of pixels that differ (0 to 1), of the whole or of
//                                     that part, and the box they lie in; two pictures of
//                                     different sizes differ wholly
//   frame_probe colours A.png X Y W H how many colours that part holds (a flat bar has one)
// A picture taken from outside the game shows exactly what a player sees, bars and notes included,
// and does not ask the game for anything.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int Grab(const char* windowId, const char* out) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "frame_probe: no X display\n");
        return 2;
    }
    const Window window = static_cast<Window>(std::strtoul(windowId, nullptr, 0));
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "frame_probe: no window %s\n", windowId);
        return 2;
    }
    // Read from the screen where the window lies (a window's own contents may not be kept),
    // clipped to the screen.
    const Window root = DefaultRootWindow(display);
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(display, window, root, 0, 0, &rx, &ry, &child);
    XWindowAttributes rootAttributes;
    XGetWindowAttributes(display, root, &rootAttributes);
    const int x0 = std::max(0, rx), y0 = std::max(0, ry);
    attributes.width = std::min(rx + attributes.width, rootAttributes.width) - x0;
    attributes.height = std::min(ry + attributes.height, rootAttributes.height) - y0;
    if (attributes.width <= 0 || attributes.height <= 0) {
        std::fprintf(stderr, "frame_probe: window %s is off the screen\n", windowId);
        return 2;
    }
    XImage* image = XGetImage(display, root, x0, y0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "frame_probe: cannot read window %s\n", windowId);
        return 2;
    }
    const int w = attributes.width, h = attributes.height;
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            unsigned char* o = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            o[0] = static_cast<unsigned char>((p & image->red_mask) >> __builtin_ctzl(image->red_mask));
            o[1] = static_cast<unsigned char>((p & image->green_mask) >> __builtin_ctzl(image->green_mask));
            o[2] = static_cast<unsigned char>((p & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
        }
    XDestroyImage(image);
    XCloseDisplay(display);
    if (!stbi_write_png(out, w, h, 3, rgb.data(), w * 3)) {
        std::fprintf(stderr, "frame_probe: cannot write %s\n", out);
        return 2;
    }
    return 0;
}

int Diff(const char* a, const char* b, int rx, int ry, int rw, int rh) {
    int wa, ha, wb, hb, n;
    unsigned char* pa = stbi_load(a, &wa, &ha, &n, 3);
    unsigned char* pb = stbi_load(b, &wb, &hb, &n, 3);
    if (!pa || !pb) {
        std::fprintf(stderr, "frame_probe: cannot read %s\n", pa ? b : a);
        stbi_image_free(pa);
        stbi_image_free(pb);
        return 2;
    }
    if (wa != wb || ha != hb) {
        std::printf("1.000000 0 0 %d %d\n", std::max(wa, wb), std::max(ha, hb));
        stbi_image_free(pa);
        stbi_image_free(pb);
        return 0;
    }
    // A pixel differs when a channel moves by more than a little: anti-aliasing and dithering
    // alone do not count.
    constexpr int kTolerance = 24;
    long differ = 0;
    int x0 = wa, y0 = ha, x1 = -1, y1 = -1;
    if (rw <= 0 || rh <= 0) rx = 0, ry = 0, rw = wa, rh = ha;
    const int left = std::max(0, rx), top = std::max(0, ry);
    const int right = std::min(wa, rx + rw), bottom = std::min(ha, ry + rh);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const unsigned char* p = &pa[(static_cast<size_t>(y) * wa + x) * 3];
            const unsigned char* q = &pb[(static_cast<size_t>(y) * wa + x) * 3];
            if (std::abs(p[0] - q[0]) > kTolerance || std::abs(p[1] - q[1]) > kTolerance ||
                std::abs(p[2] - q[2]) > kTolerance) {
                ++differ;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    stbi_image_free(pa);
    stbi_image_free(pb);
    // The share, then the box of the changes (x y width height), empty when nothing changed.
    const double area = std::max(1.0, static_cast<double>(right - left) * (bottom - top));
    std::printf("%.6f %d %d %d %d\n", static_cast<double>(differ) / area, differ ? x0 : 0,
                differ ? y0 : 0, differ ? x1 - x0 + 1 : 0, differ ? y1 - y0 + 1 : 0);
    return 0;
}

// How many different colours a part of a picture holds (each channel in steps of 8): 1 for a
// flat fill, many for a drawn scene.
int Colours(const char* file, int x, int y, int w, int h) {
    int fw, fh, n;
    unsigned char* p = stbi_load(file, &fw, &fh, &n, 3);
    if (!p) {
        std::fprintf(stderr, "frame_probe: cannot read %s\n", file);
        return 2;
    }
    std::vector<bool> seen(32 * 32 * 32);
    long count = 0;
    for (int j = std::max(0, y); j < std::min(fh, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(fw, x + w); ++i) {
            const unsigned char* q = &p[(static_cast<size_t>(j) * fw + i) * 3];
            const size_t key = static_cast<size_t>(q[0] >> 3) << 10 | static_cast<size_t>(q[1] >> 3) << 5 | (q[2] >> 3);
            if (!seen[key]) {
                seen[key] = true;
                ++count;
            }
        }
    stbi_image_free(p);
    std::printf("%ld\n", count);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "grab") == 0) return Grab(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "diff") == 0) return Diff(argv[2], argv[3], 0, 0, 0, 0);
    if (argc == 8 && std::strcmp(argv[1], "diff") == 0)
        return Diff(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]));
    if (argc == 7 && std::strcmp(argv[1], "colours") == 0)
        return Colours(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    std::fprintf(stderr,
                 "usage: frame_probe grab WINDOW OUT.png | diff A.png B.png [X Y W H] | colours A.png X Y W H\n");
    return 2;
}
