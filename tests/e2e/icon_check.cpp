// Checks the icons a window carries against the game's, for the end-to-end
// tests:
//
//   icon_check WINDOW-ID PICTURE.bmp ICON_DIR
//     exit status 0 when the WM_HINTS icon pixmap is the picture's size, its
//     mask holds exactly the picture's pixels other than colour 0, and each
//     of those shows the picture's colour; and _NET_WM_ICON holds the icons
//     at 16, 32 and 48 pixels, each pixel for pixel the menu icon
//     ICON_DIR/NxN/scrollfire.png; else 1, saying what differs.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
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

// An icon as _NET_WM_ICON holds it: 0xAARRGGBB, row by row.
struct argb_icon {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> pixels;
};

// The menu icon of that size, as _NET_WM_ICON would hold it; false if it cannot be read.
bool read_png_icon(const std::string& path, argb_icon& icon) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return false;
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) == 0) return false;
    icon.w = static_cast<int>(png.width);
    icon.h = static_cast<int>(png.height);
    icon.pixels.clear();
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const uint32_t a = rgba[i + 3];
        // A clear pixel's colour is no part of the picture.
        icon.pixels.push_back(a == 0 ? 0 : a << 24 | uint32_t{rgba[i]} << 16 | uint32_t{rgba[i + 1]} << 8 | rgba[i + 2]);
    }
    return true;
}

// The icons of the window's _NET_WM_ICON by width; false, saying why, if it
// has none or they do not fill the property exactly.
bool read_net_wm_icons(Display* display, Window window, std::map<int, argb_icon>& icons) {
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &left,
                           &data) != Success ||
        type != XA_CARDINAL || format != 32) {
        std::cerr << "the window has no _NET_WM_ICON of CARDINALs\n";
        if (data != nullptr) XFree(data);
        return false;
    }
    // Xlib gives 32-bit items as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    bool whole = left == 0;
    for (unsigned long i = 0; whole && i < count;) {
        if (count - i < 2) {
            whole = false;
            break;
        }
        argb_icon icon;
        icon.w = static_cast<int>(items[i]);
        icon.h = static_cast<int>(items[i + 1]);
        i += 2;
        const unsigned long size = items[i - 2] * items[i - 1];
        if (icon.w <= 0 || icon.h <= 0 || size > count - i) {
            whole = false;
            break;
        }
        for (unsigned long p = 0; p < size; ++p) {
            const auto pixel = static_cast<uint32_t>(items[i + p]);
            icon.pixels.push_back((pixel >> 24) == 0 ? 0 : pixel);
        }
        i += size;
        if (!icons.emplace(icon.w, std::move(icon)).second) whole = false;
    }
    XFree(data);
    if (!whole) std::cerr << "_NET_WM_ICON is not a list of whole icons of different sizes\n";
    return whole;
}

// 0 when _NET_WM_ICON is the menu icons at 16, 32 and 48 pixels; else 1.
int check_net_wm_icon(Display* display, Window window, const std::string& icon_dir) {
    std::map<int, argb_icon> icons;
    if (!read_net_wm_icons(display, window, icons)) return 1;
    int wrong = 0;
    for (const int size : {16, 32, 48}) {
        argb_icon expected;
        const std::string path = icon_dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/scrollfire.png";
        if (!read_png_icon(path, expected)) {
            std::cerr << "cannot read " << path << "\n";
            return 2;
        }
        const auto found = icons.find(size);
        if (found == icons.end() || found->second.h != size) {
            std::cerr << "_NET_WM_ICON has no " << size << "x" << size << " icon\n";
            ++wrong;
        } else if (found->second.pixels != expected.pixels) {
            std::cerr << "the " << size << " px icon of _NET_WM_ICON is not " << path << "\n";
            ++wrong;
        }
    }
    if (icons.size() != 3) {
        std::cerr << "_NET_WM_ICON holds " << icons.size() << " icons, not 3\n";
        ++wrong;
    }
    return wrong == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: icon_check WINDOW-ID PICTURE.bmp ICON_DIR\n";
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
    if (wrong > 0) std::cerr << wrong << " pixels of the icon pixmap differ\n";
    const int net_wm = check_net_wm_icon(display, window, argv[3]);
    if (net_wm == 2) return 2;
    return wrong == 0 && net_wm == 0 ? 0 : 1;
}
