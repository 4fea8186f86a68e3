// What the platforms without Allegro's display tell about the game's
// sounds, tunes and sprites (the replay's trace and the tests listen), and
// the colours of their screen palette.
#pragma once

#include "platform/palette_channel.h"

#include <cstdint>
#include <string>

namespace sf {

// A colour of the screen palette, channels 0..255.
struct rgb { uint8_t r, g, b; };

// Hears what the game plays and draws, by file name ("blast0.wav", "tile03.bmp").
class headless_listener {
public:
    virtual ~headless_listener() = default;
    virtual void tune_started(const std::string& file) { (void)file; }
    virtual void sample_started(const std::string& file, int volume) { (void)file; (void)volume; }
    virtual void sprite_drawn(const std::string& file, int x, int y) { (void)file; (void)x; (void)y; }
};

}  // namespace sf
