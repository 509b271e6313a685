// trivia-icon SIZE FILE.png: the game's icon, drawn by the same code that draws
// it in the game, exported at SIZE pixels for the desktop's icon theme.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Resources.h"
#include "scenes/GameArt.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: trivia-icon SIZE FILE.png\n");
        return 2;
    }
    std::string_view sizeText = argv[1];
    int size = 0;
    auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 || size > 2048) {
        std::fprintf(stderr, "trivia-icon: SIZE must be a whole number from 16 to 2048, not \"%s\"\n", argv[1]);
        return 2;
    }
    engine::SpriteRef icon = art::makeAppIcon("ic_launcher", size);
    std::vector<uint8_t> png = engine::encodePng(*icon);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    out.close();
    if (png.empty() || !out) {
        std::fprintf(stderr, "trivia-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
