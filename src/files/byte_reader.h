// A file in memory read front to back the way the game's pictures and
// samples have always been read (by Allegro 4's PACKFILE functions, whose
// results the decoders reproduce): a byte past the end reads as -1, and a
// little-endian number cut short by the end reads as -1, after taking the
// bytes that were there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sf {

class byte_reader {
public:
    byte_reader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

    size_t at() const { return at_; }
    size_t left() const { return size_ - at_; }

    int byte() { return at_ < size_ ? bytes_[at_++] : -1; }

    // 16 bits: 0..65535, or -1.
    int little_16() {
        const int b1 = byte();
        if (b1 < 0) return -1;
        const int b2 = byte();
        return b2 < 0 ? -1 : b2 << 8 | b1;
    }

    // 32 bits: 0..4294967295, or -1.
    int64_t little_32() {
        int64_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int b = byte();
            if (b < 0) return -1;
            value |= int64_t{b} << shift;
        }
        return value;
    }

    // Up to n bytes into out; how many there were.
    size_t read(uint8_t* out, size_t n) {
        const size_t count = std::min(n, left());
        if (count > 0) std::memcpy(out, bytes_ + at_, count);
        at_ += count;
        return count;
    }

    // Steps over up to n bytes.
    void skip(size_t n) { at_ += std::min(n, left()); }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace sf
