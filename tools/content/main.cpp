// scrollfire-content: builds the game's pictures from their text sources.
//   scrollfire-content images PALETTE.txt OUT_DIR SHEET.png IMAGE.txt...
//     writes OUT_DIR/NAME.bmp for every IMAGE, all with the one palette, and
//     the review sheet SHEET.png;
//   scrollfire-content patches TIMIDITY.cfg OUT.cfg
//     writes the patch index of Allegro's MIDI synth;
//   scrollfire-content trim-midi FILE.mid
//     ends every track of FILE.mid at its last event, so the tune loops on the beat;
//   scrollfire-content icons PALETTE.txt IMAGE.txt OUT_DIR SIZE...
//     writes the menu icons OUT_DIR/NxN/scrollfire.png for every SIZE and
//     OUT_DIR/scalable/scrollfire.svg, and the window's icon OUT_DIR/scrollfire_icon.xpm;
//   scrollfire-content window-icon PALETTE.txt IMAGE.txt OUT.h SIZE...
//     writes the window's icons at every SIZE as the _NET_WM_ICON property
//     holds them, the C++ header OUT.h of the array scrollfire_net_wm_icon.
#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "grid.h"
#include "icons.h"
#include "midi_trim.h"
#include "patch_index.h"
#include "files/output_file.h"
#include "files/picture_file.h"
#include "sheet.h"

namespace {

// The order of the game's own resource list: ships, shots, explosions, enemies, tiles.
int group_of(const std::string& name) {
    const char* groups[] = {"ship", "bullet", "explode", "tile", "back"};
    for (int i = 0; i < 5; ++i)
        if (name.rfind(groups[i], 0) == 0) return i;
    return 5;
}

int build_images(int argc, char** argv) {
    std::string error;
    sf::content::palette pal;
    if (!sf::content::read_palette(argv[2], pal, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::string out_dir = argv[3];
    std::vector<sf::content::image> images;
    for (int i = 5; i < argc; ++i) {
        sf::content::image img;
        if (!sf::content::read_image(argv[i], pal, img, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        images.push_back(std::move(img));
    }
    std::sort(images.begin(), images.end(), [](const auto& a, const auto& b) {
        return std::pair(group_of(a.name), a.name) < std::pair(group_of(b.name), b.name);
    });
    for (const auto& img : images) {
        std::string path = out_dir + "/" + img.name + ".bmp";
        // The pictures keep the palette at the library's six bits a channel.
        std::array<sf::picture_colour, 256> colours{};
        for (size_t i = 0; i < colours.size(); ++i) {
            const sf::rgb& c = pal.colours[i];
            colours[i] = {static_cast<uint8_t>(c.r >> 2), static_cast<uint8_t>(c.g >> 2), static_cast<uint8_t>(c.b >> 2)};
        }
        error.clear();
        if (!sf::write_bmp_file(path, img.w, img.h, img.pixels, colours, error)) {
            std::fprintf(stderr, "scrollfire-content: %s\n", error.c_str());
            return 1;
        }
    }
    if (!sf::content::write_sheet(argv[4], images, pal)) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[4]);
        return 1;
    }
    return 0;
}

// A text file written whole or not at all; 0, or 1 after saying why.
int write_text(const std::string& path, const std::string& text) {
    std::string error;
    if (sf::write_whole_file(path, text.data(), text.size(), error)) return 0;
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
}

int build_patches(char** argv) {
    std::string cfg, error;
    if (!sf::content::convert_patch_index(argv[2], cfg, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return write_text(argv[3], cfg);
}

int trim_midi(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> smf((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    if (!in.eof() && !in.good()) error = "cannot be read";
    if (!error.empty() || !sf::content::trim_midi_ends(smf, error)) {
        std::fprintf(stderr, "%s: %s\n", path, error.c_str());
        return 1;
    }
    if (!sf::write_whole_file(path, smf.data(), smf.size(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

// The palette file and a picture drawn in it, as the icons are made from;
// false, said on stderr, when either cannot be read.
bool read_picture(const char* palette_path, const char* image_path, sf::content::palette& pal,
                  sf::content::image& img) {
    std::string error;
    if (sf::content::read_palette(palette_path, pal, error) && sf::content::read_image(image_path, pal, img, error))
        return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

int build_icons(int argc, char** argv) {
    sf::content::palette pal;
    sf::content::image img;
    if (!read_picture(argv[2], argv[3], pal, img)) return 1;
    std::string error;
    std::string out_dir = argv[4];
    std::error_code ec;
    for (int i = 5; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        std::string dir = out_dir + "/" + std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::create_directories(dir, ec);
        if (!sf::content::write_icon_png(dir + "/scrollfire.png", img, pal, size, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    if (write_text(out_dir + "/scrollfire_icon.xpm", sf::content::icon_xpm(img, pal, "scrollfire_icon")) != 0) return 1;
    std::filesystem::create_directories(out_dir + "/scalable", ec);
    return write_text(out_dir + "/scalable/scrollfire.svg", sf::content::icon_svg(img, pal));
}

int build_window_icon(int argc, char** argv) {
    sf::content::palette pal;
    sf::content::image img;
    if (!read_picture(argv[2], argv[3], pal, img)) return 1;
    std::string error;
    std::vector<int> sizes;
    for (int i = 5; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    std::string header;
    if (!sf::content::icon_net_wm_header(img, pal, sizes, "scrollfire_net_wm_icon", header, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (write_text(argv[4], header) != 0) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "images" && argc >= 5) return build_images(argc, argv);
    if (command == "patches" && argc == 4) return build_patches(argv);
    if (command == "trim-midi" && argc == 3) return trim_midi(argv[2]);
    if (command == "icons" && argc >= 6) return build_icons(argc, argv);
    if (command == "window-icon" && argc >= 6) return build_window_icon(argc, argv);
    std::fprintf(stderr,
                 "usage: scrollfire-content images PALETTE.txt OUT_DIR SHEET.png IMAGE.txt...\n"
                 "       scrollfire-content patches TIMIDITY.cfg OUT.cfg\n"
                 "       scrollfire-content trim-midi FILE.mid\n"
                 "       scrollfire-content icons PALETTE.txt IMAGE.txt OUT_DIR SIZE...\n"
                 "       scrollfire-content window-icon PALETTE.txt IMAGE.txt OUT.h SIZE...\n");
    return 2;
}
