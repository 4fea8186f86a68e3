// What the desktop game needs from the system under the library, beside the
// library itself: one implementation per system, swapped whole at build
// time (platform/x11 for Linux and the other X11 systems).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace sf {

// Before the library opens the display: signals that end the game through
// its normal shutdown, and the handling of a display that goes away. False
// when there is no display that answers.
bool system_prepare_display();

// Starts the library (allegro_init) with the window named and classed
// `name` and carrying the game's icon; false when it cannot start. Quiet:
// the library's input thread is made to wake as little as the system lets
// it (only the benchmark asks for the library's own ways, to compare).
bool system_start_library(const char* name, bool quiet);

// A signal asked the game to end (SIGINT, SIGTERM, SIGHUP).
bool system_quit_signalled();

// The library's screen is the system's own picture, written in place and
// then sent whole or in part: true when the screen was opened by the
// system's display driver and update() must follow a write.
bool system_screen_is_direct();
void system_update_screen(int x, int y, int w, int h);

// A faster way to the screen than the library's, where the system has one:
// the frame sent as what it changed (see platform/x11/allegro_changes_screen.h).
class system_screen {
public:
    virtual ~system_screen() = default;
    // On the screen just opened at the desktop's depth, the picture's top
    // left corner at (left, top): true when frames can go this way.
    virtual bool open(int left, int top, int scale) = 0;
    // Before the library sets a mode again, and at the end.
    virtual void close() = 0;
    // The palette changed: the next frame goes whole, the border in this pixel.
    virtual void set_border(uint32_t pixel) = 0;
    // rows: the frame's 200 rows of palette indices; pixels: the palette as
    // pixels of the screen's depth.
    virtual void show(const uint8_t* const* rows, const std::array<uint32_t, 256>& pixels) = 0;

    // How the frames went, for the benchmark.
    struct counts {
        long whole = 0;    // frames sent whole
        long changes = 0;  // frames sent as their changes
        long pixels = 0;   // frame pixels sent in those
    };
    virtual counts sent() const = 0;
};

// The system's faster screen; null where there is none.
std::unique_ptr<system_screen> make_system_screen();

}  // namespace sf
