#include "platform/allegro_sound.h"

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/allegro_resources.h"

namespace sf {
namespace {

// ALSA reports a machine without a sound card on stderr, line after line;
// the game then simply plays on silently, so those lines are dropped.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// Allegro's MIDI player starts every channel at a pan of its own, spread
// from 24 to 104 by channel number, so a tune that sets no pan sounds
// mostly on one side. A pan of 64 (the centre, as in General MIDI) for all
// sixteen channels at the very start of the first track starts every tune
// centred, at each repeat too; a pan set by the tune itself comes after it.
void start_channels_centred(MIDI* m) {
    for (auto& track : m->track) {
        if (track.data == nullptr) continue;
        std::vector<unsigned char> data;
        for (unsigned char channel = 0; channel < 16; ++channel)
            data.insert(data.end(), {0x00, static_cast<unsigned char>(0xB0 | channel), 10, 64});
        data.insert(data.end(), track.data, track.data + track.len);
        // The MIDI's own memory, released by destroy_midi with free().
        auto* copy = static_cast<unsigned char*>(std::malloc(data.size()));
        if (copy == nullptr) return;
        std::memcpy(copy, data.data(), data.size());
        std::free(track.data);
        track.data = copy;
        track.len = static_cast<int>(data.size());
        return;
    }
}

}  // namespace

void allegro_install_sound() {
    snd_lib_error_set_handler(ignore_alsa_error);
    ::install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr);
    set_volume(255, 255);
}

tune* allegro_load_tune(const char* file) {
    MIDI* m = load_checked_midi(file);
    if (m == nullptr) return nullptr;
    start_channels_centred(m);
    return new tune{m, file};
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
