// Little-endian numbers in the bytes of the game's files (the pictures, the
// samples, the browser's pack).
#pragma once

#include <cstdint>
#include <vector>

namespace sf {

inline uint32_t little_16(const uint8_t* p) { return p[0] | p[1] << 8; }
inline uint32_t little_32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline void put_little_16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put_little_32(std::vector<uint8_t>& out, uint32_t v) {
    put_little_16(out, v & 0xFFFF);
    put_little_16(out, v >> 16);
}

}  // namespace sf
