#include "platform/desktop/allegro_screen.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

#include "game/screen.h"
#include "platform/desktop/allegro_input.h"
#include "platform/desktop/row_widening.h"

namespace sf {
namespace {

constexpr int frame_w = screen_w;
constexpr int frame_h = screen_h;
constexpr int window_scale = 3;

// Whether the player's allegro.cfg names a windowed driver as the card
// that GFX_AUTODETECT tries first.
bool configured_card_is_windowed() {
    int id = get_config_id("graphics", "gfx_card", GFX_AUTODETECT);
    if (id == GFX_AUTODETECT) return false;
    _DRIVER_INFO* list = system_driver->gfx_drivers != nullptr ? system_driver->gfx_drivers() : _gfx_driver_list;
    for (; list != nullptr && list->driver != nullptr; ++list)
        if (list->id == id) return static_cast<GFX_DRIVER*>(list->driver)->windowed != 0;
    return false;
}

}  // namespace

allegro_screen::allegro_screen() : changes_(make_system_screen()) {}

allegro_screen::~allegro_screen() {
    if (changes_) changes_->close();
    if (library_frame_ != nullptr) destroy_bitmap(library_frame_);
}

const char* path_name(screen_path path) {
    switch (path) {
        case screen_path::ring: return "ring";
        case screen_path::changes: return "changes";
        case screen_path::one_pass: return "one pass";
        case screen_path::library: return "library";
    }
    return "";
}

// The game asks for a 320x200 screen. Under X11 with no video-mode switch
// (flat panels, Xvfb) a 320x200 full screen is a desktop-sized black window
// with the picture unscaled in its middle, and a 320x200 window cannot be
// resized: a postage stamp either way. So the full screen is opened at the
// desktop's own size, a window at 960x600, and each frame is drawn there at
// the largest whole scale that fits, centred on black. The size is chosen
// before the first mode is set: a window shown and then set again at
// another size can lose its keys or its window manager.
bool allegro_screen::open_default() {
    int desktop_w = 0;
    int desktop_h = 0;
    bool opened = false;
    if (configured_card_is_windowed()) {
        opened = open_size(GFX_AUTODETECT, window_scale * frame_w, window_scale * frame_h, 0);
    } else if (get_desktop_resolution(&desktop_w, &desktop_h) == 0 && desktop_w >= 2 * frame_w &&
               desktop_h >= 2 * frame_h) {
        opened = open_size(GFX_AUTODETECT, desktop_w, desktop_h, 0);
    }
    if (!opened && !open_size(GFX_AUTODETECT, frame_w, frame_h, 0)) return false;
    // No full screen could be had: a window at three times the size.
    if (is_windowed_mode() && (SCREEN_W != window_scale * frame_w || SCREEN_H != window_scale * frame_h) &&
        !open_size(GFX_AUTODETECT_WINDOWED, window_scale * frame_w, window_scale * frame_h, 0) &&
        !open_size(GFX_AUTODETECT, frame_w, frame_h, 0))
        return false;
    return true;
}

bool allegro_screen::open(const screen_mode& mode) {
    if (mode.windowed) {
        int s = mode.scale > 0 ? mode.scale : window_scale;
        return open_size(GFX_AUTODETECT_WINDOWED, s * frame_w, s * frame_h, s);
    }
    int desktop_w = frame_w;
    int desktop_h = frame_h;
    if (get_desktop_resolution(&desktop_w, &desktop_h) != 0 || desktop_w < frame_w || desktop_h < frame_h) {
        desktop_w = frame_w;
        desktop_h = frame_h;
    }
    return open_size(GFX_AUTODETECT_FULLSCREEN, desktop_w, desktop_h, mode.scale);
}

// The desktop's own colour depth first, so that the X server takes the
// picture as it is; an 8-bit screen when that cannot be had.
bool allegro_screen::open_size(int card, int w, int h, int scale) {
    // Set first: the window may be shown, and closed, while the mode is set again.
    set_close_button_callback(note_close_button);
    // The server's objects belong to the window, which the new mode may replace.
    if (changes_) changes_->close();
    int depth = desktop_color_depth();
    bool deep = forced_ != screen_path::library && (depth == 15 || depth == 16 || depth == 32);
    if (deep && open_at_depth(depth, card, w, h) && is_linear_bitmap(screen)) {
        path_ = screen_path::one_pass;
    } else if (open_at_depth(8, card, w, h)) {
        path_ = screen_path::library;
    } else {
        return false;
    }
    int fits = std::max(1, std::min(SCREEN_W / frame_w, SCREEN_H / frame_h));
    scale_ = scale > 0 ? std::min(scale, fits) : fits;
    left_ = (SCREEN_W - frame_w * scale_) / 2;
    top_ = (SCREEN_H - frame_h * scale_) / 2;
    // The ring, unless told otherwise; the one pass where the system's
    // screen cannot be had (under X11 a server without shared memory, as
    // one on another machine).
    const bool changes_allowed = changes_ && forced_ != screen_path::one_pass && system_screen_is_direct();
    const bool ring = forced_ != screen_path::changes;
    if (path_ == screen_path::one_pass && changes_allowed && changes_->open(left_, top_, scale_, ring))
        path_ = ring ? screen_path::ring : screen_path::changes;
    if (path_ == screen_path::library && library_frame_ == nullptr) library_frame_ = create_bitmap_ex(8, frame_w, frame_h);
    return true;
}

bool allegro_screen::open_at_depth(int depth, int card, int w, int h) {
    set_color_depth(depth);
    bool opened = set_gfx_mode(card, w, h, 0, 0) == 0;
    // Pictures loaded from now on stay 8-bit, as the frame is.
    set_color_depth(8);
    if (opened) system_mode_set();
    return opened;
}

// The border is drawn in the palette's darkest colour (Allegro's
// bestfit_color never answers colour 0, the usual black).
void allegro_screen::set_palette(const colour_palette& p) {
    darkest_ = static_cast<int>(darkest_entry(p));
    if (path_ == screen_path::library) {
        PALETTE library{};
        for (int i = 0; i < PAL_SIZE; ++i) library[i] = {p[static_cast<size_t>(i)].r, p[static_cast<size_t>(i)].g, p[static_cast<size_t>(i)].b, 0};
        ::set_palette(library);
        clear_to_color(screen, darkest_);
        return;
    }
    // The same 6-to-8-bit widening as the library's own conversion.
    int depth = bitmap_color_depth(screen);
    for (size_t i = 0; i < p.size(); ++i)
        pixels_[i] = static_cast<uint32_t>(
            makecol_depth(depth, _rgb_scale_6[p[i].r], _rgb_scale_6[p[i].g], _rgb_scale_6[p[i].b]));
    const auto border = pixels_[static_cast<size_t>(darkest_)];
    if (path_ == screen_path::ring || path_ == screen_path::changes) {
        // The next frame goes whole, with its border: the library's screen
        // is not what the window shows, so it is not cleared.
        changes_->set_border(border);
        return;
    }
    clear_to_color(screen, static_cast<int>(border));
}

// The frame goes to the screen as soon as it is drawn: on the library's
// connection too, which would otherwise wait for the library's thread.
void allegro_screen::show(const picture& frame) {
    if (path_ == screen_path::ring || path_ == screen_path::changes) {
        changes_->show(frame.source().line, pixels_);
        return;
    }
    if (path_ == screen_path::one_pass) {
        show_one_pass(frame);
    } else if (library_frame_ != nullptr) {
        for (int y = 0; y < frame_h; ++y) std::memcpy(library_frame_->line[y], frame.source().line[y], frame_w);
        if (scale_ == 1) {
            blit(library_frame_, screen, 0, 0, left_, top_, frame_w, frame_h);
        } else {
            stretch_blit(library_frame_, screen, 0, 0, frame_w, frame_h, left_, top_, frame_w * scale_,
                         frame_h * scale_);
        }
    }
    system_flush_screen();
}

// Each frame row is widened once into the screen's first row of its
// block, which is then copied to the block's other rows. Under X11 the
// screen's rows are the X image itself, sent to the server once a frame;
// any other driver is written row by row through the library's bank calls.
// (Every row of a frame differs from the frame before while the background
// scrolls, so nothing is gained by looking for unchanged rows.)
void allegro_screen::show_one_pass(const picture& frame) {
    const bool direct = system_screen_is_direct();
    const uint8_t* const* rows = frame.source().line;
    const int bytes = bitmap_color_depth(screen) == 32 ? 4 : 2;
    const auto row_bytes = static_cast<size_t>(frame_w * scale_ * bytes);
    if (!direct) acquire_bitmap(screen);
    for (int y = 0; y < frame_h; ++y) {
        int top = top_ + y * scale_;
        uint8_t* first = direct ? screen->line[top] : reinterpret_cast<uint8_t*>(bmp_write_line(screen, top));
        first += left_ * bytes;
        if (bytes == 4) {
            widen_run(rows[y], frame_w, reinterpret_cast<uint32_t*>(first), scale_, pixels_);
        } else {
            widen_run(rows[y], frame_w, reinterpret_cast<uint16_t*>(first), scale_, pixels_);
        }
        for (int copy = 1; copy < scale_; ++copy) {
            uint8_t* row = direct ? screen->line[top + copy] : reinterpret_cast<uint8_t*>(bmp_write_line(screen, top + copy));
            std::memcpy(row + left_ * bytes, first, row_bytes);
        }
    }
    if (direct) {
        system_update_screen(left_, top_, frame_w * scale_, frame_h * scale_);
    } else {
        bmp_unwrite_line(screen);
        release_bitmap(screen);
    }
}

}  // namespace sf
