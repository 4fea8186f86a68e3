/*
 * Walks the chunks of a MIDI file held in memory and, in each track, steps event by event to the
 * end-of-track mark, whose delay it cuts to a single zero byte. The bytes are edited in place, so
 * a failure at a later track leaves earlier ones already trimmed.
 */
#include "midi_trim.h"

#include "formats/midi_number.h"

namespace sf::content {
namespace {

uint32_t be32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
}

void put_be32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

bool trim_midi_ends(std::vector<uint8_t>& d, std::string& error) {
    if (d.size() < 14 || be32(d, 0) != 0x4D546864) {
        error = "not a Standard MIDI File";
        return false;
    }
    // The header's own length is used, so one longer than six bytes is still skipped whole.
    size_t at = 8 + be32(d, 4);
    while (at + 8 <= d.size()) {
        size_t start = at + 8, end = start + be32(d, at + 4);
        if (end > d.size()) {
            error = "a track runs past the end of the file";
            return false;
        }
        if (be32(d, at) == 0x4D54726B) {
            size_t p = start;
            uint8_t status = 0;
            while (p < end) {
                size_t delta_at = p;
                uint32_t delta = 0, len = 0;
                if (!read_midi_number(d.data(), p, end, delta) || p >= end) break;
                size_t delta_bytes = p - delta_at;
                // A byte below 0x80 here is already data: the event reuses the last status
                // (running status).
                if (d[p] & 0x80) status = d[p++];
                if (status == 0xFF) {
                    if (p >= end) break;
                    uint8_t type = d[p++];
                    if (!read_midi_number(d.data(), p, end, len)) break;
                    if (type == 0x2F) {
                        // End of track: no delay before it.
                        size_t extra = delta_bytes - 1;
                        // A delay of 200 is stored as 81 48: the second byte goes, the first
                        // becomes 0, and a track length of 100 becomes 99.
                        d.erase(d.begin() + static_cast<long>(delta_at + 1),
                                d.begin() + static_cast<long>(delta_at + 1 + extra));
                        d[delta_at] = 0;
                        // Keeps end on the next chunk, which the erase has moved down.
                        end -= extra;
                        put_be32(d, at + 4, static_cast<uint32_t>(end - start));
                        break;
                    }
                    p += len;
                } else if (status == 0xF0 || status == 0xF7) {
                    if (!read_midi_number(d.data(), p, end, len)) break;
                    p += len;
                } else {
                    uint8_t kind = status >> 4;
                    // Program change and channel pressure carry one data byte, other channel
                    // messages two.
                    p += kind == 0xC || kind == 0xD ? 1 : 2;
                }
            }
        }
        at = end;
    }
    return true;
}

}  // namespace sf::content
