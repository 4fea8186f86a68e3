// The library's own loaders, behind the game's checks of the bytes, as the
// game used them before it read its pictures and samples itself: what the
// tests hold the game's own decoders to. Each reads the file once, only a
// regular file of a size such a file can have (files/regular_file.h);
// checks the bytes read (files/resource_headers.h) and hands those same
// bytes to the library's loader, or for a tune builds the library's MIDI
// from the tune rebuilt (files/player_tune.h). A file refused anywhere on
// the way loads as nothing, like a missing one. A picture loads only as an
// 8-bit bitmap. The library is started without a display on first use.
#pragma once

#include <allegro.h>

#include <string>

namespace sf {

void start_library_without_display();

BITMAP* load_checked_bitmap(const char* path, RGB* palette);
SAMPLE* load_checked_sample(const char* path);
MIDI* load_checked_midi(const char* path);

}  // namespace sf
