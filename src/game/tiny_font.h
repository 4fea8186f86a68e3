// A 3x5 pixel font for the few words drawn beside the game (the player's
// count of lives, a pause, the content's review sheet): capitals, digits and
// a little punctuation; anything else is blank.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/pixel_copy.h"

namespace sf {

constexpr int glyph_w = 3;
constexpr int glyph_h = 5;
constexpr int glyph_advance = glyph_w + 1;

// The glyph of c: five rows of three pixels from the top, '#' for ink.
const char* tiny_glyph(char c);

// Text with its top left corner at (x, y), each pixel a scale x scale
// square in colour, cut at the bitmap's edges.
void draw_text(const bitmap_view& b, int x, int y, std::string_view text, uint8_t colour, int scale = 1);

constexpr int text_width(std::string_view text, int scale = 1) {
    return static_cast<int>(text.size()) * glyph_advance * scale;
}

}  // namespace sf
