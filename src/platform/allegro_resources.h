// The resource handles of both Allegro backends. Private to src/platform/.
#pragma once

#include <allegro.h>

#include <string>

#include "platform/resource_headers.h"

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

// The library's loaders, behind the header checks that keep damaged files
// away from them: a refused file loads as nothing, like a missing one.
inline BITMAP* load_checked_bitmap(const char* path, RGB* palette) {
    return bmp_header_acceptable(path) ? ::load_bitmap(path, palette) : nullptr;
}
inline SAMPLE* load_checked_sample(const char* path) {
    return wav_sizes_acceptable(path) ? ::load_sample(path) : nullptr;
}
inline MIDI* load_checked_midi(const char* path) { return midi_sizes_acceptable(path) ? ::load_midi(path) : nullptr; }

}  // namespace sf
