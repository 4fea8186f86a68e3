/*
 * Turns one palette picture into the icon formats a desktop asks for: PNG files, a C++ header of
 * ARGB words, SVG and XPM. The PNG and the header go through a common step that scales the picture
 * to RGBA bytes at a requested size; SVG and XPM keep the picture's own size and read its indices
 * directly. In all of them palette entry 0 becomes transparent and the other colours are first
 * widened from six bits, so the formats agree with each other.
 */
#include "icons.h"

#include "files/output_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

namespace sf::content {

namespace {

// The plain libpng writer, for the exact channel values: the simplified one
// moves some 8-bit colours of pixels with alpha by one.
// The PNG's bytes into an open stream; false when libpng fails.
bool write_png_to(std::FILE* stream, int size, const std::vector<uint8_t>& rgba) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The order matters: setjmp needs a valid png. With no error handler given, a libpng failure
    // in a later call jumps back here with a nonzero value, and this branch frees both structs.
    // Keep objects with destructors out of the code below, as the jump would skip them.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, stream);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) png_write_row(png, &rgba[static_cast<size_t>(y * size * 4)]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool write_rgba_png(const std::string& path, int size, const std::vector<uint8_t>& rgba) {
    sf::output_file file(path);
    // The && chain reaches commit only after the whole PNG was written without an error.
    return file.open() && write_png_to(file.stream(), size, rgba) && file.commit();
}

// A palette colour as the game shows it and the BMPs hold it: Allegro keeps
// six bits a channel and widens them back to eight by repeating the top bits.
rgb shown(const rgb& c) {
    // For example 200 gives 50 * 4 + 3 = 203, while 0 and 255 stay as they are.
    auto scale = [](uint8_t v) { return static_cast<uint8_t>((v >> 2) * 4 + (v >> 6)); };
    return {scale(c.r), scale(c.g), scale(c.b)};
}

}  // namespace

// Takes square pictures only. From one of 32x32, 48 px works (enlarged) and so does 16 px (blocks
// of 2x2), but 20 px is refused because 32 is no multiple of it.
bool icon_rgba(const image& img, const palette& pal, int size, std::vector<uint8_t>& rgba, std::string& error) {
    bool square = img.w > 0 && img.w == img.h;
    bool enlarge = square && size >= img.w;
    bool shrink = square && size > 0 && size < img.w && img.w % size == 0;
    if (!enlarge && !shrink) {
        error = "an icon of " + std::to_string(size) + " px cannot be made from a " + std::to_string(img.w) + "x" +
                std::to_string(img.h) + " picture";
        return false;
    }
    // Enlarged by a whole factor and centred, or shrunk by blocks of step x step.
    int factor = enlarge ? size / img.w : 1;
    int step = enlarge ? 1 : img.w / size;
    // From 32 to 100 px the factor is 3 and the margin (100 - 96) / 2 = 2. An odd remainder leaves
    // its extra pixel at the right and the bottom.
    int margin = enlarge ? (size - factor * img.w) / 2 : 0;
    // All zero means fully transparent, so the margins and empty blocks can simply be skipped
    // below.
    rgba.assign(static_cast<size_t>(size * size * 4), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int sx = enlarge ? (x - margin) / factor : x * step;
            int sy = enlarge ? (y - margin) / factor : y * step;
            // The margin has to be tested on x and y themselves: division rounds towards zero, so
            // with a margin of 2 and a factor of 3, x = 1 would give sx = 0 and repeat the first
            // column in the margin.
            if (x < margin || y < margin || sx >= img.w || sy >= img.w) continue;
            unsigned r = 0, g = 0, b = 0, opaque = 0;
            for (int j = sy; j < sy + step; ++j)
                for (int i = sx; i < sx + step; ++i) {
                    uint8_t index = img.pixels[static_cast<size_t>(j * img.w + i)];
                    // Transparent pixels stay out of the sums, so they do not tint the edges with
                    // the colour of entry 0.
                    if (index == 0) continue;
                    rgb c = shown(pal.colours[index]);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++opaque;
                }
            // Also keeps the averages below from dividing by zero.
            if (opaque == 0) continue;
            uint8_t* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
            p[0] = static_cast<uint8_t>(r / opaque);
            p[1] = static_cast<uint8_t>(g / opaque);
            p[2] = static_cast<uint8_t>(b / opaque);
            // Alpha is the opaque share of the block: 3 pixels of 4 give 255 * 3 / 4 = 191. When
            // enlarging, the block is one pixel and alpha is 255.
            p[3] = static_cast<uint8_t>(255u * opaque / static_cast<unsigned>(step * step));
        }
    return true;
}

bool write_icon_png(const std::string& path, const image& img, const palette& pal, int size, std::string& error) {
    std::vector<uint8_t> rgba;
    // icon_rgba has already set the error here; only a failed write needs a message of its own.
    if (!icon_rgba(img, pal, size, rgba, error)) return false;
    if (!write_rgba_png(path, size, rgba)) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

// The name goes into the text unchanged, so it must be a valid C++ identifier. After a false
// result the header text is left incomplete.
bool icon_net_wm_header(const image& img, const palette& pal, const std::vector<int>& sizes, const std::string& name,
                        std::string& header, std::string& error) {
    header = "// The window's icon as the _NET_WM_ICON property holds it, written by\n"
             "// scrollfire-content window-icon: for each size its width, its height and\n"
             "// its pixels row by row, as 0xAARRGGBB.\n"
             "#pragma once\n\n#include <cstdint>\n\ninline constexpr uint32_t " +
             name + "[] = {\n";
    for (int size : sizes) {
        std::vector<uint8_t> rgba;
        if (!icon_rgba(img, pal, size, rgba, error)) return false;
        header += "    " + std::to_string(size) + ", " + std::to_string(size) + ",\n";
        for (size_t i = 0; i < rgba.size(); i += 4) {
            char argb[16];
            // Moves alpha from last to first: the bytes 203, 0, 0, 255 become 0xffcb0000.
            std::snprintf(argb, sizeof argb, "0x%02x%02x%02x%02x,", rgba[i + 3], rgba[i], rgba[i + 1], rgba[i + 2]);
            // i / 4 is the pixel's number, so each pixel row gets a line of its own; at size 1 a
            // pixel both starts and ends its line.
            const bool row_start = (i / 4) % static_cast<size_t>(size) == 0;
            const bool row_end = (i / 4 + 1) % static_cast<size_t>(size) == 0;
            header += std::string(row_start ? "    " : " ") + argb + (row_end ? "\n" : "");
        }
    }
    header += "};\n";
    return true;
}

// Draws each opaque pixel as a unit square in a viewBox of the picture's size, so the result
// scales to any size; uncovered places stay transparent.
std::string icon_svg(const image& img, const palette& pal) {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(img.w) + "\" height=\"" + std::to_string(img.h) + "\" viewBox=\"0 0 " +
                      std::to_string(img.w) + " " + std::to_string(img.h) + "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            uint8_t index = img.pixels[static_cast<size_t>(y * img.w + x)];
            if (index == 0) continue;
            rgb c = shown(pal.colours[index]);
            char square[96];
            // With four-digit coordinates this comes to 62 characters, which fits the buffer.
            std::snprintf(square, sizeof square, "<rect x=\"%d\" y=\"%d\" width=\"1\" height=\"1\" fill=\"#%02x%02x%02x\"/>\n",
                          x, y, c.r, c.g, c.b);
            svg += square;
        }
    return svg + "</svg>\n";
}

std::string icon_xpm(const image& img, const palette& pal, const std::string& name) {
    // Two characters a pixel, for any of the 256 colours; "  " is entry 0.
    auto code = [](int index) {
        // Index 70 becomes "16", from 70 / 64 = 1 and 70 % 64 = 6. No digit is a space, a quote or
        // a backslash, so no code clashes with that of entry 0 or needs escaping in a C string.
        static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-";
        return index == 0 ? std::string("  ") : std::string{digits[index / 64], digits[index % 64]};
    };
    std::vector<bool> used(256, false);
    for (uint8_t index : img.pixels) used[index] = true;
    // Entry 0 is listed even if no pixel uses it. The count in the XPM header must equal the
    // number of colour lines, and both come from this table.
    used[0] = true;
    int colours = 0;
    for (bool u : used) colours += u ? 1 : 0;
    std::string xpm = "/* XPM */\nstatic const char* const " + name + "[] = {\n\"" + std::to_string(img.w) + " " +
                      std::to_string(img.h) + " " + std::to_string(colours) + " 2\",\n";
    for (int index = 0; index < 256; ++index) {
        if (!used[static_cast<size_t>(index)]) continue;
        if (index == 0) {
            // The first two spaces are the code of entry 0, the third separates it from the colour
            // key.
            xpm += "\"   c None\",\n";
            continue;
        }
        rgb c = shown(pal.colours[static_cast<size_t>(index)]);
        char line[32];
        std::snprintf(line, sizeof line, "\"%s c #%02x%02x%02x\",\n", code(index).c_str(), c.r, c.g, c.b);
        xpm += line;
    }
    for (int y = 0; y < img.h; ++y) {
        xpm += "\"";
        for (int x = 0; x < img.w; ++x) xpm += code(img.pixels[static_cast<size_t>(y * img.w + x)]);
        // The last row closes its string without a comma.
        xpm += y + 1 < img.h ? "\",\n" : "\"\n";
    }
    return xpm + "};\n";
}

}  // namespace sf::content
