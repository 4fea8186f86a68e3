/*
 * Moves pictures between rows of palette indices with 0..255 colour channels and Allegro's 8-bit
 * bitmaps, whose palettes have six-bit channels. Saving fills a temporary bitmap and hands it to
 * the library's writer. Loading goes through load_checked_bitmap, so a file refused there is
 * refused here too. Both functions start the library before touching it and destroy their bitmap
 * before returning.
 */
#include "library/image_file.h"

#include <cerrno>
#include <cstdlib>

#include "game/palette.h"
#include "library/library_loaders.h"

namespace sf {

// The caller must pass at least w * h pixels, since the copy indexes them without a check.
bool save_bmp(const std::string& path, int w, int h, const std::vector<uint8_t>& pixels,
              const std::array<rgb, 256>& palette) {
    start_library_without_display();
    BITMAP* bmp = create_bitmap_ex(8, w, h);
    if (bmp == nullptr) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmp->line[y][x] = pixels[static_cast<size_t>(y * w + x)];
    PALETTE pal;
    for (int i = 0; i < 256; ++i) {
        const rgb& c = palette[static_cast<size_t>(i)];
        // Allegro's palette channels run 0..63, so the low two bits are dropped: 255 becomes 63,
        // and 200 to 203 all become 50.
        pal[i] = RGB{static_cast<unsigned char>(c.r >> 2), static_cast<unsigned char>(c.g >> 2),
                     static_cast<unsigned char>(c.b >> 2), 0};
    }
    bool ok = save_bitmap(path.c_str(), bmp, pal) == 0;
    destroy_bitmap(bmp);
    return ok;
}

bool load_bmp(const std::string& path, int& w, int& h, std::vector<uint8_t>& pixels,
              std::array<rgb, 256>& palette) {
    start_library_without_display();
    PALETTE pal;
    BITMAP* bmp = load_checked_bitmap(path.c_str(), pal);
    // A refused file leaves all four outputs as the caller had them.
    if (bmp == nullptr) return false;
    bool ok = bitmap_color_depth(bmp) == 8;
    w = bmp->w;
    h = bmp->h;
    pixels.assign(static_cast<size_t>(w * h), 0);
    for (int y = 0; ok && y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y * w + x)] = bmp->line[y][x];
    for (int i = 0; i < 256; ++i)
        palette[static_cast<size_t>(i)] = {full_channel(pal[i].r),
                                           full_channel(pal[i].g),
                                           full_channel(pal[i].b)};
    destroy_bitmap(bmp);
    return ok;
}

}  // namespace sf
