// The game's 8-bit pictures and the copies it draws its frame with: the same
// pixels and clipping as Allegro's blit, masked_blit and clear_to_color, in
// whole rows or whole pictures at a time.
#pragma once

#include <cstdint>
#include <vector>

namespace sf {

// A look at an 8-bit bitmap to draw on: its rows and its clipping rectangle
// (left and top inside, right and bottom just outside), as Allegro keeps them.
struct bitmap_view {
    uint8_t* const* line;
    int w, h;
    int cl, ct, cr, cb;
};

// A look at an 8-bit bitmap to copy from: a copy is clipped to its size.
struct source_view {
    const uint8_t* const* line;
    int w, h;
};

// An 8-bit picture held by the game: rows one after the other, clipped to
// the whole picture. Copies are whole pictures of their own.
class picture {
public:
    picture() : picture(0, 0) {}
    picture(int w, int h);
    picture(const picture& other);
    picture& operator=(const picture& other);
    // A move keeps the rows: they point into the pixels, which move along.
    picture(picture&&) = default;
    picture& operator=(picture&&) = default;

    int width() const { return w_; }
    int height() const { return h_; }
    uint8_t* pixels() { return pixels_.data(); }
    const uint8_t* pixels() const { return pixels_.data(); }
    bitmap_view view() { return {rows_.data(), w_, h_, 0, 0, w_, h_}; }
    source_view source() const { return {const_rows_.data(), w_, h_}; }

private:
    void point_rows();

    int w_, h_;
    std::vector<uint8_t> pixels_;
    std::vector<uint8_t*> rows_;
    std::vector<const uint8_t*> const_rows_;
};

// blit(src, dst, 0, 0, x, y, w, h).
void copy_block(const source_view& src, const bitmap_view& dst, int x, int y, int w, int h);

// masked_blit(src, dst, 0, 0, x, y, w, h): colour 0 is transparent.
void copy_masked(const source_view& src, const bitmap_view& dst, int x, int y, int w, int h);

// clear_to_color(b, 0) of a bitmap in one block; false, clearing nothing, otherwise.
bool clear_whole(const bitmap_view& b);

// Whether the bitmap's rows follow each other with no gap and its clipping
// rectangle is the whole bitmap, so that it can be cleared in one go.
bool one_block(const bitmap_view& b);

}  // namespace sf
