/*
 * Splits a whole level stream held in memory into a list of its entries, in file order.
 */
#include "level/level_decoder.h"

namespace sf {

std::vector<script_op> decode_script(const std::vector<uint8_t>& script) {
    std::vector<script_op> ops;
    // An end code does not stop the loop; each read takes at least one byte, so it finishes.
    bytes_reader in(script);
    while (!in.at_end()) ops.push_back(read_script_op(in));
    return ops;
}

std::vector<row_op> decode_rows(const std::vector<uint8_t>& rows) {
    std::vector<row_op> ops;
    bytes_reader in(rows);
    for (size_t i = 0; i < static_cast<size_t>(first_rows_size) && !in.at_end(); ++i) {
        row_op op;
        op.offset = i;
        op.size = 1;
        op.type = row_op_type::first;
        op.pattern = in.read_or_end();
        ops.push_back(op);
    }
    while (!in.at_end()) {
        ops.push_back(read_row_op(in));
        if (ops.back().type == row_op_type::end && !in.at_end()) {
            // With 20 bytes and the end code at byte 17, this gives offset 18 and size 2.
            row_op rest;
            rest.offset = in.position();
            rest.size = rows.size() - in.position();
            rest.type = row_op_type::unread;
            ops.push_back(rest);
            break;
        }
    }
    return ops;
}

}  // namespace sf
