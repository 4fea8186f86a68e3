// A rebuilt tune as the library's MIDI, for its player.
#pragma once

#include <allegro.h>

#include "formats/player_tune.h"

namespace sf {

// The tune's tracks copied into memory the library's destroy_midi releases
// with free(); nullptr when memory runs out.
MIDI* library_midi(const player_tune& t);

}  // namespace sf
