// What the desktop game needs from the system under the library, beside the
// library itself: one implementation per system, swapped whole at build
// time (platform/x11 for Linux and the other X11 systems, platform/windows
// for Windows).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// A screen mode was just set (the library then goes back to its own ways
// when the window loses the focus).
void system_mode_set();

// A signal asked the game to end (SIGINT, SIGTERM, SIGHUP; on Windows
// Ctrl+C, Ctrl+Break or the console closed).
bool system_quit_signalled();

// Where the player's settings file is looked for; empty when the system
// names no folder for it.
std::string system_settings_file_path();

// The player's own settings files of the library, which its port to this
// system reads at allegro_init (~/allegro.cfg and ~/.allegrorc under X11).
std::vector<std::string> system_library_settings_files();
// While hidden, the library reads none of those (see
// platform/desktop/allegro_settings.h); set just before allegro_init and
// undone after it.
void system_hide_library_settings(bool hidden);

// Just before the library's sound starts: what the system would print of a
// machine without sound is kept quiet, and the library's MIDI synth is
// shown its instruments. The MIDI driver to ask for.
int system_prepare_sound();

// The library's screen is the system's own picture, written in place and
// then sent whole or in part: true when the screen was opened by the
// system's display driver and update() must follow a write.
bool system_screen_is_direct();
void system_update_screen(int x, int y, int w, int h);
// At the end of a frame drawn by the library: what it has sent goes to
// the system's display now, not when the library's own thread next does.
void system_flush_screen();

// A faster way to the screen than the library's, where the system has one:
// the frame sent as what it changed (see platform/x11/allegro_changes_screen.h).
class system_screen {
public:
    virtual ~system_screen() = default;
    // On the screen just opened at the desktop's depth, the picture's top
    // left corner at (left, top): true when frames can go this way. ring:
    // the system's cheapest way (under X11 the picture kept as a ring of
    // rows), else the way kept to measure beside it.
    virtual bool open(int left, int top, int scale, bool ring) = 0;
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
