#include "canvas.h"

#include <png.h>

#include <cctype>
#include <cstring>

namespace sf::content {
namespace {

// 3x5 glyphs, five rows of three pixels from the top; '#' is ink.
const char* glyph(char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
    case '0': return "####.##.##.####";
    case '1': return ".#.##..#..#.###";
    case '2': return "###..#####..###";
    case '3': return "###..#.##..####";
    case '4': return "#.##.####..#..#";
    case '5': return "####..###..####";
    case '6': return "####..####.####";
    case '7': return "###..#.#..#..#.";
    case '8': return "####.#####.####";
    case '9': return "####.####..####";
    case 'A': return ".#.#.#####.##.#";
    case 'B': return "##.#.###.#.###.";
    case 'C': return ".###..#..#...##";
    case 'D': return "##.#.##.##.###.";
    case 'E': return "####..##.#..###";
    case 'F': return "####..##.#..#..";
    case 'G': return ".###..#.##.#.##";
    case 'H': return "#.##.#####.##.#";
    case 'I': return "###.#..#..#.###";
    case 'J': return "..#..#..##.#.#.";
    case 'K': return "#.##.###.#.##.#";
    case 'L': return "#..#..#..#..###";
    case 'M': return "#.########.##.#";
    case 'N': return "##.#.##.##.##.#";
    case 'O': return ".#.#.##.##.#.#.";
    case 'P': return "##.#.###.#..#..";
    case 'Q': return ".#.#.##.###..##";
    case 'R': return "##.#.###.#.##.#";
    case 'S': return ".###...#...###.";
    case 'T': return "###.#..#..#..#.";
    case 'U': return "#.##.##.##.####";
    case 'V': return "#.##.##.##.#.#.";
    case 'W': return "#.##.########.#";
    case 'X': return "#.##.#.#.#.##.#";
    case 'Y': return "#.##.#.#..#..#.";
    case 'Z': return "###..#.#.#..###";
    case '_': return "............###";
    case '.': return ".............#.";
    case '-': return "......###......";
    case ':': return "....#.....#....";
    case '(': return ".#.#..#..#...#.";
    case ')': return ".#...#..#..#.#.";
    case '/': return "..#..#.#.#..#..";
    default: return "...............";
    }
}

}  // namespace

canvas::canvas(int w, int h, rgb fill_colour) : w_(w), h_(h), rgb_(static_cast<size_t>(w * h * 3)) {
    fill(0, 0, w, h, fill_colour);
}

void canvas::set(int x, int y, rgb c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &rgb_[static_cast<size_t>((y * w_ + x) * 3)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

rgb canvas::pixel(int x, int y) const {
    const uint8_t* p = &rgb_[static_cast<size_t>((y * w_ + x) * 3)];
    return {p[0], p[1], p[2]};
}

void canvas::fill(int x, int y, int w, int h, rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, c);
}

void canvas::text(int x, int y, const std::string& s, int scale, rgb c) {
    for (size_t k = 0; k < s.size(); ++k) {
        const char* g = glyph(s[k]);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (g[row * 3 + col] == '#')
                    fill(x + (static_cast<int>(k) * 4 + col) * scale, y + row * scale, scale, scale, c);
    }
}

bool canvas::write_png(const std::string& path) const {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w_);
    img.height = static_cast<png_uint_32>(h_);
    img.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&img, path.c_str(), 0, rgb_.data(), w_ * 3, nullptr) != 0;
}

}  // namespace sf::content
