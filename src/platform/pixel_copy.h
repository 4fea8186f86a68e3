// Copies between 8-bit bitmaps held in memory, for the frame's tiles,
// sprites, clear and copy to the screen, whichever platform owns the
// bitmaps: the same pixels and clipping as Allegro's blit, masked_blit and
// clear_to_color, in whole rows or whole bitmaps at a time.
#pragma once

#include <cstdint>
#include <vector>

namespace sf {

// A look at an 8-bit bitmap: its rows and its clipping rectangle (left and
// top inside, right and bottom just outside), as Allegro keeps them.
struct bitmap_view {
    uint8_t* const* line;
    int w, h;
    int cl, ct, cr, cb;
};

// An 8-bit bitmap of the platforms that have no library of their own:
// rows one after the other, clipped to the whole bitmap.
class plain_bitmap {
public:
    plain_bitmap(int w, int h);
    plain_bitmap(const plain_bitmap&) = delete;
    plain_bitmap& operator=(const plain_bitmap&) = delete;
    // A move keeps the rows: they point into the pixels, which move along.
    plain_bitmap(plain_bitmap&&) = default;
    plain_bitmap& operator=(plain_bitmap&&) = default;

    int width() const { return w_; }
    int height() const { return h_; }
    uint8_t* pixels() { return pixels_.data(); }
    const uint8_t* pixels() const { return pixels_.data(); }
    bitmap_view view() { return {rows_.data(), w_, h_, 0, 0, w_, h_}; }

private:
    int w_, h_;
    std::vector<uint8_t> pixels_;
    std::vector<uint8_t*> rows_;
};

// blit(src, dst, 0, 0, x, y, w, h).
void copy_block(const bitmap_view& src, const bitmap_view& dst, int x, int y, int w, int h);

// masked_blit(src, dst, 0, 0, x, y, w, h): colour 0 is transparent.
void copy_masked(const bitmap_view& src, const bitmap_view& dst, int x, int y, int w, int h);

// A whole bitmap onto one of its size whose rows, like the source's, follow
// each other in memory with no gap (one_block); false, copying nothing, otherwise.
bool copy_whole(const bitmap_view& src, const bitmap_view& dst);

// clear_to_color(b, 0) of a bitmap in one block; false, clearing nothing, otherwise.
bool clear_whole(const bitmap_view& b);

// Whether the bitmap's rows follow each other with no gap and its clipping
// rectangle is the whole bitmap, so that it can be copied or cleared in one go.
bool one_block(const bitmap_view& b);

}  // namespace sf
