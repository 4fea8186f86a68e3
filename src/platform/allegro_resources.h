// The resource handles of both Allegro backends, and the loaders both use.
// Private to src/platform/.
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

// Each reads the file once, and only a regular file of a size such a file
// can have (platform/regular_file.h); checks the bytes read
// (platform/resource_headers.h) and hands those same bytes to the library's
// loader, or for a tune builds the library's MIDI from the tune rebuilt
// (platform/player_tune.h). A file refused anywhere on the way loads as
// nothing, like a missing one. A picture loads only as an 8-bit bitmap.
BITMAP* load_checked_bitmap(const char* path, RGB* palette);
SAMPLE* load_checked_sample(const char* path);
MIDI* load_checked_midi(const char* path);

}  // namespace sf
