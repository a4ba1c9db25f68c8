// Writes the game's icon as PNGs for the desktop's hicolor theme:
// make_icons OUTDIR writes OUTDIR/<n>x<n>/apps/<name>.png for each size the theme knows.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/png.h"
#include "scenes/app_icon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons OUTDIR NAME\n");
        return 2;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        std::filesystem::path dir = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::string error;
        auto pixels = scenes::DrawAppIcon(size);
        if (!engine::WritePng((dir / (std::string(argv[2]) + ".png")).string(), pixels.data(), size, size, size * 4,
                              error)) {
            std::fprintf(stderr, "make_icons: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
