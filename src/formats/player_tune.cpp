/*
 * Checks a MIDI file's header, walks its track chunks in order and writes each track anew into its
 * own byte vector. rebuild_tune finds the chunks; rebuild_track reads one through a track_reader,
 * which stops at the chunk's end, and appends the events it keeps. Time offsets of dropped events
 * are carried forward, so kept events stay at their original ticks. Damage in one track discards
 * the whole tune.
 */
#include "formats/player_tune.h"

#include <algorithm>
#include <cstring>

#include "formats/midi_number.h"

namespace sf {
namespace {

constexpr uint32_t max_delta = 0x0FFFFFFF;  // what four bytes of a time offset hold

// A cursor over borrowed bytes, which must outlive it. Reads that would pass the end return false.
class track_reader {
public:
    track_reader(const uint8_t* at, size_t size) : at_(at), end_(at + size) {}
    bool done() const { return at_ == end_; }
    bool byte(uint8_t& b) {
        if (at_ == end_) return false;
        b = *at_++;
        return true;
    }
    bool number(uint32_t& value) {
        size_t used = 0;
        const bool ok = read_midi_number(at_, used, static_cast<size_t>(end_ - at_), value);
        at_ += used;
        return ok;
    }
    bool skip(uint32_t n) {
        // Compared with the bytes left rather than by advancing first, so a huge length cannot
        // carry the pointer past the end.
        if (n > static_cast<size_t>(end_ - at_)) return false;
        at_ += n;
        return true;
    }
    const uint8_t* here() const { return at_; }

private:
    const uint8_t* at_;
    const uint8_t* end_;
};

// The groups of seven bits come out lowest first and are written in reverse: 200 splits into 0x48
// and 0x01 and is written 0x81 0x48. The array holds four groups, so v must not exceed max_delta.
void put_number(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t bytes[4];
    int n = 0;
    do {
        bytes[n++] = static_cast<uint8_t>(v & 0x7F);
        v >>= 7;
    } while (v != 0);
    while (n-- > 0) out.push_back(static_cast<uint8_t>(bytes[n] | (n > 0 ? 0x80 : 0)));
}

// Program change (0xC) and channel pressure (0xD) carry one data byte. Meaningful only for channel
// statuses, 0x80 to 0xEF.
int data_bytes(uint8_t status) { return (status >> 4) == 0xC || (status >> 4) == 0xD ? 1 : 2; }

// One track, from its first time offset to its End-of-Track; false when it
// is damaged. ticks: when its End-of-Track comes.
bool rebuild_track(const uint8_t* data, size_t size, bool first, std::vector<uint8_t>& out, uint64_t& ticks) {
    track_reader in(data, size);
    if (first) {
        for (uint8_t channel = 0; channel < 16; ++channel)
            out.insert(out.end(), {0x00, static_cast<uint8_t>(0xB0 | channel), 10, 64});
    } else {
        out.insert(out.end(), {0x00, 0xFF, 0x01, 0x00});  // an empty text event at time 0
    }
    uint8_t running = 0;
    uint64_t pending = 0;  // ticks since the last event kept
    ticks = 0;
    for (;;) {
        uint32_t delta = 0;
        uint8_t status = 0;
        if (!in.number(delta) || !in.byte(status)) return false;
        pending += delta;
        ticks += delta;
        // The sum is tested as well as each offset's own length, because dropped events can add up
        // to more than put_number can write. With a sysex at offset 10 and a note 5 later, the
        // note is written with 15.
        if (pending > max_delta) return false;
        uint8_t event[3] = {status, 0, 0};
        int length = 0;
        if (status < 0x80) {  // a data byte: the running status again
            // Zero can stand for no status yet, as real ones are 0x80 or more.
            if (running == 0) return false;
            event[0] = running;
            event[1] = status;
            length = 1 + data_bytes(running);
            // The byte read as status was already the first data byte, so only a second may be
            // left to read.
            if (length == 3 && (!in.byte(event[2]) || event[2] >= 0x80)) return false;
        } else if (status < 0xF0) {
            running = status;
            length = 1 + data_bytes(status);
            for (int i = 1; i < length; ++i)
                if (!in.byte(event[i]) || event[i] >= 0x80) return false;
        } else if (status == 0xF0 || status == 0xF7) {  // sysex: skipped, as the player does
            uint32_t n = 0;
            if (!in.number(n) || !in.skip(n)) return false;
            continue;
        } else if (status == 0xFF) {
            uint8_t type = 0;
            uint32_t n = 0;
            if (!in.byte(type) || !in.number(n)) return false;
            const uint8_t* meta = in.here();
            // Skipping first proves that the n bytes are there, before a tempo change reads them
            // through meta.
            if (!in.skip(n)) return false;
            // Anything after End-of-Track in the chunk is ignored. The offset before it stays in
            // pending and is written below, keeping the track's length.
            if (type == 0x2F) break;
            if (type != 0x51) continue;
            if (n != 3) return false;
            put_number(out, static_cast<uint32_t>(pending));
            pending = 0;
            out.insert(out.end(), {0xFF, 0x51, 0x03, meta[0], meta[1], meta[2]});
            continue;
        } else {
            return false;  // system messages have no place in a file
        }
        put_number(out, static_cast<uint32_t>(pending));
        pending = 0;
        out.insert(out.end(), event, event + length);
    }
    put_number(out, static_cast<uint32_t>(pending));
    out.insert(out.end(), {0xFF, 0x2F, 0x00});
    return true;
}

// The cast keeps a top byte of 128 or more from overflowing a signed int.
uint32_t big_32(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

}  // namespace

std::optional<player_tune> rebuild_tune(const uint8_t* file, size_t size) {
    if (size < 14 || std::memcmp(file, "MThd", 4) != 0 || big_32(file + 4) != 6) return std::nullopt;
    const int format = file[8] << 8 | file[9];
    const int tracks = file[10] << 8 | file[11];
    const int divisions = file[12] << 8 | file[13];
    if (format > 1 || tracks < 1 || tracks > max_tune_tracks || divisions < 1 || divisions > 0x7FFF)
        return std::nullopt;
    player_tune tune;
    tune.divisions = divisions;
    uint64_t longest = 0;
    size_t at = 14;
    for (int t = 0; t < tracks; ++t) {
        // at never exceeds size, so the subtraction cannot wrap, and having 8 bytes here makes the
        // one for length sound too.
        if (size - at < 8 || std::memcmp(file + at, "MTrk", 4) != 0) return std::nullopt;
        const uint32_t length = big_32(file + at + 4);
        if (length > size - at - 8) return std::nullopt;
        std::vector<uint8_t> out;
        uint64_t ticks = 0;
        if (!rebuild_track(file + at + 8, length, t == 0, out, ticks)) return std::nullopt;
        longest = std::max(longest, ticks);
        tune.tracks.push_back(std::move(out));
        // Moves by the chunk's stated length, wherever its End-of-Track was found.
        at += 8 + size_t{length};
    }
    if (longest == 0) return std::nullopt;
    return tune;
}

}  // namespace sf
