#include "formats/resource_headers.h"

#include <cstring>

#include "formats/little_endian.h"
#include "formats/wav_file.h"

namespace sf {
namespace {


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
    // Not a RIFF WAVE file at all: the library's loader refuses it itself.
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return true;
    return wav_chunks_acceptable(b, size);
}

}  // namespace sf
