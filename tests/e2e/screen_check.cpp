// Checks a screenshot of the game (a binary PPM of the whole X screen)
// against the game's own files, for the end-to-end tests:
//
//   screen_check picture SHOT.ppm PALETTE.bmp LEFT TOP SCALE
//     every pixel of the 320x200 picture drawn at (LEFT, TOP) at SCALE is a
//     colour of the palette, every SCALE x SCALE block of it is one colour
//     (square, sharp pixels), and everything around it is black;
//   screen_check find SHOT.ppm SPRITE.bmp PALETTE.bmp LEFT TOP SCALE
//     prints "x y" for every place in game pixels where the sprite shows
//     (its colour 0 is transparent), exit status 1 if it shows nowhere.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/image_file.h"

namespace {

// Allegro keeps 6 bits per channel; the screen shows them stretched to 8,
// so a colour may differ from the file's by a few steps.
constexpr int tolerance = 4;

struct screenshot {
    int w = 0;
    int h = 0;
    std::vector<unsigned char> rgb;
    sf::rgb at(int x, int y) const {
        const unsigned char* p = &rgb[static_cast<size_t>((y * w + x) * 3)];
        return {p[0], p[1], p[2]};
    }
};

bool read_ppm(const std::string& path, screenshot& s) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> s.w >> s.h >> max;
    if (!in || magic != "P6" || max != 255 || s.w <= 0 || s.h <= 0) return false;
    in.get();
    s.rgb.resize(static_cast<size_t>(s.w * s.h * 3));
    in.read(reinterpret_cast<char*>(s.rgb.data()), static_cast<std::streamsize>(s.rgb.size()));
    return static_cast<size_t>(in.gcount()) == s.rgb.size();
}

bool close_to(sf::rgb a, sf::rgb b) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describe(int x, int y, sf::rgb c) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ") = " + std::to_string(c.r) + "," +
           std::to_string(c.g) + "," + std::to_string(c.b);
}

struct bmp {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> pixels;
    std::array<sf::rgb, 256> palette{};
};

bool read_bmp(const std::string& path, bmp& b) { return sf::load_bmp(path, b.w, b.h, b.pixels, b.palette); }

// A screenshot can fall between two updates of the screen, so a few rows of
// it may come from the next frame; such a tear is allowed on two rows.
constexpr long tears_allowed = 2;

int check_picture(const screenshot& s, const bmp& pal, int left, int top, int scale) {
    int right = left + 320 * scale;
    int bottom = top + 200 * scale;
    if (left < 0 || top < 0 || right > s.w || bottom > s.h) {
        std::cerr << "the picture does not fit on the " << s.w << "x" << s.h << " screen\n";
        return 1;
    }
    long foreign = 0, blurred = 0, tears = 0, lit_border = 0;
    std::string first;
    for (int y = 0; y < s.h; ++y) {
        bool torn = false;
        for (int x = 0; x < s.w; ++x) {
            sf::rgb c = s.at(x, y);
            bool inside = x >= left && x < right && y >= top && y < bottom;
            if (!inside) {
                if (!close_to(c, {0, 0, 0}) && lit_border++ == 0) first += "border not black at " + describe(x, y, c) + "\n";
                continue;
            }
            bool known = false;
            for (const sf::rgb& p : pal.palette) known = known || close_to(c, p);
            if (!known && foreign++ == 0) first += "not a palette colour at " + describe(x, y, c) + "\n";
            // Each game pixel is a scale x scale square of one colour: along
            // the row always, and down the square but for a tear.
            sf::rgb row_start = s.at(left + (x - left) / scale * scale, y);
            if ((row_start.r != c.r || row_start.g != c.g || row_start.b != c.b) && blurred++ == 0)
                first += "game pixel not one colour along the row at " + describe(x, y, c) + "\n";
            if ((y - top) % scale != 0) {
                sf::rgb above = s.at(x, y - 1);
                torn = torn || above.r != c.r || above.g != c.g || above.b != c.b;
            }
        }
        if (torn && tears++ == tears_allowed) first += "game pixels not one colour down rows " + std::to_string(y) + " and more\n";
    }
    std::cout << "foreign colours " << foreign << ", mixed rows " << blurred << ", torn rows " << tears
              << ", lit border " << lit_border << "\n";
    std::cerr << first;
    return foreign == 0 && blurred == 0 && tears <= tears_allowed && lit_border == 0 ? 0 : 1;
}

bool sprite_at(const screenshot& s, const bmp& sprite, const bmp& pal, int left, int top, int scale, int gx, int gy) {
    for (int y = 0; y < sprite.h; ++y) {
        for (int x = 0; x < sprite.w; ++x) {
            uint8_t index = sprite.pixels[static_cast<size_t>(y * sprite.w + x)];
            if (index == 0) continue;
            // The centre of the screen block that shows this game pixel.
            int sx = left + (gx + x) * scale + scale / 2;
            int sy = top + (gy + y) * scale + scale / 2;
            if (!close_to(s.at(sx, sy), pal.palette[index])) return false;
        }
    }
    return true;
}

int find_sprite(const screenshot& s, const bmp& sprite, const bmp& pal, int left, int top, int scale) {
    int found = 0;
    for (int gy = 0; gy + sprite.h <= 200; ++gy)
        for (int gx = 0; gx + sprite.w <= 320; ++gx)
            if (sprite_at(s, sprite, pal, left, top, scale, gx, gy)) {
                std::cout << gx << " " << gy << "\n";
                ++found;
            }
    return found > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv, argv + argc);
    screenshot shot;
    if (argc >= 3 && !read_ppm(a[2], shot)) {
        std::cerr << "cannot read " << a[2] << "\n";
        return 2;
    }
    if (argc == 7 && a[1] == "picture") {
        bmp pal;
        if (!read_bmp(a[3], pal)) return 2;
        return check_picture(shot, pal, std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    }
    if (argc == 8 && a[1] == "find") {
        bmp sprite, pal;
        if (!read_bmp(a[3], sprite) || !read_bmp(a[4], pal)) return 2;
        return find_sprite(shot, sprite, pal, std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]));
    }
    std::cerr << "usage: screen_check picture SHOT.ppm PALETTE.bmp LEFT TOP SCALE\n"
                 "       screen_check find SHOT.ppm SPRITE.bmp PALETTE.bmp LEFT TOP SCALE\n";
    return 2;
}
