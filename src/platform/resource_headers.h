// A look at the header of a picture, sample or tune before the library
// loads it, for what the library's loaders do not survive or should not be
// asked to do:
// - Allegro's BMP loader multiplies the width by the height in an int and
//   fills the bitmap it made from that product, so a header that claims,
//   say, 100000 x 100000 pixels makes it write far past a small block. The
//   game's pictures are a few dozen pixels across; anything larger than
//   max_bmp_side is refused. Its decoder of run-length coded BMPs writes
//   past the bitmap on damaged runs; the game's pictures are plain 8-bit
//   BMPs, so run-length coded ones are refused, and so are headers that are
//   not whole in the file or point past its end (the library would read
//   sizes of -1, or step byte by byte through gigabytes past the end).
// - Its WAV and MIDI loaders allocate whatever length a chunk or track
//   claims before reading it (4 GiB for a damaged length field), and then
//   fail anyway when the file is shorter. A file whose chunk or track claims
//   more bytes than the file holds is refused before that.
// - Its reader of RIFF-wrapped MIDI follows damaged chunk lengths out of its
//   buffer; the game's tunes are Standard MIDI Files, and only those are taken.
// A refused file is treated as one that cannot be read.
#pragma once

namespace sf {

constexpr int max_bmp_side = 4096;

// False when the file is a BMP whose header gives a width or height outside
// 0 to max_bmp_side, or run-length coding; true otherwise (the library then
// judges the rest).
bool bmp_header_acceptable(const char* path);

// False when the file is a RIFF WAVE file with a chunk, up to its data
// chunk, that is not whole in the file, with its data before its format, or
// with two data chunks; true otherwise.
bool wav_sizes_acceptable(const char* path);

// True only for a Standard MIDI File ("MThd") whose tracks, as many as its
// header names, are all whole in the file.
bool midi_sizes_acceptable(const char* path);

}  // namespace sf
