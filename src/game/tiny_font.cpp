/*
 * Draws short texts into an 8-bit bitmap from glyphs kept as strings of 15 characters. For each
 * character draw_text takes the string from tiny_glyph and fills one square per inked pixel,
 * straight into the view's rows. Pixels without ink are left alone, so the text lies over what is
 * already there.
 */
#include "game/tiny_font.h"

#include <algorithm>
#include <cctype>

namespace sf {

// 3x5 glyphs, five rows of three pixels from the top; '#' is ink.
const char* tiny_glyph(char c) {
    // The cast keeps a char above 127 from reaching toupper as a negative value, which is
    // undefined. Small letters get the capitals' glyphs.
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
    // Blank, yet still 15 characters long, since draw_text reads that many of each glyph.
    default: return "...............";
    }
}


void draw_text(const bitmap_view& b, int x, int y, std::string_view text, uint8_t colour, int scale) {
    for (size_t k = 0; k < text.size(); ++k) {
        const char* g = tiny_glyph(text[k]);
        for (int row = 0; row < glyph_h; ++row)
            for (int col = 0; col < glyph_w; ++col) {
                if (g[row * glyph_w + col] != '#') continue;
                // With x = 10 and scale = 2, column 1 of the third character (k = 2) starts at 10
                // + (2 * 4 + 1) * 2 = 28.
                const int left = x + (static_cast<int>(k) * glyph_advance + col) * scale;
                const int top = y + row * scale;
                // The limits cut each square to the clipping rectangle before any write; a square
                // wholly outside gives an empty range.
                for (int j = std::max(top, b.ct); j < std::min(top + scale, b.cb); ++j)
                    for (int i = std::max(left, b.cl); i < std::min(left + scale, b.cr); ++i) b.line[j][i] = colour;
            }
    }
}

}  // namespace sf
