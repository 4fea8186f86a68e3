// The scrolling background: 14 rows of 20 tiles that move down one row every
// background_speed frames, the new top row taken from the row stream "back.dat".
#include "level/level_codes.h"
#include "level/level.h"

namespace sf {
namespace {

// A speed of 0 would mean "never"; the game takes it as the slowest speed
// there is, one row every 256 frames, so the picture still moves.
uint32_t frames_per_row(const game& g) { return g.background_speed == 0 ? 256u : g.background_speed; }

// The tiles of a row slot. A pattern number past the table (17 to 255, as
// a bad or cut-short file gives) draws as pattern 0.
const std::array<uint8_t, 20>& row_pattern(const game& g, uint8_t pattern) {
    return g.pattern_table[pattern < g.pattern_table.size() ? pattern : 0];
}

// A tile number past the tiles (8 to 255) draws as tile 0.
image* tile_image(const game& g, uint8_t tile) { return g.back_image[tile < g.back_image.size() ? tile : 0]; }

// The pattern of the new top row.
uint8_t next_top_row(game& g) {
    if (g.end_of_background_data == 0 && g.back_wait == no_hold) {
        level_stream& r = g.background_file;
        uint8_t v = r.read();
        if (v == row_end) {
            g.end_of_background_data = 1;
            return 0;
        }
        if (v == row_hold_for) {
            g.back_wait_pattern = r.read();
            g.back_wait_time = r.read();
            g.back_wait = timed_hold;
            return g.back_wait_pattern;
        }
        if (v == row_hold_while_enemies) {
            // The enemy count is looked at before the pattern is read; with
            // no enemies the entry gives one row and no hold.
            bool enemies_remain = g.enemies.count() > 0;
            uint8_t p = r.read();
            if (enemies_remain) {
                g.back_wait = enemy_hold;
                g.back_wait_pattern = p;
            }
            return p;
        }
        return v;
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
    const int offset = static_cast<int>(phase * 16 / speed);
    if (!g.plat.shows_frames()) return;
    for (size_t y = 0; y < g.back_data.size(); ++y) {
        const std::array<uint8_t, 20>& pattern = row_pattern(g, g.back_data[y]);
        for (size_t x = 0; x < pattern.size(); ++x)
            g.plat.blit_tile(tile_image(g, pattern[x]), static_cast<int>(16 * x),
                             16 * (static_cast<int>(y) - 1) + offset);
    }
    if (g.observer != nullptr) g.observer->background_drawn(g, offset);
}

}  // namespace sf
