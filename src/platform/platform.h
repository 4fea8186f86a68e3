// The game's view of the machine: pictures, sounds, keys and the display.
// Nothing outside src/platform/ includes <allegro.h>; the game talks only to this.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace sf {

struct image;   // a loaded bitmap, owned by the platform
struct sample;  // a loaded digital sound
struct tune;    // a loaded MIDI tune

enum class key { left, right, up, down, space, esc };
constexpr key all_keys[] = {key::left, key::right, key::up, key::down, key::space, key::esc};

// A set of held keys, one bit per key (bit number = the key's value).
using key_set = uint8_t;

constexpr key_set key_bit(key k) { return static_cast<key_set>(1u << static_cast<unsigned>(k)); }
constexpr bool holds(key_set s, key k) { return (s & key_bit(k)) != 0; }

// Which palette receives the palette stored in an image file. Only the
// ship images write the game palette; every other load goes to a scratch one.
enum class palette_slot { game, scratch };

class platform {
public:
    virtual ~platform() = default;

    // Start-up steps, called by the game in its own fixed order.
    virtual bool init() = 0;                    // library and keyboard; false: no display
    virtual bool create_buffer() = 0;           // the 320x200 frame bitmap
    virtual image* load_image(const char* file, palette_slot slot) = 0;  // nullptr if missing
    virtual bool set_graphics_mode() = 0;       // 320x200, 8 bits per pixel
    // Why set_graphics_mode failed, when the platform knows better than
    // "cannot set the mode" (a scale the desktop cannot hold); else empty.
    virtual std::string graphics_mode_refusal() const { return {}; }
    virtual void set_palette() = 0;             // the game palette onto the screen
    virtual void install_timer() = 0;
    virtual void install_sound() = 0;           // digital and MIDI, both at full volume
    virtual tune* load_tune(const char* file) = 0;      // nullptr if it cannot be loaded
    virtual sample* load_sample(const char* file) = 0;  // nullptr if it cannot be loaded
    virtual std::FILE* open_data(const char* file) = 0; // binary read; nullptr if missing

    // Shutdown: each releases one resource (null is ignored).
    virtual void destroy_image(image*) = 0;
    virtual void destroy_tune(tune*) = 0;
    virtual void destroy_sample(sample*) = 0;
    virtual void destroy_buffer() = 0;

    // One frame.
    virtual void clear_frame() = 0;
    virtual void blit_tile(image*, int x, int y) = 0;                   // plain 16x16 copy
    virtual void draw_sprite(image*, int x, int y, int w, int h) = 0;   // colour 0 transparent
    virtual void play_sample(sample*, int volume) = 0;                  // once, own pitch
    virtual void play_tune(tune*) = 0;                                  // repeats until replaced
    virtual bool key_held(key) = 0;
    virtual bool close_requested() { return false; }
    // False for a platform that draws nothing, where a phase may skip its drawing.
    virtual bool shows_frames() const { return true; }
    virtual void wait_retrace() = 0;
    virtual void show_frame() = 0;
};

}  // namespace sf
