#include "formats/bmp_file.h"

#include <algorithm>

#include "formats/byte_reader.h"
#include "formats/little_endian.h"

namespace sf {
namespace {

constexpr size_t file_header_size = 14;
constexpr uint32_t windows_header_size = 40;
constexpr uint32_t os2_header_size = 12;
constexpr uint32_t pixels_at_in_our_files = 14 + 40 + 256 * 4;



// 0..63 to the byte a file holds: the top bits repeated below.
uint8_t file_channel(uint8_t six_bits) {
    const int v = six_bits & 63;
    return static_cast<uint8_t>(v << 2 | v >> 4);
}

struct bmp_header {
    bool os2 = false;
    int w = 0, h = 0;
    uint32_t pixels_at = 0;
};

// The header, if it is one the game takes (see decode_bmp).
std::optional<bmp_header> read_header(const uint8_t* b, size_t size) {
    if (size < file_header_size + 4 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    bmp_header h;
    h.pixels_at = little_32(b + 10);
    const uint32_t info_size = little_32(b + 14);
    if (info_size != windows_header_size && info_size != os2_header_size) return std::nullopt;
    // A header cut short would give sizes of -1, and a start of the pixels
    // past the end has always been refused with it.
    if (info_size > size - file_header_size || h.pixels_at > size) return std::nullopt;
    h.os2 = info_size == os2_header_size;
    int64_t w = 0, height = 0;
    uint32_t bits = 0;
    if (h.os2) {  // 16-bit sizes, never coded
        w = little_16(b + 18);
        height = little_16(b + 20);
        bits = little_16(b + 24);
    } else {
        w = static_cast<int32_t>(little_32(b + 18));
        height = static_cast<int32_t>(little_32(b + 22));
        bits = little_16(b + 28);
        // 1 and 2 are run lengths; 3, bit fields, only ever gives pictures
        // of 15 bits and more.
        if (little_32(b + 30) != 0) return std::nullopt;
    }
    // A negative height is a picture stored top row first.
    if (bits != 8 || w < 0 || w > bmp_side_limit || height < 0 || height > bmp_side_limit) return std::nullopt;
    h.w = static_cast<int>(w);
    h.h = static_cast<int>(height);
    return h;
}

}  // namespace

std::optional<decoded_picture> decode_bmp(const uint8_t* bytes, size_t size) {
    const std::optional<bmp_header> h = read_header(bytes, size);
    if (!h) return std::nullopt;
    decoded_picture out;
    out.w = h->w;
    out.h = h->h;

    // The palette fills what lies between the header and the pixels (an
    // offset inside the header leaves none), entry by entry, as far as a
    // whole entry fits: 3 bytes blue, green, red and, in a Windows file, a
    // fourth byte, which the last entry may lack.
    const size_t header_end = file_header_size + (h->os2 ? os2_header_size : windows_header_size);
    const int64_t palette_bytes = static_cast<int32_t>(h->pixels_at - static_cast<uint32_t>(header_end));
    const int64_t entry_size = h->os2 ? 3 : 4;
    const int64_t entries = palette_bytes < 3 ? 0 : std::min<int64_t>(256, (palette_bytes - 3) / entry_size + 1);
    for (size_t j = 0; j < static_cast<size_t>(entries); ++j) {
        const uint8_t* e = bytes + header_end + j * static_cast<size_t>(entry_size);
        out.palette[j] = {static_cast<uint8_t>(e[2] / 4), static_cast<uint8_t>(e[1] / 4),
                          static_cast<uint8_t>(e[0] / 4)};
        out.sets[j] = true;
    }

    byte_reader f(bytes, size);
    f.skip(header_end + static_cast<size_t>(std::max<int64_t>(palette_bytes, 0)));
    const size_t w = static_cast<size_t>(out.w);
    out.pixels.resize(w * static_cast<size_t>(out.h));
    for (int y = out.h - 1; y >= 0; --y) {
        uint8_t* row = out.pixels.data() + static_cast<size_t>(y) * w;
        for (size_t x = 0; x < w; x += 4) {
            const int64_t group = f.little_32();  // all four bytes 255 when cut short
            for (size_t k = 0; k < 4 && x + k < w; ++k) row[x + k] = static_cast<uint8_t>(group >> (8 * k));
        }
    }
    return out;
}

std::vector<uint8_t> encode_bmp(int w, int h, std::span<const uint8_t> pixels,
                                const std::array<picture_colour, 256>& palette) {
    if (w < 0 || h < 0 || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return {};
    const size_t padding = (4 - static_cast<size_t>(w) % 4) % 4;
    const size_t image_size = (static_cast<size_t>(w) + padding) * static_cast<size_t>(h);
    if (image_size > UINT32_MAX - pixels_at_in_our_files) return {};
    std::vector<uint8_t> out;
    out.reserve(pixels_at_in_our_files + image_size);
    out.push_back('B');
    out.push_back('M');
    put_little_32(out, static_cast<uint32_t>(pixels_at_in_our_files + image_size));
    put_little_32(out, 0);  // reserved
    put_little_32(out, pixels_at_in_our_files);
    put_little_32(out, windows_header_size);
    put_little_32(out, static_cast<uint32_t>(w));
    put_little_32(out, static_cast<uint32_t>(h));
    put_little_16(out, 1);  // planes
    put_little_16(out, 8);  // bits per pixel
    put_little_32(out, 0);  // not coded
    put_little_32(out, static_cast<uint32_t>(image_size));
    put_little_32(out, 0xB12);  // 72 dots an inch, across and down
    put_little_32(out, 0xB12);
    put_little_32(out, 256);  // colours used
    put_little_32(out, 256);  // colours that matter
    for (const picture_colour& c : palette) {
        out.push_back(file_channel(c.b));
        out.push_back(file_channel(c.g));
        out.push_back(file_channel(c.r));
        out.push_back(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto row = pixels.subspan(static_cast<size_t>(y) * static_cast<size_t>(w), static_cast<size_t>(w));
        out.insert(out.end(), row.begin(), row.end());
        out.insert(out.end(), padding, 0);
    }
    return out;
}

}  // namespace sf
