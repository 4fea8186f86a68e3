// The scrolling background: 14 rows of 20 tiles that move down one row every
// background_speed frames, the new top row taken from the row stream "back.dat".
#include "level/level.h"
#include "level/level_decoder.h"

namespace sf {
namespace {

// A speed of 0 would mean "never"; the game takes it as the slowest speed
// there is, one row every 256 frames, so the picture still moves.
uint32_t frames_per_row(const game& g) { return g.background_speed == 0 ? 256u : g.background_speed; }

// The pattern of the new top row.
uint8_t next_top_row(game& g) {
    if (g.end_of_background_data == 0 && g.back_wait == no_hold) {
        const row_op op = read_row_op(g.background_file);
        const uint8_t p = static_cast<uint8_t>(op.pattern);
        switch (op.type) {
            case row_op_type::end: g.end_of_background_data = 1; return 0;
            case row_op_type::hold_for:
                g.back_wait_pattern = p;
                g.back_wait_time = static_cast<uint8_t>(op.count);
                g.back_wait = timed_hold;
                return p;
            case row_op_type::hold_while:
                // With no enemies the entry gives one row and no hold.
                if (g.enemies.count() > 0) {
                    g.back_wait = enemy_hold;
                    g.back_wait_pattern = p;
                }
                return p;
            default: return p;
        }
    }
    if (g.back_wait == no_hold) return 0;  // the data has ended
    if (g.back_wait == timed_hold) {
        // 8 bits: a count of 0 wraps to 255 and the hold gives 257 rows.
        g.back_wait_time = static_cast<uint8_t>(g.back_wait_time - 1);
        if (g.back_wait_time == 0) g.back_wait = no_hold;
        return g.back_wait_pattern;
    }
    if (g.enemies.count() == 0) g.back_wait = no_hold;
    return g.back_wait_pattern;
}

void scroll_step(game& g) {
    for (size_t s = g.back_data.size() - 1; s >= 1; --s) g.back_data[s] = g.back_data[s - 1];
    g.back_data[0] = next_top_row(g);
}

}  // namespace

void update_background(game& g) {
    const uint32_t speed = frames_per_row(g);
    const uint32_t phase = static_cast<uint32_t>(g.counter) % speed;
    if (phase == 0) scroll_step(g);

    // The rows slide down between steps; slot 0 starts above the top edge.
    const int offset = static_cast<int>(phase * tile_size / speed);
    if (g.io.canvas != nullptr) {
        for (size_t y = 0; y < g.back_data.size(); ++y) {
            const row_pattern& pattern = row_pattern_of(*g.files, g.back_data[y]);
            for (size_t x = 0; x < pattern.size(); ++x)
                draw_tile(g, back_image(tile_picture(pattern[x])), static_cast<int>(tile_size * x),
                          tile_size * (static_cast<int>(y) - 1) + offset);
        }
    }
    list_event(g, {event_type::background, 0, 0, 0, offset, 0});
}

const row_pattern& row_pattern_of(const loaded_files& f, uint8_t pattern) {
    return f.pattern_table[pattern < f.pattern_table.size() ? pattern : 0];
}

}  // namespace sf
