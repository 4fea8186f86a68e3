// The game's pictures: 8-bit BMP files, read and written byte for byte as
// Allegro 4.4's load_bmp and save_bmp always have read and written them for
// the game, so that every file gives the picture and palette it gave before.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sf {

// The largest width or height taken.
constexpr int bmp_side_limit = 4096;

// A palette entry, each channel 0..63.
struct picture_colour {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const picture_colour&) const = default;
};

struct decoded_picture {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;  // w * h palette indices, row by row from the top
    // A file sets the first entries of the palette, as many as it holds
    // (none, or up to all 256); sets says which. An entry the file does not
    // set is 0, 0, 0 here: the game keeps its own colour there.
    std::array<picture_colour, 256> palette{};
    std::array<bool, 256> sets{};
    bool operator==(const decoded_picture&) const = default;
};

// The picture of a BMP file, or nothing for a file the game does not take:
// not a BMP; a header not whole in the file, or other than the Windows
// (40-byte) or OS/2 (12-byte) one; other than 8 bits per pixel; coded
// (run lengths or bit fields); wider or taller than bmp_side_limit, or
// stored top row first; or pixels said to start past the end of the file.
// As always for these files: the palette runs from the end of the header
// to where the pixels are said to start (4 bytes an entry, 3 in an OS/2
// file, at most 256), and the pixels follow right after it, whatever the
// file says; rows are stored from the bottom, each read in groups of 4
// bytes, and a group cut short by the end of the file, like every one past
// it, gives 4 pixels of 255.
std::optional<decoded_picture> decode_bmp(const uint8_t* bytes, size_t size);

// The BMP file of a w x h picture (pixels row by row from the top) with
// that whole palette (channels 0..63; higher bits are ignored): a Windows
// header, 256 palette entries, rows padded to 4 bytes. Empty if pixels does
// not hold w * h indices.
std::vector<uint8_t> encode_bmp(int w, int h, std::span<const uint8_t> pixels,
                                const std::array<picture_colour, 256>& palette);

}  // namespace sf
