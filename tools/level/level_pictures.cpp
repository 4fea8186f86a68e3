/*
 * Decodes the game's pictures and keeps them as true-colour gd images, keyed by file name. Loading
 * takes two passes: the first reads every file and gathers the screen palette, the second turns
 * colour numbers into colours, which can only start once the whole palette is known. After a
 * successful load the index operator hands out borrowed images. The remaining functions make a
 * blank canvas, draw text on it and encode a finished picture as a PNG.
 */
#include "level_pictures.h"

#include <array>
#include <vector>

#include <gdfonts.h>

#include "files/game_folder.h"
#include "files/output_file.h"
#include "files/picture_file.h"
#include "game/game_files.h"
#include "game/palette.h"

namespace sf::level {
namespace {

struct loaded_picture {
    std::string file;
    bool screen_palette;  // its palette becomes the screen's
};

// The pictures start-up loads, in its order, from the game's table.
std::vector<loaded_picture> game_picture_files() {
    std::vector<loaded_picture> files;
    for (const game_file_row& row : game_files)
        if (row.kind == file_kind::picture)
            for (int i = 0; i < row.count; ++i) files.push_back({file_name(row, i), row.palette == palette_slot::game});
    return files;
}

}  // namespace

// A failed read returns before pictures_ is touched, so the images of an earlier load stay as they
// were.
bool game_pictures::load(const std::string& dir, const std::string& game_folder, std::string& error) {
    struct indexed {
        int w = 0, h = 0;
        std::vector<uint8_t> pixels;
    };
    // Holds colour numbers only, since a file read early may need palette entries that a later
    // file brings.
    std::map<std::string, indexed> read;
    colour_palette screen_palette{};
    for (const auto& [file, brings_palette] : game_picture_files()) {
        const std::string path = file_with_fallback(dir, game_folder, file);
        const std::optional<decoded_picture> p = read_bmp_file(path);
        if (!p) {
            error = "cannot read the picture " + path + " (an 8-bit BMP, as the game loads it)" +
                    (game_folder.empty() ? "; nor can the game's own files be found to take it from" : "");
            return false;
        }
        // The screen shows the palette the ship pictures bring, as start-up sets it.
        if (brings_palette)
            for (size_t c = 0; c < screen_palette.size(); ++c)
                if (p->sets[c]) screen_palette[c] = {p->palette[c].r, p->palette[c].g, p->palette[c].b};
        read[file] = indexed{p->w, p->h, p->pixels};
    }
    const std::array<rgb, 256> screen = full_colours(screen_palette);
    for (auto& [file, i] : read) {
        gd_picture p(gdImageCreateTrueColor(i.w, i.h));
        // With blending off, gdImageSetPixel stores the transparent value itself; with it on, a
        // transparent pixel would leave the black of the new image in place and the sprites would
        // lose their holes.
        gdImageAlphaBlending(p.get(), 0);
        gdImageSaveAlpha(p.get(), 1);
        const bool sprite = file.rfind("back", 0) != 0;  // tiles are copied whole, sprites skip colour 0
        for (int y = 0; y < i.h; ++y)
            for (int x = 0; x < i.w; ++x) {
                const uint8_t v = i.pixels[static_cast<size_t>(y * i.w + x)];
                const rgb& c = screen[v];
                gdImageSetPixel(p.get(), x, y,
                                sprite && v == 0 ? gdTrueColorAlpha(0, 0, 0, gdAlphaTransparent)
                                                 : gdTrueColor(c.r, c.g, c.b));
            }
        gdImageAlphaBlending(p.get(), 1);
        pictures_[file] = std::move(p);
    }
    return true;
}

// The pointer belongs to this object and dies with it, or when a later load replaces the same
// file; callers must not destroy it.
gdImagePtr game_pictures::operator[](const std::string& file) const {
    auto it = pictures_.find(file);
    return it == pictures_.end() ? nullptr : it->second.get();
}

gd_picture new_picture(int w, int h, int colour) {
    gd_picture p(gdImageCreateTrueColor(w, h));
    if (p) gdImageFilledRectangle(p.get(), 0, 0, w - 1, h - 1, colour);
    return p;
}

bool write_png_file(gdImagePtr p, const std::string& path, std::string& error) {
    int size = 0;
    void* data = p == nullptr ? nullptr : gdImagePngPtrEx(p, &size, 9);
    if (data == nullptr) {
        error = "cannot write " + path + ": the picture cannot be made";
        return false;
    }
    const bool ok = write_whole_file(path, data, static_cast<size_t>(size), error);
    // The PNG buffer is gd's own allocation, so it goes back through gdFree whether or not the
    // write worked.
    gdFree(data);
    return ok;
}

void draw_text(gdImagePtr p, int x, int y, const std::string& text, int colour) {
    gdImageString(p, gdFontGetSmall(), x, y, reinterpret_cast<unsigned char*>(const_cast<char*>(text.c_str())), colour);
}

}  // namespace sf::level
