// Reads data.dat and back.dat the way the game does, code by code, keeping
// the byte offset of each code. The dump writes these back as text and the
// check judges them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level_files.h"

namespace sf::level {

enum class script_op_type { nothing, speed, tune, cue, wait_clear, wait, spawn, end };

struct spawn_record {
    uint8_t kind = 0;
    uint16_t x = 0;
    int8_t dx = 0;
    int8_t dy = 0;
    uint16_t energy = 0;
};

struct script_op {
    size_t offset = 0;  // of the code byte
    size_t size = 0;    // bytes taken from the file
    script_op_type type = script_op_type::nothing;
    int value = 0;      // speed, tune number, wait count, or the code byte of a `nothing`
    spawn_record spawn;
    bool cut_short = false;  // the file ends inside the operands; the game reads 255 for them
    // A 250 whose tune byte is 251 to 255: the game acts on that byte as the
    // code (offset and size then cover the 250 too).
    bool via_tune = false;
};

// Every code of data.dat, up to the end of the file.
std::vector<script_op> decode_script(const bytes& script);

enum class row_op_type {
    first,       // one of the first 15 bytes: byte 0 is dropped, 1 to 14 fill the screen
    row,         // a pattern number entering at the top
    hold_while,  // 253 p
    hold_for,    // 254 p n
    end,         // 255
    unread,      // bytes after the end code, which the game never reads
};

struct row_op {
    size_t offset = 0;
    size_t size = 0;
    row_op_type type = row_op_type::row;
    int pattern = 0;
    int count = 0;  // for hold_for: the count byte n (n + 1 rows; 0 gives 257)
    bool cut_short = false;
};

std::vector<row_op> decode_rows(const bytes& rows);

// Number of rows a timed hold with count byte n shows.
inline int hold_rows(int n) { return n == 0 ? 257 : n + 1; }

}  // namespace sf::level
