// Checks a screenshot of the game (a binary PPM of the whole X screen)
// against the game's own files, for the end-to-end tests:
//
//   screen_check picture SHOT.ppm PALETTE.bmp LEFT TOP SCALE
//     every pixel of the 320x200 picture drawn at (LEFT, TOP) at SCALE is a
//     colour of the palette, every SCALE x SCALE block of it is one colour
//     (square, sharp pixels), and everything around it is black;
//   screen_check find SHOT.ppm SPRITE.bmp PALETTE.bmp LEFT TOP SCALE
//     prints "x y" for every place in game pixels where the sprite shows
//     (its colour 0 is transparent), exit status 1 if it shows nowhere;
//   screen_check frame SHOT.ppm DEPTH LEFT TOP SCALE FRAME.png...
//     prints the first FRAME.png (a replay's picture of one frame) that,
//     enlarged by SCALE with point sampling, placed at (LEFT, TOP) and
//     bordered with its palette's darkest colour, is the screenshot pixel
//     for pixel in the colours a screen of DEPTH bits shows, or the two
//     FRAME.png given one after the other that are it above and below one
//     row (a screenshot taken while the next frame was being written);
//     exit status 1, with the closest frame, if none is.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bmp_reading.h"
#include "game/palette.h"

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

// A palette PNG as the replay writes it.
bool read_png(const std::string& path, bmp& b) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    b.w = static_cast<int>(image.width);
    b.h = static_cast<int>(image.height);
    b.pixels.resize(PNG_IMAGE_SIZE(image));
    std::vector<png_byte> colours(PNG_IMAGE_COLORMAP_SIZE(image));
    if (png_image_finish_read(&image, nullptr, b.pixels.data(), 0, colours.data()) == 0) return false;
    for (size_t i = 0; i < 256 && 3 * i + 2 < colours.size(); ++i)
        b.palette[i] = {colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]};
    return true;
}

// The 6-bit level that the library keeps for a channel, from the PNG's
// 8 bits (the replay widens it with truncation).
int six_bits(int v) { return sf::six_bit_level(v); }

// Whether a screenshot pixel shows the PNG's colour as a screen of the
// given depth shows it: the library widens its 6 bits to 8 by repeating
// the top bits; a 16-bit screen keeps 5, 6 and 5 bits of that; an 8-bit
// screen's colour map is compared at the palette's 6 bits.
bool same_colour(sf::rgb shot, sf::rgb png, int depth) {
    auto widened = [](int v) { return sf::library_full_channel(six_bits(v)); };
    if (depth == 8)
        return six_bits(shot.r) == six_bits(png.r) && six_bits(shot.g) == six_bits(png.g) &&
               six_bits(shot.b) == six_bits(png.b);
    if (depth == 16)
        return shot.r >> 3 == widened(png.r) >> 3 && shot.g >> 2 == widened(png.g) >> 2 &&
               shot.b >> 3 == widened(png.b) >> 3;
    return shot.r == widened(png.r) && shot.g == widened(png.g) && shot.b == widened(png.b);
}

// The pixels of each screenshot row that differ from the frame drawn as the
// game draws it.
std::vector<long> row_differences(const screenshot& s, int depth, const bmp& frame, int left, int top, int scale) {
    size_t darkest = 0;
    auto sum = [&](size_t i) {
        const sf::rgb& c = frame.palette[i];
        return six_bits(c.r) + six_bits(c.g) + six_bits(c.b);
    };
    for (size_t i = 1; i < 256; ++i)
        if (sum(i) < sum(darkest)) darkest = i;
    std::vector<long> differing(static_cast<size_t>(s.h), 0);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            int gx = (x - left) / scale;
            int gy = (y - top) / scale;
            bool inside = x >= left && y >= top && gx < frame.w && gy < frame.h;
            size_t index = inside ? frame.pixels[static_cast<size_t>(gy * frame.w + gx)] : darkest;
            if (!same_colour(s.at(x, y), frame.palette[index], depth)) ++differing[static_cast<size_t>(y)];
        }
    return differing;
}

// Rows from the top, and from the bottom, that match exactly.
size_t rows_matching_from_top(const std::vector<long>& rows) {
    size_t n = 0;
    while (n < rows.size() && rows[n] == 0) ++n;
    return n;
}

size_t rows_matching_from_bottom(const std::vector<long>& rows) {
    size_t n = 0;
    while (n < rows.size() && rows[rows.size() - 1 - n] == 0) ++n;
    return n;
}

std::string file_name(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The frames are given in the order the game drew them. The screen the
// server shows is built row by row from an image the game writes top to
// bottom, and the library's X driver does not wait for the server to take
// one frame before it writes the next, so a screenshot may be taken half way
// through that: it is still right when its rows are one frame above a row
// and the frame drawn next to it below, each part pixel for pixel.
int match_frame(const screenshot& s, int depth, int left, int top, int scale, const std::vector<std::string>& frames) {
    long best = -1;
    std::string closest;
    std::vector<std::vector<long>> rows;
    for (const std::string& file : frames) {
        bmp frame;
        if (!read_png(file, frame)) {
            std::cerr << "cannot read " << file << "\n";
            return 2;
        }
        rows.push_back(row_differences(s, depth, frame, left, top, scale));
        long d = 0;
        for (long r : rows.back()) d += r;
        if (d == 0) {
            std::cout << "frame " << file_name(file) << "\n";
            return 0;
        }
        if (best < 0 || d < best) {
            best = d;
            closest = file;
        }
    }
    for (size_t i = 0; i + 1 < frames.size(); ++i)
        for (size_t above : {i, i + 1}) {
            size_t below = above == i ? i + 1 : i;
            size_t split = rows_matching_from_top(rows[above]);
            if (split + rows_matching_from_bottom(rows[below]) < static_cast<size_t>(s.h)) continue;
            std::cout << "frame " << file_name(frames[above]) << " above row " << split << ", frame "
                      << file_name(frames[below]) << " from it down\n";
            return 0;
        }
    std::cerr << "no frame, nor two frames one after the other split at a row, is the screenshot; "
                 "the closest frame, "
              << closest << ", differs in " << best << " pixels\n";
    return 1;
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
    if (argc >= 8 && a[1] == "frame")
        return match_frame(shot, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                           std::vector<std::string>(a.begin() + 7, a.end()));
    std::cerr << "usage: screen_check picture SHOT.ppm PALETTE.bmp LEFT TOP SCALE\n"
                 "       screen_check find SHOT.ppm SPRITE.bmp PALETTE.bmp LEFT TOP SCALE\n"
                 "       screen_check frame SHOT.ppm DEPTH LEFT TOP SCALE FRAME.png...\n";
    return 2;
}
