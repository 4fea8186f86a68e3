#include "platform/allegro_sound.h"

#include <alsa/asoundlib.h>

#include "platform/allegro_resources.h"

namespace sf {
namespace {

// ALSA reports a machine without a sound card on stderr, line after line;
// the game then simply plays on silently, so those lines are dropped.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void allegro_install_sound() {
    snd_lib_error_set_handler(ignore_alsa_error);
    ::install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    set_volume(255, 255);
}

tune* allegro_load_tune(const char* file) {
    // The tune comes rebuilt, its channels centred (platform/player_tune.h).
    MIDI* m = load_checked_midi(file);
    return m == nullptr ? nullptr : new tune{m, file};
}

sample* allegro_load_sample(const char* file) {
    SAMPLE* s = load_checked_sample(file);
    return s == nullptr ? nullptr : new sample{s, file};
}

void allegro_play_tune(tune* t) {
    if (t != nullptr) play_midi(t->data, TRUE);
}

// Every sound starts at the centre (pan 128), at the sample's own pitch, once.
void allegro_play_sample(sample* s, int volume) {
    if (s != nullptr) ::play_sample(s->data, volume, 128, 1000, 0);
}

void allegro_destroy_tune(tune* t) {
    if (t == nullptr) return;
    destroy_midi(t->data);
    delete t;
}

void allegro_destroy_sample(sample* s) {
    if (s == nullptr) return;
    ::destroy_sample(s->data);
    delete s;
}

}  // namespace sf
