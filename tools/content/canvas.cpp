/*
 * Holds a picture as one byte array, row by row, three bytes a pixel in the order red, green,
 * blue, and saves it as a PNG. Rectangles and text both end in the one bounds-checked pixel write,
 * so whatever sticks out past an edge is cut off.
 */
#include "canvas.h"

#include <png.h>

#include <cstring>

#include "game/tiny_font.h"

namespace sf::content {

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
    // Unlike set, this checks no bounds: x must lie in 0..w_-1 and y in 0..h_-1.
    const uint8_t* p = &rgb_[static_cast<size_t>((y * w_ + x) * 3)];
    return {p[0], p[1], p[2]};
}

void canvas::fill(int x, int y, int w, int h, rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, c);
}

void canvas::text(int x, int y, const std::string& s, int scale, rgb c) {
    for (size_t k = 0; k < s.size(); ++k) {
        const char* g = tiny_glyph(s[k]);
        for (int row = 0; row < glyph_h; ++row)
            for (int col = 0; col < glyph_w; ++col)
                if (g[row * glyph_w + col] == '#')
                    fill(x + (static_cast<int>(k) * glyph_advance + col) * scale, y + row * scale, scale, scale, c);
    }
}

bool canvas::write_png(const std::string& path) const {
    png_image img;
    // libpng wants the fields not set below to be zero, its opaque pointer above all.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w_);
    img.height = static_cast<png_uint_32>(h_);
    img.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&img, path.c_str(), 0, rgb_.data(), w_ * 3, nullptr) != 0;
}

}  // namespace sf::content
