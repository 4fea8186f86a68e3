#include "platform/x11/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace sf {
namespace {

constexpr int w = screen_w;
constexpr int h = screen_h;
constexpr auto row_bytes = static_cast<size_t>(w);

const uint8_t* previous_row(const uint8_t* previous, int y) { return previous + static_cast<size_t>(y) * row_bytes; }

// Whether row y differs from the frame before moved down by shift (the top
// rows are new whatever they hold).
bool row_changed(const uint8_t* const* rows, const uint8_t* previous, int shift, int y) {
    return y < shift || std::memcmp(rows[y], previous_row(previous, y - shift), row_bytes) != 0;
}

// The first and one past the last column where two rows differ, eight
// bytes at a time; the rows are known to differ.
int first_difference(const uint8_t* a, const uint8_t* b) {
    int x = 0;
    for (uint64_t p = 0, q = 0; x + 8 <= w; x += 8) {
        std::memcpy(&p, a + x, 8);
        std::memcpy(&q, b + x, 8);
        if (p != q) break;
    }
    while (a[x] == b[x]) ++x;
    return x;
}

int end_of_difference(const uint8_t* a, const uint8_t* b) {
    int x = w;
    for (uint64_t p = 0, q = 0; x - 8 >= 0; x -= 8) {
        std::memcpy(&p, a + x - 8, 8);
        std::memcpy(&q, b + x - 8, 8);
        if (p != q) break;
    }
    while (a[x - 1] == b[x - 1]) --x;
    return x;
}

// The rows that differ, counted up to limit (a shift worse than the best so
// far is given up on there).
int changed_rows(const uint8_t* const* rows, const uint8_t* previous, int shift, int limit) {
    int n = shift;
    for (int y = shift; y < h && n <= limit; ++y)
        if (row_changed(rows, previous, shift, y)) ++n;
    return n;
}

}  // namespace

bool find_changes(const uint8_t* const* rows, const uint8_t* previous, int last_shift, frame_changes& out) {
    int best = last_shift >= 0 && last_shift <= largest_shift ? last_shift : 0;
    int best_count = changed_rows(rows, previous, best, h);
    // Under a wrong shift nearly every row differs: the last frame's shift
    // is right while few do. Else every shift is tried; a wrong one fails on
    // the first bytes of nearly every row, so that costs little.
    const bool last_fits = best_count <= h / 4;
    for (int shift = 0; shift <= largest_shift && !last_fits && best_count > best; ++shift) {
        if (shift == best) continue;
        int count = changed_rows(rows, previous, shift, best_count - 1);
        if (count < best_count) {
            best = shift;
            best_count = count;
        }
    }
    out.shift = best;
    out.rects.clear();
    int area = 0;
    for (int y = 0; y < h; ++y) {
        if (!row_changed(rows, previous, best, y)) continue;
        int first = 0;
        int last = w;
        if (y >= best) {
            const uint8_t* before = previous_row(previous, y - best);
            first = first_difference(rows[y], before);
            last = end_of_difference(rows[y], before);
        }
        // A row joins the rectangle above it where their columns meet.
        frame_rect* r = out.rects.empty() ? nullptr : &out.rects.back();
        if (r != nullptr && r->y + r->h == y && first < r->x + r->w && last > r->x) {
            area -= r->w * r->h;
            int right = std::max(r->x + r->w, last);
            r->x = std::min(r->x, first);
            r->w = right - r->x;
            r->h += 1;
        } else {
            out.rects.push_back(frame_rect{first, y, last - first, 1});
            r = &out.rects.back();
        }
        area += r->w * r->h;
    }
    // Past three quarters of the picture the whole frame costs less than
    // moving the old one and then sending most of it again.
    return area * 4 <= w * h * 3;
}

}  // namespace sf
