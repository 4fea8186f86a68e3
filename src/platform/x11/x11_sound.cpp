// Under X11 the sound goes through ALSA, and the tunes to the first MIDI
// device the library finds: a raw MIDI port where there is one, else its
// own synth with the instruments of default.cfg beside the program.
#include <allegro.h>
#include <alsa/asoundlib.h>

#include "platform/desktop/system.h"

namespace sf {
namespace {

// ALSA reports a machine without a sound card on stderr, line after line;
// the game then simply plays on silently, so those lines are dropped.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

int system_prepare_sound() {
    snd_lib_error_set_handler(ignore_alsa_error);
    return MIDI_AUTODETECT;
}

}  // namespace sf
