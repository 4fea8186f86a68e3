// The resource handles of both Allegro backends. Private to src/platform/.
#pragma once

#include <allegro.h>

#include <string>

namespace sf {

struct image {
    BITMAP* bitmap;
    std::string file;  // as the game names it, for the replay's trace
};

struct sample {
    SAMPLE* data;
    std::string file;
};

struct tune {
    MIDI* data;
    std::string file;
};

}  // namespace sf
