/*
 * Joins the BMP coder to the file helpers: a read takes the whole file into memory before
 * decoding, and a write encodes the whole picture before anything at path is touched.
 */
#include "files/picture_file.h"

#include <vector>

#include "files/output_file.h"
#include "files/regular_file.h"

namespace sf {
namespace {

// An 8-bit 4096 x 4096 BMP and its header.
constexpr size_t largest_bmp_file = 17 << 20;

}  // namespace

std::optional<decoded_picture> read_bmp_file(const std::string& path) {
    std::vector<uint8_t> bytes;
    // A file that cannot be read, is over the limit or is refused by decode_bmp gives the same
    // empty result.
    if (!read_regular(path, largest_bmp_file, bytes)) return std::nullopt;
    return decode_bmp(bytes.data(), bytes.size());
}

bool write_bmp_file(const std::string& path, int w, int h, std::span<const uint8_t> pixels,
                    const std::array<picture_colour, 256>& palette, std::string& error) {
    const std::vector<uint8_t> bytes = encode_bmp(w, h, pixels, palette);
    if (bytes.empty()) {
        error = "cannot write " + path + ": the picture is not " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    return write_whole_file(path, bytes.data(), bytes.size(), error);
}

}  // namespace sf
