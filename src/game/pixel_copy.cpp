#include "game/pixel_copy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace sf {
namespace {

// The part of a w x h copy from the source's origin to (x, y) that lies
// inside both the source and the destination's clipping rectangle, as
// Allegro clips it. In 64 bits, so that no position overflows. The helpers
// are inline: they run for every tile and sprite of every frame.
struct clipped {
    int sx, sy, dx, dy, w, h;
};

inline bool clip(const source_view& src, const bitmap_view& dst, int x, int y, int w, int h, clipped& c) {
    int64_t left = std::max<int64_t>(x, dst.cl);
    int64_t top = std::max<int64_t>(y, dst.ct);
    int64_t right = std::min<int64_t>(int64_t{x} + std::min(w, src.w), dst.cr);
    int64_t bottom = std::min<int64_t>(int64_t{y} + std::min(h, src.h), dst.cb);
    if (left >= right || top >= bottom) return false;
    c = {static_cast<int>(left - x), static_cast<int>(top - y), static_cast<int>(left), static_cast<int>(top),
         static_cast<int>(right - left), static_cast<int>(bottom - top)};
    return true;
}

// One row of a sprite: every pixel that is not 0. A whole 16-pixel chunk is
// written back in one go (its transparent pixels keep what was there),
// which the compiler turns into a few vector instructions; the image and
// the buffer never overlap.
void masked_row(const uint8_t* __restrict s, uint8_t* __restrict d, int w) {
    int i = 0;
    for (; i + 16 <= w; i += 16)
        for (int k = 0; k < 16; ++k) d[i + k] = s[i + k] != 0 ? s[i + k] : d[i + k];
    for (; i < w; ++i)
        if (s[i] != 0) d[i] = s[i];
}

}  // namespace

picture::picture(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * static_cast<size_t>(h)) {
    point_rows();
}

picture::picture(const picture& other) : w_(other.w_), h_(other.h_), pixels_(other.pixels_) { point_rows(); }

picture& picture::operator=(const picture& other) {
    if (this != &other) {
        w_ = other.w_;
        h_ = other.h_;
        pixels_ = other.pixels_;
        point_rows();
    }
    return *this;
}

void picture::point_rows() {
    rows_.resize(static_cast<size_t>(h_));
    const_rows_.resize(static_cast<size_t>(h_));
    for (int r = 0; r < h_; ++r) {
        rows_[static_cast<size_t>(r)] = pixels_.data() + static_cast<ptrdiff_t>(r) * w_;
        const_rows_[static_cast<size_t>(r)] = rows_[static_cast<size_t>(r)];
    }
}

bool one_block(const bitmap_view& b) {
    if (b.cl != 0 || b.ct != 0 || b.cr != b.w || b.cb != b.h) return false;
    for (int r = 1; r < b.h; ++r)
        if (b.line[r] != b.line[0] + static_cast<ptrdiff_t>(r) * b.w) return false;
    return true;
}

void copy_block(const source_view& src, const bitmap_view& dst, int x, int y, int w, int h) {
    clipped c;
    if (!clip(src, dst, x, y, w, h, c)) return;
    // A whole tile row is one 16-byte move when its size is known here.
    if (c.w == 16) {
        for (int r = 0; r < c.h; ++r) std::memcpy(dst.line[c.dy + r] + c.dx, src.line[c.sy + r] + c.sx, 16);
        return;
    }
    const size_t bytes = static_cast<size_t>(c.w);
    for (int r = 0; r < c.h; ++r) std::memcpy(dst.line[c.dy + r] + c.dx, src.line[c.sy + r] + c.sx, bytes);
}

void copy_masked(const source_view& src, const bitmap_view& dst, int x, int y, int w, int h) {
    clipped c;
    if (!clip(src, dst, x, y, w, h, c)) return;
    for (int r = 0; r < c.h; ++r) masked_row(src.line[c.sy + r] + c.sx, dst.line[c.dy + r] + c.dx, c.w);
}

bool clear_whole(const bitmap_view& b) {
    if (!one_block(b)) return false;
    std::memset(b.line[0], 0, static_cast<size_t>(b.w) * static_cast<size_t>(b.h));
    return true;
}

}  // namespace sf
