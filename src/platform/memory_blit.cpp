/*
 * Chooses, call by call, between the copies of pixel_copy.h and Allegro's own functions: the
 * bitmaps are tested, then wrapped as views, and what the test or the fast copy turns down goes to
 * the library.
 */
#include "platform/memory_blit.h"

#include "platform/pixel_copy.h"

namespace sf {
namespace {

bitmap_view view_of(BITMAP* b) {
    return {reinterpret_cast<uint8_t* const*>(b->line), b->w, b->h, b->cl, b->ct, b->cr, b->cb};
}

bool plain_memory(BITMAP* b) { return is_memory_bitmap(b) && bitmap_color_depth(b) == 8 && b->clip != 0; }

// One bitmap on both sides goes to Allegro, as source and target could overlap.
bool plain_memory_pair(BITMAP* src, BITMAP* dst) { return plain_memory(src) && plain_memory(dst) && src != dst; }

}  // namespace

void copy_block(BITMAP* src, BITMAP* dst, int x, int y, int w, int h) {
    if (plain_memory_pair(src, dst)) copy_block(view_of(src), view_of(dst), x, y, w, h);
    else blit(src, dst, 0, 0, x, y, w, h);
}

void copy_masked(BITMAP* src, BITMAP* dst, int x, int y, int w, int h) {
    if (plain_memory_pair(src, dst)) copy_masked(view_of(src), view_of(dst), x, y, w, h);
    else masked_blit(src, dst, 0, 0, x, y, w, h);
}

void copy_whole(BITMAP* src, BITMAP* dst) {
    // A fast copy that returns false has copied nothing, so blit does the whole job.
    if (!plain_memory_pair(src, dst) || !copy_whole(view_of(src), view_of(dst)))
        blit(src, dst, 0, 0, 0, 0, src->w, src->h);
}

void clear_whole(BITMAP* b) {
    if (!plain_memory(b) || !clear_whole(view_of(b))) clear_to_color(b, 0);
}

}  // namespace sf
