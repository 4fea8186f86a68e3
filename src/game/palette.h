// The game's palette: 256 colours of 0..63 per channel, as the picture
// files' palettes are read and as the library keeps them; the replay's
// pictures and the browser's canvas use 0..255. One place for each step.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sf {

struct colour {
    uint8_t r, g, b;  // 0..63
    bool operator==(const colour&) const = default;
};
using colour_palette = std::array<colour, 256>;

// A colour of 0..255 per channel.
struct rgb {
    uint8_t r, g, b;
    bool operator==(const rgb&) const = default;
};

// 0..63 to 0..255, rounding down: the colours the replay's PNG, the
// browser's canvas and the picture files give.
constexpr uint8_t full_channel(int six_bits) { return static_cast<uint8_t>(six_bits * 255 / 63); }

// 0..63 to 0..255 as the library itself widens for a true-colour screen
// (its scale table repeats the top bits): 16 gives 65 here, 64 above.
constexpr int library_full_channel(int six_bits) { return six_bits << 2 | six_bits >> 4; }

// 0..255 to the nearest 0..63 level.
constexpr int six_bit_level(int eight_bits) { return (eight_bits * 63 + 127) / 255; }

static_assert(full_channel(63) == 255 && library_full_channel(63) == 255);
static_assert(full_channel(16) == 64 && library_full_channel(16) == 65);
static_assert(six_bit_level(full_channel(40)) == 40 && six_bit_level(library_full_channel(40)) == 40);

// The palette in 0..255, as the replay's pictures and the canvas show it.
constexpr std::array<rgb, 256> full_colours(const colour_palette& p) {
    std::array<rgb, 256> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = {full_channel(p[i].r), full_channel(p[i].g), full_channel(p[i].b)};
    return out;
}

// The palette's darkest entry (the least sum of the channels, the first of
// equals), for the border around the frame; and its brightest, for words
// written over it.
constexpr size_t darkest_entry(const colour_palette& p) {
    size_t darkest = 0;
    auto sum = [](const colour& c) { return c.r + c.g + c.b; };
    for (size_t i = 1; i < p.size(); ++i)
        if (sum(p[i]) < sum(p[darkest])) darkest = i;
    return darkest;
}
constexpr size_t brightest_entry(const colour_palette& p) {
    size_t brightest = 0;
    auto sum = [](const colour& c) { return c.r + c.g + c.b; };
    for (size_t i = 1; i < p.size(); ++i)
        if (sum(p[i]) > sum(p[brightest])) brightest = i;
    return brightest;
}

}  // namespace sf
