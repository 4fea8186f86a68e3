// How fuzz_game reads its input bytes: the three level files and a key
// sequence, each part length-prefixed so that a mutation stays inside one.
//
//   byte 0            0xF1 to 0xF7: bits 0, 1, 2 leave out data.dat,
//                     back.dat, back_set.dat; any other value leaves out none
//   2 bytes, n        (big-endian) then n bytes of data.dat
//   2 bytes, n        then n bytes of back.dat
//   2 bytes, n        then n bytes of back_set.dat
//   the rest          one byte per key step: bits 0 to 4 hold LEFT RIGHT UP
//                     DOWN SPACE, bits 5 and 6 make the step 4, 8, 12 or 16
//                     frames long; a byte with its top three bits set also
//                     holds ESC
//
// A length past the end of the input takes what is left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sf::fuzzing {

struct key_step {
    uint8_t held;  // bit k holds sf::key k
    int frames;
};

struct game_input {
    bool has_data = true, has_back = true, has_back_set = true;
    std::vector<uint8_t> data, back, back_set;
    std::vector<key_step> keys;
};

inline game_input split_game_input(const uint8_t* bytes, size_t size) {
    game_input in;
    size_t at = 0;
    if (at < size) {
        uint8_t flags = bytes[at++];
        if (flags >= 0xF1 && flags <= 0xF7) {
            in.has_data = (flags & 1) == 0;
            in.has_back = (flags & 2) == 0;
            in.has_back_set = (flags & 4) == 0;
        }
    }
    for (std::vector<uint8_t>* part : {&in.data, &in.back, &in.back_set}) {
        size_t n = 0;
        for (int i = 0; i < 2; ++i) n = 256 * n + (at < size ? bytes[at++] : 0);
        if (n > size - at) n = size - at;
        part->assign(bytes + at, bytes + at + n);
        at += n;
    }
    for (; at < size; ++at) {
        uint8_t b = bytes[at];
        uint8_t held = b & 0x1F;
        if ((b & 0xE0) == 0xE0) held |= 0x20;
        in.keys.push_back({held, 4 * (1 + ((b >> 5) & 3))});
    }
    return in;
}

}  // namespace sf::fuzzing
