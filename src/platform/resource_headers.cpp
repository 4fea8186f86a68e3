#include "platform/resource_headers.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace sf {
namespace {

std::vector<uint8_t> file_bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t little_32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint32_t big_32(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

}  // namespace

bool bmp_header_acceptable(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return true;  // the library gives its own failure
    uint8_t h[54] = {};
    const size_t got = std::fread(h, 1, sizeof h, f);
    std::fseek(f, 0, SEEK_END);
    const long file_size = std::ftell(f);
    std::fclose(f);
    if (got < 2 || h[0] != 'B' || h[1] != 'M') return true;
    // A header cut short would be read as sizes of -1; a header or a pixel
    // offset that lies past the end of the file has the library step there
    // byte by byte, for seconds.
    if (got < 18) return false;
    const uint32_t info_size = little_32(h + 14);
    const uint32_t pixels_at = little_32(h + 10);
    if (info_size < 12 || info_size > static_cast<uint64_t>(file_size) - 14) return false;
    if (pixels_at > static_cast<uint64_t>(file_size)) return false;
    int64_t width = 0, height = 0;
    if (info_size == 12) {  // the OS/2 header: 16-bit sizes, never compressed
        if (got < 26) return false;
        width = h[18] | h[19] << 8;
        height = h[20] | h[21] << 8;
    } else {
        if (got < 54) return false;
        width = static_cast<int32_t>(little_32(h + 18));
        height = static_cast<int32_t>(little_32(h + 22));
        // 0 plain pixels, 3 plain pixels with colour masks; 1 and 2 are run-length coded.
        const uint32_t compression = little_32(h + 30);
        if (compression != 0 && compression != 3) return false;
    }
    return width >= 0 && width <= max_bmp_side && height >= 0 && height <= max_bmp_side;
}

bool wav_sizes_acceptable(const char* path) {
    const std::vector<uint8_t> b = file_bytes(path);
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return true;
    // The library reads chunk after chunk, each right after the last (no pad
    // byte), to the end of the file: each up to the data must be whole, the
    // format must come before the data, and there must be one data chunk
    // (else the library makes a sample that it neither returns nor frees).
    // The library may read a chunk id anywhere its own walk leads it, so the
    // bytes "data" may stand only once in the whole file.
    int data_ids = 0;
    for (size_t at = 12; at + 4 <= b.size(); ++at) data_ids += std::memcmp(b.data() + at, "data", 4) == 0;
    if (data_ids != 1) return false;
    bool format = false, data = false;
    for (size_t at = 12; b.size() - at >= 4;) {
        const bool whole = b.size() - at >= 8 && little_32(b.data() + at + 4) <= b.size() - at - 8;
        if (!whole) return data;  // past the data the library only reads to the end
        const uint64_t length = little_32(b.data() + at + 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) format = true;
        if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (!format || data) return false;
            data = true;
        }
        at += 8 + static_cast<size_t>(length);
    }
    return true;
}

bool midi_sizes_acceptable(const char* path) {
    const std::vector<uint8_t> b = file_bytes(path);
    // Only a Standard MIDI File: the library's reader of RIFF-wrapped MIDI
    // follows damaged chunk lengths out of its buffer.
    if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4) != 0) return false;
    // The library reads as many tracks as the header names, up to 32 (it
    // refuses more), right after the 14 bytes of the header whatever length
    // the header gives itself: each must be whole.
    const int tracks = b[10] << 8 | b[11];
    if (tracks > 32) return true;
    size_t at = 14;
    for (int t = 0; t < tracks; ++t) {
        if (b.size() - at < 8) return false;
        const uint64_t length = big_32(b.data() + at + 4);
        if (length > b.size() - at - 8) return false;
        at += 8 + static_cast<size_t>(length);
    }
    return true;
}

}  // namespace sf
