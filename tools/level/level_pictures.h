// The game's own pictures (from a game folder) as true-colour images for the
// level map and the kinds' pictures, and the writing of a finished PNG.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <gd.h>

namespace sf::level {

struct gd_deleter {
    void operator()(gdImagePtr p) const { gdImageDestroy(p); }
};
using gd_picture = std::unique_ptr<gdImage, gd_deleter>;

class game_pictures {
public:
    // Loads every picture the game loads from dir, each one dir lacks from
    // the game's own folder (if given), as `scrollfire --data` does; in the
    // screen's palette (the one stored in the ship images); colour 0 is
    // transparent. False with a message naming the first picture that
    // cannot be read.
    bool load(const std::string& dir, const std::string& game_folder, std::string& error);
    // The picture of a file the game draws ("tile03.bmp"); null if unknown.
    gdImagePtr operator[](const std::string& file) const;

private:
    std::map<std::string, gd_picture> pictures_;
};

// A new true-colour picture filled with colour.
gd_picture new_picture(int w, int h, int colour);

// Writes the picture as a PNG, whole or not at all. False with a message
// if it cannot be written.
bool write_png_file(gdImagePtr p, const std::string& path, std::string& error);

// Text in gd's small built-in font at (x, y), its top left corner.
void draw_text(gdImagePtr p, int x, int y, const std::string& text, int colour);
inline constexpr int text_height = 13;
inline constexpr int text_width = 6;  // per character

}  // namespace sf::level
