/*
 * Keeps one MIDI tune and one sample per number in two arrays of library objects that it owns,
 * fills them from decoded data and plays them by that number. An empty slot is null and playing it
 * does nothing, so running out of memory costs only that sound. Pausing leaves in stopped_voices_
 * the list that resuming works through.
 */
#include "platform/desktop/allegro_sound.h"

#include <allegro.h>

#include <cstdlib>
#include <cstring>

#include "formats/player_tune.h"
#include "formats/wav_file.h"
#include "platform/desktop/library_midi.h"
#include "platform/desktop/system.h"

namespace sf {

allegro_sound::~allegro_sound() {
    for (MIDI*& m : tunes_)
        if (m != nullptr) destroy_midi(m);
    for (SAMPLE*& s : samples_)
        if (s != nullptr) ::destroy_sample(s);
}

void allegro_sound::install() {
    const int midi = system_prepare_sound();
    ::install_sound(DIGI_AUTODETECT, midi, nullptr);
    set_volume(255, 255);
}

void allegro_sound::add_tune(tune t, const player_tune& rebuilt) {
    MIDI*& m = tunes_[static_cast<size_t>(t)];
    // The library stops a tune that is still playing when it is destroyed, so a slot may be
    // refilled during play.
    if (m != nullptr) destroy_midi(m);
    m = library_midi(rebuilt);
}

void allegro_sound::add_sample(sample s, const decoded_sample& decoded) {
    SAMPLE*& spl = samples_[static_cast<size_t>(s)];
    if (spl != nullptr) ::destroy_sample(spl);
    // The buffer is sized from frames and channels but filled by the length of the decoded data,
    // so the two must agree.
    spl = create_sample(decoded.bits, decoded.channels == 2, decoded.frequency, static_cast<int>(decoded.frames));
    if (spl == nullptr) return;
    // The library keeps both as the decoder gives them: unsigned, 128 or 32768 the middle.
    if (decoded.bits == 8) std::memcpy(spl->data, decoded.data_8.data(), decoded.data_8.size());
    else std::memcpy(spl->data, decoded.data_16.data(), decoded.data_16.size() * sizeof(uint16_t));
}

void allegro_sound::play_tune(tune t) {
    MIDI* m = tunes_[static_cast<size_t>(t)];
    if (m != nullptr) play_midi(m, TRUE);
}

void allegro_sound::pause(bool paused) {
    if (paused) {
        midi_pause();
        stopped_voices_.clear();
        // A voice whose sample has ended reports position -1 and is left out, so resuming starts
        // only voices cut off here.
        const int voices = digi_driver != nullptr ? digi_driver->voices : 0;
        for (int v = 0; v < voices; ++v)
            if (voice_check(v) != nullptr && voice_get_position(v) >= 0) {
                voice_stop(v);
                stopped_voices_.push_back(v);
            }
        return;
    }
    for (int v : stopped_voices_) voice_start(v);
    stopped_voices_.clear();
    midi_resume();
}

// Every sound starts at the centre (pan 128), at the sample's own pitch, once.
void allegro_sound::play_sample(sample s, int volume) {
    SAMPLE* spl = samples_[static_cast<size_t>(s)];
    if (spl != nullptr) ::play_sample(spl, volume, 128, 1000, 0);
}

}  // namespace sf
