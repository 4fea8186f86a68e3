/*
 * Builds the library's MIDI from a rebuilt tune, giving each track its own copy, so the tune need
 * not outlive the result.
 */
#include "platform/desktop/library_midi.h"

#include <cstdlib>
#include <cstring>

namespace sf {

MIDI* library_midi(const player_tune& t) {
    // Zeroed memory leaves the unfilled tracks null, so destroy_midi can release a half-built tune
    // below.
    auto* m = static_cast<MIDI*>(std::calloc(1, sizeof(MIDI)));
    if (m == nullptr) return nullptr;
    m->divisions = t.divisions;
    for (size_t i = 0; i < t.tracks.size(); ++i) {
        const std::vector<uint8_t>& track = t.tracks[i];
        auto* data = static_cast<unsigned char*>(std::malloc(track.size()));
        if (data == nullptr) {
            destroy_midi(m);
            return nullptr;
        }
        std::memcpy(data, track.data(), track.size());
        m->track[i].data = data;
        m->track[i].len = static_cast<int>(track.size());
    }
    return m;
}

}  // namespace sf
