// The variable-length numbers of a Standard MIDI File (time offsets, the
// lengths of meta and system-exclusive events): seven bits a byte, the high
// bit set on every byte but the last, at most four bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sf {

// Reads the number at data[at], moving at past it; false when it runs to end
// or past four bytes.
inline bool read_midi_number(const uint8_t* data, size_t& at, size_t end, uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= end) return false;
        const uint8_t b = data[at++];
        value = value << 7 | (b & 0x7Fu);
        if ((b & 0x80) == 0) return true;
    }
    return false;
}

}  // namespace sf
