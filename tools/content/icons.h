// The menu and window icons: one picture drawn as PNGs of several sizes,
// with sharp pixels and palette entry 0 transparent, as an SVG of one square
// per pixel, so that it stays sharp at any size, and as the window's icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grid.h"

namespace sf::content {

// Writes the PNG at path, of a square picture. An icon at least as large as
// the picture enlarges every pixel to a square block of the largest whole
// factor that fits, centred on a transparent ground; a smaller one whose size
// divides the picture's gives each icon pixel the mean of its block
// (transparent pixels count as clear). false, with error set, for any other
// size or when the file cannot be written.
bool write_icon_png(const std::string& path, const image& img, const palette& pal, int size, std::string& error);

// The pixels of that icon, as RGBA row by row, not premultiplied; false,
// with error set, for a size the picture cannot give.
bool icon_rgba(const image& img, const palette& pal, int size, std::vector<uint8_t>& rgba, std::string& error);

// The window's icon for the desktops that read _NET_WM_ICON: C++ source of a
// uint32_t array called name holding those icons at each of sizes, in the
// property's form. false, with error set, for a size the picture cannot give.
bool icon_net_wm_header(const image& img, const palette& pal, const std::vector<int>& sizes, const std::string& name,
                        std::string& header, std::string& error);

// The SVG: a viewBox of the picture's size, one square per pixel that is
// not entry 0.
std::string icon_svg(const image& img, const palette& pal);

// The window's icon as XPM (C source of an array called name), at the
// picture's own size, entry 0 transparent: the form Allegro's X11 port takes.
std::string icon_xpm(const image& img, const palette& pal, const std::string& name);

}  // namespace sf::content
