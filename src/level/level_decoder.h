// The one reader of the level streams' codes: the script "data.dat" and the
// row stream "back.dat", one code and its operands at a time, read as the
// game reads them. The game acts on each code as it reads it; the level
// tools read the whole files through the same functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/level_codes.h"

namespace sf {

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
    int value = 0;      // speed, tune number, wait count byte, or the code byte of a `nothing`
    spawn_record spawn;
    bool cut_short = false;  // the file ends inside the operands; the game reads 255 for them
    // A 250 whose tune byte is 251 to 255: the game acts on that byte as the
    // code (offset and size then cover the 250 too).
    bool via_tune = false;
};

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

// back.dat: one dropped byte, then the 14 rows on the screen at start-up.
inline constexpr int first_rows_size = 15;

// Number of rows a timed hold with count byte n shows: 8 bits, so a count
// of 0 wraps round and gives 257.
inline int hold_rows(int n) { return n == 0 ? 257 : n + 1; }

// Reads bytes for the decoder: a level_stream, or bytes_reader below. Every
// read past the end gives 255, and says so.
template <class stream>
struct op_bytes {
    stream& in;
    bool past_end = false;
    uint8_t next() {
        const int c = in.read_or_end();
        if (c >= 0) return static_cast<uint8_t>(c);
        past_end = true;
        return 255;
    }
};

// The next code of the script with its operands. Each of the game's tests
// looks at the code as the tests before it left it: only the tune selector
// of 250 replaces it, so 250 followed by 251 to 255 acts as that code.
template <class stream>
script_op read_script_op(stream& s) {
    op_bytes<stream> in{s};
    script_op op;
    op.offset = s.position();
    uint8_t code = in.next();
    if (code == code_tune) {
        const uint8_t t = in.next();
        if (t < code_cue) {
            op.type = script_op_type::tune;
            op.value = t;
            op.cut_short = in.past_end;
            op.size = s.position() - op.offset;
            return op;
        }
        op.via_tune = true;
        code = t;
    }
    switch (code) {
        case code_speed: op.type = script_op_type::speed, op.value = in.next(); break;
        case code_cue: op.type = script_op_type::cue; break;
        case code_wait_clear: op.type = script_op_type::wait_clear; break;
        case code_wait: op.type = script_op_type::wait, op.value = in.next(); break;
        case code_spawn: {
            op.type = script_op_type::spawn;
            spawn_record& e = op.spawn;
            e.kind = in.next();
            const int xh = in.next();
            e.x = static_cast<uint16_t>(256 * xh + in.next());
            e.dx = static_cast<int8_t>(in.next());
            e.dy = static_cast<int8_t>(in.next());
            const int eh = in.next();
            e.energy = static_cast<uint16_t>(256 * eh + in.next());
            break;
        }
        case code_end: op.type = script_op_type::end; break;
        default: op.type = script_op_type::nothing, op.value = code; break;
    }
    op.cut_short = in.past_end;
    op.size = s.position() - op.offset;
    return op;
}

// The next entry of the row stream after its first rows.
template <class stream>
row_op read_row_op(stream& s) {
    op_bytes<stream> in{s};
    row_op op;
    op.offset = s.position();
    const uint8_t v = in.next();
    if (v == row_end) {
        op.type = row_op_type::end;
    } else if (v == row_hold_while_enemies) {
        op.type = row_op_type::hold_while;
        op.pattern = in.next();
    } else if (v == row_hold_for) {
        op.type = row_op_type::hold_for;
        op.pattern = in.next();
        op.count = in.next();
    } else {
        op.type = row_op_type::row;
        op.pattern = v;
    }
    op.cut_short = in.past_end;
    op.size = s.position() - op.offset;
    return op;
}

// A reader over bytes that outlive it, for the level tools.
class bytes_reader {
public:
    explicit bytes_reader(const std::vector<uint8_t>& b) : b_(b) {}
    int read_or_end() { return at_ < b_.size() ? b_[at_++] : -1; }
    size_t position() const { return at_; }
    bool at_end() const { return at_ >= b_.size(); }

private:
    const std::vector<uint8_t>& b_;
    size_t at_ = 0;
};

// Every code of a whole data.dat, up to the end of the file.
std::vector<script_op> decode_script(const std::vector<uint8_t>& script);

// Every entry of a whole back.dat: its first rows, the entries up to the end
// code, and what comes after that unread.
std::vector<row_op> decode_rows(const std::vector<uint8_t>& rows);

}  // namespace sf
