// The library keeps a palette in 0..63 per channel; files, the replay's
// pictures and the browser's canvas use 0..255. One place for each step.
#pragma once

#include <cstdint>

namespace sf {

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

}  // namespace sf
