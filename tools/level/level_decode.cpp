/*
 * Turns the bytes of the script and the rows into lists of operations, each with the offset and
 * size of the bytes it came from. Both decoders walk the file through one `reader`, whose position
 * gives the offsets and whose `past_end` flag marks an operation the file cuts short. The
 * operations follow one another without gaps and together cover the whole file, so a caller can
 * copy any of them back byte for byte.
 */
#include "level_decode.h"

namespace sf::level {

namespace {

// Bytes past the end of a file read as 255, as in the game.
struct reader {
    const bytes& b;
    size_t pos = 0;
    bool past_end = false;
    // The position stays at the end once the bytes run out, so a size taken from it counts only
    // bytes really in the file.
    uint8_t next() {
        if (pos >= b.size()) {
            past_end = true;
            return 255;
        }
        return b[pos++];
    }
};

script_op_type type_of_code(uint8_t code) {
    switch (code) {
        case code_speed: return script_op_type::speed;
        case code_tune: return script_op_type::tune;
        case code_cue: return script_op_type::cue;
        case code_wait_clear: return script_op_type::wait_clear;
        case code_wait: return script_op_type::wait;
        case code_spawn: return script_op_type::spawn;
        case code_end: return script_op_type::end;
        default: return script_op_type::nothing;
    }
}

}  // namespace

std::vector<script_op> decode_script(const bytes& script) {
    std::vector<script_op> ops;
    reader in{script};
    while (in.pos < script.size()) {
        script_op op;
        op.offset = in.pos;
        uint8_t code = in.next();
        if (code == code_tune) {
            const uint8_t t = in.next();
            if (t < code_cue) {
                op.type = script_op_type::tune;
                op.value = t;
            } else {
                // 251 to 255 (or a cut-short 250, which reads 255) is acted on as a code.
                op.via_tune = true;
                code = t;
            }
        }
        // Skipped only for a plain tune, which is already complete: 250 0 gives tune 0, size 2.
        // After 250 251 the second byte is the code, and its operands follow as usual.
        if (!(op.type == script_op_type::tune && !op.via_tune)) {
            op.type = type_of_code(code);
            switch (op.type) {
                case script_op_type::speed: op.value = in.next(); break;
                case script_op_type::wait: op.value = in.next(); break;
                case script_op_type::spawn: {
                    spawn_record& s = op.spawn;
                    s.kind = in.next();
                    // Each byte goes into a local of its own because C++ leaves the order of two
                    // `next()` calls within one sum open. The high byte comes first: 1 then 44
                    // gives x = 300.
                    const uint8_t xh = in.next();
                    const uint8_t xl = in.next();
                    s.x = static_cast<uint16_t>(xh * 256 + xl);
                    // The byte is taken as signed, so 254 is a speed of -2.
                    s.dx = static_cast<int8_t>(in.next());
                    s.dy = static_cast<int8_t>(in.next());
                    const uint8_t eh = in.next();
                    const uint8_t el = in.next();
                    s.energy = static_cast<uint16_t>(eh * 256 + el);
                    break;
                }
                case script_op_type::nothing: op.value = code; break;
                default: break;
            }
        }
        op.cut_short = in.past_end;
        op.size = in.pos - op.offset;
        ops.push_back(op);
    }
    return ops;
}

std::vector<row_op> decode_rows(const bytes& rows) {
    std::vector<row_op> ops;
    reader in{rows};
    // A file shorter than this ends the loop early, and the stream loop below then finds nothing
    // left.
    for (size_t i = 0; i < static_cast<size_t>(first_rows_size) && i < rows.size(); ++i) {
        row_op op;
        op.offset = i;
        op.size = 1;
        op.type = row_op_type::first;
        op.pattern = in.next();
        ops.push_back(op);
    }
    while (in.pos < rows.size()) {
        row_op op;
        op.offset = in.pos;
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
        op.size = in.pos - op.offset;
        ops.push_back(op);
        // The rest becomes one operation so that the list still covers the file. In a file of 20
        // bytes with the end code at 16, it has offset 17 and size 3.
        if (op.type == row_op_type::end && in.pos < rows.size()) {
            row_op rest;
            rest.offset = in.pos;
            rest.size = rows.size() - in.pos;
            rest.type = row_op_type::unread;
            ops.push_back(rest);
            break;
        }
    }
    return ops;
}

}  // namespace sf::level
