/*
 * Works out how long a Standard MIDI File plays. It walks the track chunks once, gathering the
 * tempo changes of all of them into one map by tick and the tick at which the longest track ends,
 * then adds up the time between the changes. The sum has to wait for the walk, as a later track
 * can still add an earlier tempo.
 */
#include "midi_length.h"

#include "formats/midi_number.h"

#include <algorithm>
#include <map>

namespace sf::web {
namespace {

// Reads a big-endian number of up to four bytes; the caller makes sure they lie inside d.
uint32_t be(const std::vector<uint8_t>& d, size_t at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v = v << 8 | d[at + i];
    return v;
}

}  // namespace

bool midi_seconds(const std::vector<uint8_t>& d, double& seconds, std::string& error) {
    if (d.size() < 14 || be(d, 0, 4) != 0x4D546864) {
        error = "not a Standard MIDI File";
        return false;
    }
    const uint32_t division = be(d, 12, 2);
    if (division == 0 || (division & 0x8000) != 0) {
        error = "the time division is not in ticks per quarter note";
        return false;
    }
    std::map<uint64_t, uint32_t> tempo;  // tick -> microseconds per quarter note
    uint64_t last_tick = 0;
    size_t at = 8 + be(d, 4, 4);
    while (at + 8 <= d.size()) {
        // A track that claims more bytes than the file has is read up to the file's end.
        const size_t start = at + 8, end = std::min(d.size(), start + be(d, at + 4, 4));
        if (be(d, at, 4) == 0x4D54726B) {
            uint64_t tick = 0;
            uint8_t status = 0;
            size_t p = start;
            while (p < end) {
                uint32_t delta = 0, len = 0;
                // A broken event ends its track without an error, and the ticks counted so far
                // still stand.
                if (!read_midi_number(d.data(), p, end, delta) || p >= end) break;
                tick += delta;
                // A byte without the top bit is already data, and the event reuses the status
                // before it.
                if (d[p] & 0x80) status = d[p++];
                if (status == 0xFF) {
                    if (p >= end) break;
                    const uint8_t type = d[p++];
                    if (!read_midi_number(d.data(), p, end, len) || p + len > end) break;
                    if (type == 0x51 && len == 3) tempo[tick] = be(d, p, 3);
                    p += len;
                    if (type == 0x2F) break;
                } else if (status == 0xF0 || status == 0xF7) {
                    if (!read_midi_number(d.data(), p, end, len)) break;
                    p += len;
                } else {
                    const uint8_t kind = status >> 4;
                    p += kind == 0xC || kind == 0xD ? 1 : 2;
                }
            }
            last_tick = std::max(last_tick, tick);
        }
        at = start + be(d, at + 4, 4);
    }
    // Half a second per quarter note until the first tempo change.
    seconds = 0;
    uint64_t from = 0;
    uint32_t rate = 500000;
    for (const auto& [tick, us] : tempo) {
        // A change at or past the end affects nothing heard.
        if (tick >= last_tick) break;
        // With 480 ticks a quarter, 960 ticks at 500000 last 1 s, and 960 more at 250000 add 0.5
        // s.
        seconds += static_cast<double>(tick - from) * rate / 1e6 / division;
        from = tick;
        rate = us;
    }
    seconds += static_cast<double>(last_tick - from) * rate / 1e6 / division;
    return true;
}

}  // namespace sf::web
