#include "formats/resource_headers.h"

#include <cstring>

namespace sf {
namespace {

uint32_t little_16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t little_32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

}  // namespace

bool bmp_header_acceptable(const uint8_t* h, size_t size) {
    if (size < 18 || h[0] != 'B' || h[1] != 'M') return false;
    // A header cut short would be read as sizes of -1; a header or a pixel
    // offset that lies past the end of the file has the library step there
    // byte by byte, for seconds.
    const uint32_t info_size = little_32(h + 14);
    const uint32_t pixels_at = little_32(h + 10);
    if (info_size < 12 || info_size > size - 14 || pixels_at > size) return false;
    int64_t width = 0, height = 0;
    uint32_t bits = 0;
    if (info_size == 12) {  // the OS/2 header: 16-bit sizes, never compressed
        width = little_16(h + 18);
        height = little_16(h + 20);
        bits = little_16(h + 24);
    } else {
        if (size < 54) return false;
        width = static_cast<int32_t>(little_32(h + 18));
        height = static_cast<int32_t>(little_32(h + 22));
        bits = little_16(h + 28);
        // 0 plain pixels, 3 plain pixels with colour masks; 1 and 2 are run-length coded.
        const uint32_t compression = little_32(h + 30);
        if (compression != 0 && compression != 3) return false;
    }
    return bits == 8 && width >= 0 && width <= max_bmp_side && height >= 0 && height <= max_bmp_side;
}

bool wav_sizes_acceptable(const uint8_t* b, size_t size) {
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return true;
    // The library reads chunk after chunk, each right after the last (no pad
    // byte), to the end of the file: each up to the data must be whole, the
    // format must come before the data, and there must be one data chunk
    // (else the library makes a sample that it neither returns nor frees).
    // The library may read a chunk id anywhere its own walk leads it, so the
    // bytes "data" may stand only once in the whole file.
    int data_ids = 0;
    for (size_t at = 12; at + 4 <= size; ++at) data_ids += std::memcmp(b + at, "data", 4) == 0;
    if (data_ids != 1) return false;
    bool format = false, data = false;
    for (size_t at = 12; size - at >= 4;) {
        const bool whole = size - at >= 8 && little_32(b + at + 4) <= size - at - 8;
        if (!whole) return data;  // past the data the library only reads to the end
        const uint64_t length = little_32(b + at + 4);
        if (std::memcmp(b + at, "fmt ", 4) == 0) format = true;
        if (std::memcmp(b + at, "data", 4) == 0) {
            if (!format || data) return false;
            data = true;
        }
        at += 8 + static_cast<size_t>(length);
    }
    return true;
}

}  // namespace sf
