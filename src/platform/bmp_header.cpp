/*
 * Checks the width and height claimed in a BMP's first 26 bytes, letting through whatever cannot
 * be opened or recognised.
 */
#include "platform/bmp_header.h"

#include <cstdint>
#include <cstdio>

namespace sf {

bool bmp_size_acceptable(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return true;  // the library gives its own failure
    uint8_t h[26] = {};
    const size_t got = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    // 18 bytes just cover the info size at offset 14, which picks the layout below.
    if (got < 18 || h[0] != 'B' || h[1] != 'M') return true;
    auto u16 = [&](int at) { return static_cast<uint32_t>(h[at] | h[at + 1] << 8); };
    // Signed, so FF FF FF FF gives -1 and the final range test refuses it.
    auto i32 = [&](int at) { return static_cast<int32_t>(u16(at) | u16(at + 2) << 16); };
    int64_t width = 0, height = 0;
    const uint32_t info_size = u16(14) | u16(16) << 16;
    if (info_size == 12) {  // the OS/2 header: 16-bit sizes
        width = u16(18);
        height = u16(20);
    } else {
        width = i32(18);
        height = i32(22);
    }
    return width >= 0 && width <= max_bmp_side && height >= 0 && height <= max_bmp_side;
}

}  // namespace sf
