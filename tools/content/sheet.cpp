/*
 * Lays out the sheet from top to bottom as sprites, terrain tiles, palette swatches and a sample
 * screen, each section starting where the one above it ends. A flow hands out the cell positions
 * and draw_image paints the pictures. The whole layout runs twice, first to learn the height and
 * then to draw and write the PNG.
 */
#include "sheet.h"

#include <algorithm>
#include <map>

#include "canvas.h"

namespace sf::content {
namespace {

const rgb background{40, 40, 48};
const rgb label_colour{230, 230, 210};
const rgb heading_colour{255, 200, 90};
const rgb checker_a{70, 70, 82};
const rgb checker_b{86, 86, 100};

const int sheet_w = 1280;
const int pad = 16;
const int label_h = 14;

// Draws an image at the given scale; colour 0 shows the checker behind it
// when masked (sprites), its own colour when not (tiles).
void draw_image(canvas& c, const image& img, const palette& pal, int x0, int y0, int scale, bool masked) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // Pixels are stored row by row, one palette index each.
            uint8_t p = img.pixels[static_cast<size_t>(y * img.w + x)];
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i) {
                    int px = x * scale + i, py = y * scale + j;
                    rgb col = pal.colours[p];
                    if (masked && p == 0) {
                        // At 1x, on the sample screen, the pixel is left alone so that the terrain
                        // already drawn shows through.
                        if (scale == 1) continue;
                        // Squares are 8 sheet pixels wide, counted from the picture's own corner:
                        // px 0, py 0 gives checker_b and px 8, py 0 gives checker_a.
                        col = ((px / 8 + py / 8) & 1) ? checker_a : checker_b;
                    }
                    c.set(x0 + px, y0 + py, col);
                }
        }
}

bool is_tile(const image& img) { return img.name.rfind("back", 0) == 0; }

// Lays cells out left to right, wrapping at the sheet's width.
struct flow {
    int x = pad, y, row_h = 0;
    explicit flow(int top) : y(top) {}
    // Returns the cell's top left corner and moves on. With cells 128 wide, x runs 16, 160, 304
    // and so on; the ninth would start at 1168 and end at 1296, past 1264, so it opens a new row.
    std::pair<int, int> place(int w, int h) {
        if (x + w > sheet_w - pad) {
            x = pad;
            y += row_h + pad;
            row_h = 0;
        }
        std::pair<int, int> at{x, y};
        x += w + pad;
        // The tallest cell sets the row's height, so the next row clears it.
        row_h = std::max(row_h, h);
        return at;
    }
    int bottom() const { return y + row_h + pad; }
};

// A sample screen: a stretch of the journey with every sprite on it.
const char* scene_rows[13] = {
    "55755555575555557555", "55555575555555555755", "66666666666666666666",
    "22222222242222222222", "33333333343333333333", "33333333343333333333",
    "22222222242222222222", "22222222242222222222", "11111111111111111111",
    "00000000000000000000", "00000000000000000000", "00000000000000000000",
    "00000000000000000000",
};
struct placed { const char* name; int x, y; };
// Positions are in pixels of the 320x200 screen. Sprites are drawn in this order, so a later one
// covers an earlier one where they overlap.
const placed scene_sprites[] = {
    {"tile04", 40, 0},    {"tile08", 40, 8},    {"tile08", 87, 8},    {"tile02", 200, 24},
    {"tile09", 262, 40},  {"tile05", 150, 70},  {"tile06", 40, 84},   {"tile07", 96, 100},
    {"tile03", 220, 104}, {"tile01", 10, 128},  {"tile00", 120, 128}, {"tile10", 270, 140},
    {"explode0", 176, 20}, {"explode1", 212, 60}, {"explode2", 260, 100}, {"explode3", 300, 160},
    {"bullet_3", 40, 36}, {"bullet_3", 86, 60}, {"bullet_3", 150, 16}, {"bullet_3", 196, 134},
    {"bullet_3", 230, 170}, {"bullet_3", 30, 176}, {"bullet_3", 100, 150},
    {"bullet_0", 168, 120}, {"bullet_0", 168, 96}, {"bullet_1", 150, 150}, {"bullet_2", 186, 150},
    {"bullet_4", 158, 60}, {"ship_2", 160, 166}, {"ship_0", 60, 160}, {"ship_1", 230, 190},
};

}  // namespace

bool write_sheet(const std::string& png_path, const std::vector<image>& images, const palette& pal) {
    std::map<std::string, const image*> by_name;
    // Points into images, which must not change while the map is in use; of two images with one
    // name the later is found.
    for (const image& img : images) by_name[img.name] = &img;

    // First pass finds the height, the second draws.
    int height = 0;
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass draws far below its one-row canvas, so it relies on canvas putting up
        // with positions outside its area.
        canvas c(sheet_w, pass == 0 ? 1 : height, background);
        c.text(pad, pad, "scrollfire content: sprites at 4x", 3, heading_colour);
        flow sprites(pad + 15 + pad);
        for (const image& img : images) {
            if (is_tile(img)) continue;
            std::string label = img.name + ".bmp";
            // The cell is as wide as the wider of picture and label, so a long file name does not
            // run into its neighbour.
            int w = std::max(img.w * 4, canvas::text_width(label, 2));
            auto [x, y] = sprites.place(w, img.h * 4 + label_h);
            draw_image(c, img, pal, x, y, 4, true);
            c.text(x, y + img.h * 4 + 3, label, 2, label_colour);
        }
        int top = sprites.bottom();
        c.text(pad, top, "terrain tiles at 4x, each repeated 2x2 to show its seams", 3, heading_colour);
        flow tiles(top + 15 + pad);
        for (const image& img : images) {
            if (!is_tile(img)) continue;
            // Two copies at 4x make 8 times the tile's size: a 16-pixel tile takes 128, its second
            // copy starting at 64.
            auto [x, y] = tiles.place(img.w * 8, img.h * 8 + label_h);
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) draw_image(c, img, pal, x + i * img.w * 4, y + j * img.h * 4, 4, false);
            c.text(x, y + img.h * 8 + 3, img.name + ".bmp", 2, label_colour);
        }
        top = tiles.bottom();
        c.text(pad, top, "the palette: every named entry by its index", 3, heading_colour);
        flow swatches(top + 15 + pad);
        std::vector<int> named;
        for (const auto& [name, index] : pal.index_of) named.push_back(index);
        // Orders the swatches by index rather than by name; two names for one index give two
        // swatches.
        std::sort(named.begin(), named.end());
        for (int index : named) {
            auto [x, y] = swatches.place(24, 24 + label_h);
            c.fill(x, y, 24, 24, pal.colours[static_cast<size_t>(index)]);
            c.text(x, y + 27, std::to_string(index), 2, label_colour);
        }
        top = swatches.bottom();
        c.text(pad, top, "a sample screen at 2x", 3, heading_colour);
        top += 15 + pad;
        // The screen is drawn at 1x into a 320x200 frame, then doubled.
        canvas screen(320, 200, rgb{0, 0, 0});
        for (int r = 0; r < 13; ++r)
            for (int col = 0; col < 20; ++col) {
                // A row's digit picks the tile: '5' gives "back05". Tiles not among the images
                // leave black.
                std::string name = std::string("back0") + scene_rows[r][col];
                // Thirteen rows of 16 make 208 pixels, so the grid starts 8 above the screen and
                // its last row ends exactly at 200.
                if (by_name.count(name)) draw_image(screen, *by_name[name], pal, col * 16, r * 16 - 8, 1, false);
            }
        // Sprites come after the terrain because their transparent pixels keep what is already
        // there.
        for (const placed& s : scene_sprites)
            if (by_name.count(s.name)) draw_image(screen, *by_name[s.name], pal, s.x, s.y, 1, true);
        if (pass == 1)
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 640; ++x) c.set(pad + x, top + y, screen.pixel(x / 2, y / 2));
        // The layout does not depend on the canvas's height, so both passes reach the same value
        // and the second canvas fits it exactly.
        height = top + 400 + pad;
        if (pass == 1) return c.write_png(png_path);
    }
    return false;
}

}  // namespace sf::content
