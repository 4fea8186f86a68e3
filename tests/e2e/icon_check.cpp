// Checks the icon a window carries in its WM_HINTS against a picture of the
// game, for the end-to-end tests:
//
//   icon_check WINDOW-ID PICTURE.bmp
//     exit status 0 when the icon pixmap is the picture's size, its mask
//     holds exactly the picture's pixels other than colour 0, and each of
//     those shows the picture's colour; else 1, saying what differs.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "bmp_reading.h"

namespace {

// The palette's 6-bit channels, widened to 8 bits as the picture shows them.
constexpr int tolerance = 4;

// A pixmap's image carries no colour masks: they are the screen's visual's.
bool close_to(unsigned long pixel, const Visual* image, sf::rgb c) {
    auto channel = [pixel](unsigned long mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<int>((pixel >> shift) & mask);
    };
    return std::abs(channel(image->red_mask) - c.r) <= tolerance &&
           std::abs(channel(image->green_mask) - c.g) <= tolerance &&
           std::abs(channel(image->blue_mask) - c.b) <= tolerance;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: icon_check WINDOW-ID PICTURE.bmp\n";
        return 2;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    std::array<sf::rgb, 256> palette{};
    if (!sf::load_bmp(argv[2], w, h, pixels, palette)) {
        std::cerr << "cannot read " << argv[2] << "\n";
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "no display\n";
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWMHints* hints = XGetWMHints(display, window);
    if (hints == nullptr || (hints->flags & IconPixmapHint) == 0 || (hints->flags & IconMaskHint) == 0) {
        std::cerr << "the window has no icon pixmap and mask\n";
        return 1;
    }
    Window root = 0;
    int x = 0, y = 0;
    unsigned iw = 0, ih = 0, border = 0, depth = 0;
    XGetGeometry(display, hints->icon_pixmap, &root, &x, &y, &iw, &ih, &border, &depth);
    if (static_cast<int>(iw) != w || static_cast<int>(ih) != h) {
        std::cerr << "the icon is " << iw << "x" << ih << ", the picture " << w << "x" << h << "\n";
        return 1;
    }
    XImage* icon = XGetImage(display, hints->icon_pixmap, 0, 0, iw, ih, AllPlanes, ZPixmap);
    XImage* mask = XGetImage(display, hints->icon_mask, 0, 0, iw, ih, 1, XYPixmap);
    if (icon == nullptr || mask == nullptr) {
        std::cerr << "the icon cannot be read\n";
        return 1;
    }
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    int wrong = 0;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const uint8_t index = pixels[static_cast<size_t>(py * w + px)];
            const bool shown = XGetPixel(mask, px, py) != 0;
            if (shown != (index != 0) || (shown && !close_to(XGetPixel(icon, px, py), visual, palette[index]))) {
                if (wrong++ < 5) std::cerr << "icon pixel (" << px << "," << py << ") differs from the picture\n";
            }
        }
    if (wrong > 0) std::cerr << wrong << " pixels differ\n";
    return wrong == 0 ? 0 : 1;
}
