// What only a machine can do for the game: open the display and the sound,
// give the bytes of the game's files, set the palette, play the samples and
// tunes a frame lists, keep the 70 Hz pace and show a finished frame. The
// game makes its own frames (keys in; one picture and a list of what it
// played out) and hands them over; a new machine is a new implementation of
// this, and the game does not learn of it. Three exist: the desktop
// (Allegro), the browser, and one that shows nothing (platform/null).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game_files.h"
#include "game/palette.h"
#include "game/pixel_copy.h"

namespace sf {

struct decoded_sample;
struct player_tune;

class platform {
public:
    virtual ~platform() = default;

    // Start-up, in the game's order.
    virtual bool open_display() = 0;  // the library and the keyboard; false: no display
    // The bytes of one of the game's files, if it is a regular file of at
    // most max_bytes that can be read.
    virtual std::optional<std::vector<uint8_t>> read_file(const std::string& name, size_t max_bytes) = 0;
    // The 320x200 picture on the screen; false when no screen can be had,
    // with refusal saying why when the platform knows better than "cannot".
    virtual bool set_graphics_mode(std::string& refusal) = 0;
    virtual void set_palette(const colour_palette& p) = 0;
    virtual void start_timer() = 0;
    virtual void start_sound() = 0;  // digital and MIDI, both at full volume
    // A tune and a sample the game read, kept to be played by number.
    virtual void add_tune(tune t, const player_tune& rebuilt) = 0;
    virtual void add_sample(sample s, const decoded_sample& decoded) = 0;

    // Each frame: what it listed, then the wait for the pace, then the picture.
    virtual void play_tune(tune t) = 0;            // repeats until another starts
    virtual void play_sample(sample s, int volume) = 0;  // once, at its own pitch
    virtual void wait_frame() = 0;                 // until the next 70 Hz tick
    virtual void show_frame(const picture& frame) = 0;
    // The window was closed, or the program told to end: the game then ends
    // as by Escape.
    virtual bool window_closed() { return false; }
    // The player asked to pause, or to go on (P on the desktop), since the
    // last question; a platform without a pause of its own never does.
    virtual bool pause_pressed() { return false; }
    // The tune and the sounds stop where they are, or go on from there.
    virtual void pause_sound(bool /*paused*/) {}
    // What the window's title adds to the game's name ("invulnerable"),
    // from now on and when the window opens; empty: the name alone. A
    // platform without a title of its own ignores it.
    virtual void name_window(const std::string& /*note*/) {}
};

}  // namespace sf
