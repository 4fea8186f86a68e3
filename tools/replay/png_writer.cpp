/*
 * Writes a frame through libpng as palette indices, the colours ahead of the rows, leaving the
 * file open for its owner to finish.
 */
#include <png.h>

#include "picture_files.h"

namespace sf {

bool write_png(std::FILE* file, const picture& frame, const std::array<rgb, 256>& palette) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back here, so this one branch frees both structures for a
    // failed creation and for any later call.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, screen_w, screen_h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 256> colours{};
    for (size_t i = 0; i < 256; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    png_set_PLTE(png, info, colours.data(), 256);
    png_write_info(png, info);
    // One byte a pixel, so row 2 starts at byte 640.
    for (int y = 0; y < screen_h; ++y)
        png_write_row(png, const_cast<png_bytep>(frame.pixels() + static_cast<size_t>(y * screen_w)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace sf
