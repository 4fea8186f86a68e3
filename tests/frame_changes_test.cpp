#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <vector>

#include "platform/x11/frame_changes.h"

namespace sf {
namespace {

constexpr int w = screen_w;
constexpr int h = screen_h;

using frame = std::vector<uint8_t>;  // rows one after the other

frame noise(unsigned seed) {
    std::mt19937 random(seed);
    frame f(static_cast<size_t>(w * h));
    for (uint8_t& p : f) p = static_cast<uint8_t>(random());
    return f;
}

std::vector<const uint8_t*> rows_of(const frame& f) {
    std::vector<const uint8_t*> rows;
    for (int y = 0; y < h; ++y) rows.push_back(f.data() + y * w);
    return rows;
}

// What the screen holds after the changes: the frame before moved down by
// the shift (the top rows as they were), then the rectangles of the new one.
frame apply(const frame& before, const frame& now, const frame_changes& c) {
    frame screen = before;
    std::memmove(screen.data() + c.shift * w, before.data(), static_cast<size_t>((h - c.shift) * w));
    for (const frame_rect& r : c.rects)
        for (int y = r.y; y < r.y + r.h; ++y)
            std::memcpy(screen.data() + y * w + r.x, now.data() + y * w + r.x, static_cast<size_t>(r.w));
    return screen;
}

struct change_case {
    const char* name;
    int shift;           // rows the background moves down
    int sprites;         // 16x16 squares drawn anew, away from each other
    bool fixed_band;     // a band at the bottom that does not move (a score)
    int last_shift;      // the shift of the frame before
    int expected_shift;  // -1: sent whole
    friend void PrintTo(const change_case& c, std::ostream* os) { *os << c.name; }
};

class frame_changes_cases : public ::testing::TestWithParam<change_case> {};

TEST_P(frame_changes_cases, the_screen_ends_as_the_new_frame) {
    const change_case& c = GetParam();
    const frame before = noise(1);
    frame now(before.size());
    std::memcpy(now.data() + c.shift * w, before.data(), static_cast<size_t>((h - c.shift) * w));
    const frame top = noise(2);
    std::memcpy(now.data(), top.data(), static_cast<size_t>(c.shift * w));
    int sprite_area = 0;
    for (int s = 0; s < c.sprites; ++s) {
        const int x0 = 20 + 37 * s % 270;
        const int y0 = 30 + 23 * s % 150;
        for (int y = y0; y < y0 + 16; ++y)
            for (int x = x0; x < x0 + 16; ++x) now[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(s + 1);
        sprite_area += 16 * 16;
    }
    if (c.fixed_band)
        for (int y = h - 8; y < h; ++y)
            std::memcpy(now.data() + y * w, before.data() + y * w, static_cast<size_t>(w));

    frame_changes changes;
    const bool sent_as_changes = find_changes(rows_of(now).data(), before.data(), c.last_shift, changes);
    if (c.expected_shift < 0) {
        EXPECT_FALSE(sent_as_changes);
        return;
    }
    ASSERT_TRUE(sent_as_changes);
    EXPECT_EQ(changes.shift, c.expected_shift);
    EXPECT_EQ(apply(before, now, changes), now);
    // No more is sent than the new rows, the sprites' rows and the band.
    int area = 0;
    for (const frame_rect& r : changes.rects) area += r.w * r.h;
    int rows_changed = c.shift + (c.sprites > 0 ? 16 * c.sprites : 0) + (c.fixed_band ? 8 : 0);
    EXPECT_LE(area, rows_changed * w);
    if (!c.fixed_band && c.sprites > 0 && c.shift == 0) {
        EXPECT_EQ(area, sprite_area);
    }
}

INSTANTIATE_TEST_SUITE_P(
    frames, frame_changes_cases,
    ::testing::Values(change_case{"nothing_changed", 0, 0, false, 0, 0},
                      change_case{"one_row_down", 1, 0, false, 1, 1},
                      change_case{"one_row_down_after_a_still_frame", 1, 0, false, 0, 1},
                      change_case{"a_whole_tile_row_down", 16, 0, false, 1, 16},
                      change_case{"sprites_on_a_still_background", 0, 3, false, 1, 0},
                      change_case{"sprites_and_a_row_down", 1, 4, false, 1, 1},
                      change_case{"a_band_that_does_not_move", 2, 2, true, 2, 2},
                      change_case{"the_frame_before_of_no_use", 0, 0, false, 99, 0}),
    [](const ::testing::TestParamInfo<change_case>& param) { return std::string(param.param.name); });

TEST(frame_changes, a_frame_new_everywhere_is_sent_whole) {
    const frame before = noise(1);
    const frame now = noise(3);
    frame_changes changes;
    EXPECT_FALSE(find_changes(rows_of(now).data(), before.data(), 1, changes));
}

TEST(frame_changes, a_change_at_either_edge_of_a_row_is_kept) {
    const frame before = noise(4);
    frame now = before;
    now[static_cast<size_t>(50 * w)] ^= 1;          // first pixel of row 50
    now[static_cast<size_t>(51 * w + w - 1)] ^= 1;  // last pixel of row 51
    frame_changes changes;
    ASSERT_TRUE(find_changes(rows_of(now).data(), before.data(), 0, changes));
    EXPECT_EQ(apply(before, now, changes), now);
    ASSERT_EQ(changes.rects.size(), 2u);
    EXPECT_EQ(changes.rects[0], (frame_rect{0, 50, 1, 1}));
    EXPECT_EQ(changes.rects[1], (frame_rect{w - 1, 51, 1, 1}));
}

}  // namespace
}  // namespace sf
