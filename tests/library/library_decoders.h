// What Allegro's own loaders and writer make of a picture or a sample, as
// the platform uses them (behind its checks of the bytes), in the shapes of
// formats/bmp_file.h and formats/wav_file.h: the reference the tests and the
// fuzz target hold the decoders to.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/bmp_file.h"
#include "formats/wav_file.h"

namespace sf::testing {

// Each writes the bytes to a file in dir (which must exist) and has the
// library load it through the platform's checked loaders.
std::optional<decoded_picture> library_decode_bmp(const std::string& dir, std::span<const uint8_t> bytes);
std::optional<decoded_sample> library_decode_wav(const std::string& dir, std::span<const uint8_t> bytes);

// The file the library's save_bmp writes for an 8-bit memory bitmap of
// those pixels and that palette.
std::vector<uint8_t> library_encode_bmp(const std::string& dir, int w, int h, std::span<const uint8_t> pixels,
                                        const std::array<picture_colour, 256>& palette);

// "" when both are the same, else the first difference ("pixel 12 (4, 1): 7, library 255").
std::string picture_difference(const std::optional<decoded_picture>& ours,
                               const std::optional<decoded_picture>& library);
std::string sample_difference(const std::optional<decoded_sample>& ours, const std::optional<decoded_sample>& library);

}  // namespace sf::testing
