#include "level_pictures.h"

#include <array>
#include <vector>

#include <gdfonts.h>

#include "level_run.h"
#include "platform/image_file.h"
#include "files/output_file.h"

namespace sf::level {
namespace {

struct loaded_picture {
    std::string file;
    bool screen_palette;  // its palette becomes the screen's
};

// The pictures start-up loads, in its order, as the game itself asks for them.
std::vector<loaded_picture> game_picture_files() {
    struct image_log final : run_listener {
        std::vector<loaded_picture> files;
        void image_loaded(const std::string& file, palette_slot slot) override {
            files.push_back({file, slot == palette_slot::game});
        }
    } log;
    const level_run run(level_files{}, pilot::still, &log);
    return log.files;
}

}  // namespace

bool game_pictures::load(const std::string& dir, std::string& error) {
    struct indexed {
        int w = 0, h = 0;
        std::vector<uint8_t> pixels;
    };
    std::map<std::string, indexed> read;
    std::array<rgb, 256> screen{};
    for (const auto& [file, screen_palette] : game_picture_files()) {
        indexed i;
        std::array<rgb, 256> palette{};
        if (!load_bmp(dir + "/" + file, i.w, i.h, i.pixels, palette)) {
            error = "cannot read the picture " + dir + "/" + file + " (an 8-bit BMP, as the game loads it)";
            return false;
        }
        // The screen shows the palette of the last picture that brings one.
        if (screen_palette) screen = palette;
        read[file] = std::move(i);
    }
    for (auto& [file, i] : read) {
        picture p(gdImageCreateTrueColor(i.w, i.h));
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

gdImagePtr game_pictures::operator[](const std::string& file) const {
    auto it = pictures_.find(file);
    return it == pictures_.end() ? nullptr : it->second.get();
}

picture new_picture(int w, int h, int colour) {
    picture p(gdImageCreateTrueColor(w, h));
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
    gdFree(data);
    return ok;
}

void draw_text(gdImagePtr p, int x, int y, const std::string& text, int colour) {
    gdImageString(p, gdFontGetSmall(), x, y, reinterpret_cast<unsigned char*>(const_cast<char*>(text.c_str())), colour);
}

}  // namespace sf::level
