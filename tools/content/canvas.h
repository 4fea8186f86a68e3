// An RGB picture to compose the review sheet on, with a tiny built-in font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/palette.h"
#include "game/tiny_font.h"

namespace sf::content {

class canvas {
public:
    canvas(int w, int h, rgb fill);
    int width() const { return w_; }
    int height() const { return h_; }
    void set(int x, int y, rgb c);
    rgb pixel(int x, int y) const;
    void fill(int x, int y, int w, int h, rgb c);
    // Text in a 3x5 font at the given scale; lower case is drawn as capitals.
    void text(int x, int y, const std::string& s, int scale, rgb c);
    static int text_width(const std::string& s, int scale) { return sf::text_width(s, scale); }
    bool write_png(const std::string& path) const;

private:
    int w_, h_;
    std::vector<uint8_t> rgb_;
};

}  // namespace sf::content
