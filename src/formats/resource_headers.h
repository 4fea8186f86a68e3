// A look at the bytes of a picture or sample before the library's loaders
// see them, for what those loaders do not survive or should not be asked to
// do (tunes are rebuilt instead: platform/player_tune.h):
// - Allegro's BMP loader multiplies the width by the height in an int and
//   fills the bitmap it made from that product, so a header that claims,
//   say, 100000 x 100000 pixels makes it write far past a small block. The
//   game's pictures are a few dozen pixels across; anything larger than
//   max_bmp_side is refused. Its decoder of run-length coded BMPs writes
//   past the bitmap on damaged runs, and headers that are not whole in the
//   file or point past its end have it read sizes of -1 or step byte by
//   byte through gigabytes past the end.
// - The game draws its pictures as bytes of the game palette. A BMP of
//   another depth is converted by the library into a bitmap of the screen's
//   depth, through a palette of its own choosing, where colour conversion is
//   on; without it, its pixels are drawn as the wrong bytes. Only plain
//   8-bit BMPs are taken, the same on every platform.
// - Its WAV loader allocates whatever length a chunk claims before reading
//   it (4 GiB for a damaged length field), and then fails anyway when the
//   file is shorter. A file whose chunk claims more bytes than the file
//   holds is refused before that.
// A refused file is treated as one that cannot be read.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sf {

constexpr int max_bmp_side = 4096;

// True only for a BMP with a whole header, 8 bits per pixel, no run-length
// coding, a width and height of 0 to max_bmp_side, and pixels that start
// inside the file.
bool bmp_header_acceptable(const uint8_t* file, size_t size);

// False when the file is a RIFF WAVE file with a chunk, up to its data
// chunk, that is not whole in the file, with its data before its format, or
// with two data chunks; true otherwise (the library judges the rest).
bool wav_sizes_acceptable(const uint8_t* file, size_t size);

}  // namespace sf
