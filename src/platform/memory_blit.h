// The copies of pixel_copy.h on Allegro's 8-bit memory bitmaps, for the
// frame's tiles, sprites, clear and copy to the screen, instead of
// Allegro's general per-line and per-pixel paths. Anything else (another
// colour depth, a bitmap that is not in memory, clipping turned off) goes
// to Allegro itself.
#pragma once

#include <allegro.h>

namespace sf {

// blit(src, dst, 0, 0, x, y, w, h).
void copy_block(BITMAP* src, BITMAP* dst, int x, int y, int w, int h);

// masked_blit(src, dst, 0, 0, x, y, w, h): colour 0 is transparent.
void copy_masked(BITMAP* src, BITMAP* dst, int x, int y, int w, int h);

// blit(src, dst, 0, 0, 0, 0, w, h) of a whole bitmap onto one of its size.
void copy_whole(BITMAP* src, BITMAP* dst);

// clear_to_color(b, 0).
void clear_whole(BITMAP* b);

}  // namespace sf
