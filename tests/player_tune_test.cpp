// Tunes rebuilt for Allegro's MIDI player: what is refused, and what the
// player is handed for what is taken. The reproductions of the tunes that
// froze or crashed the real game are the first rows; fuzz.fuzz_tunes plays
// the rebuilt tunes in the library's own player.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/player_tune.h"

namespace sf {
namespace {

using bytes = std::vector<uint8_t>;

bytes big(uint32_t v, int n) {
    bytes out;
    for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}

// A Standard MIDI File of format 1 with these track bodies.
bytes smf(int division, const std::vector<bytes>& tracks, int format = 1) {
    bytes f = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    for (const bytes& part : {big(static_cast<uint32_t>(format), 2), big(static_cast<uint32_t>(tracks.size()), 2),
                              big(static_cast<uint32_t>(division), 2)})
        f.insert(f.end(), part.begin(), part.end());
    for (const bytes& t : tracks) {
        f.insert(f.end(), {'M', 'T', 'r', 'k'});
        const bytes length = big(static_cast<uint32_t>(t.size()), 4);
        f.insert(f.end(), length.begin(), length.end());
        f.insert(f.end(), t.begin(), t.end());
    }
    return f;
}

const bytes note = {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0};  // a beat of middle C
const bytes end = {0x00, 0xFF, 0x2F, 0x00};
bytes track(std::initializer_list<bytes> parts) {
    bytes out;
    for (const bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct refused_case {
    const char* name;
    bytes file;
    friend void PrintTo(const refused_case& c, std::ostream* os) { *os << c.name; }
};

class refused_tune : public ::testing::TestWithParam<refused_case> {};

TEST_P(refused_tune, is_not_played) {
    const bytes& f = GetParam().file;
    EXPECT_FALSE(rebuild_tune(f.data(), f.size()).has_value());
}

std::string raw(const char* s, size_t n) { return std::string(s, n); }
bytes of(const std::string& s) { return bytes(s.begin(), s.end()); }

INSTANTIATE_TEST_SUITE_P(
    tunes, refused_tune,
    ::testing::Values(
        // The three tunes that froze, stopped with SIGFPE and crashed the real game.
        refused_case{"only_end_of_track", of(raw("MThd\0\0\0\6\0\0\0\1\0\140MTrk\0\0\0\4\0\377\57\0", 22))},
        refused_case{"zero_ticks_per_beat",
                     of(raw("MThd\0\0\0\6\0\0\0\1\0\0MTrk\0\0\0\14\0\220\74\144\140\200\74\0\0\377\57\0", 30))},
        refused_case{"meta_length_past_its_track",
                     of(raw("MThd\0\0\0\6\0\0\0\1\0\140MTrk\0\0\0\13\0\377\1\377\377\377\177abc\0", 29))},
        refused_case{"every_track_ends_at_time_0", smf(96, {track({{0x00, 0x90, 60, 100}, end}), end})},
        refused_case{"smpte_division", smf(0xE728, {track({note, end})})},
        refused_case{"format_2", smf(96, {track({note, end})}, 2)},
        refused_case{"no_tracks", smf(96, {})},
        refused_case{"33_tracks", smf(96, std::vector<bytes>(33, track({note, end})))},
        refused_case{"header_length_8", [] {
                         bytes f = smf(96, {track({note, end})});
                         f[7] = 8;
                         return f;
                     }()},
        refused_case{"track_claiming_more_than_the_file", [] {
                         bytes f = smf(96, {track({note, end})});
                         f[21] = 0x40;
                         return f;
                     }()},
        refused_case{"no_end_of_track", smf(96, {note})},
        refused_case{"cut_inside_a_note", smf(96, {bytes{0x00, 0x90, 60}})},
        refused_case{"running_status_with_nothing_before", smf(96, {track({{0x00, 60, 100}, note, end})})},
        refused_case{"data_byte_of_128", smf(96, {track({{0x00, 0x90, 0x80, 100}, note, end})})},
        refused_case{"program_of_200", smf(96, {track({{0x00, 0xC0, 200}, note, end})})},
        refused_case{"system_message", smf(96, {track({{0x00, 0xF2, 1, 2}, note, end})})},
        refused_case{"tempo_of_2_bytes", smf(96, {track({{0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1}, note, end})})},
        refused_case{"sysex_past_its_track", smf(96, {track({note, {0x00, 0xF0, 0x7F, 1, 2}})})},
        refused_case{"time_offset_of_5_bytes", smf(96, {track({note, {0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0}})})},
        refused_case{"riff_wrapped", of(raw("RIFF\0\0\0\0RMIDdata", 16))}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// What the player gets: every event with its status, the skipped events'
// time added to the next, one End-of-Track as the last three bytes.
struct rebuilt_case {
    const char* name;
    bytes second_track;  // the first track holds a plain note
    bytes played;        // what the second track becomes
    friend void PrintTo(const rebuilt_case& c, std::ostream* os) { *os << c.name; }
};

class rebuilt_tune : public ::testing::TestWithParam<rebuilt_case> {};

const bytes opening = {0x00, 0xFF, 0x01, 0x00};  // each track but the first starts with an event at time 0

TEST_P(rebuilt_tune, is_what_the_player_gets) {
    const bytes f = smf(96, {track({note, end}), GetParam().second_track});
    const auto t = rebuild_tune(f.data(), f.size());
    ASSERT_TRUE(t.has_value());
    ASSERT_EQ(t->tracks.size(), 2u);
    EXPECT_EQ(t->divisions, 96);
    EXPECT_EQ(t->tracks[1], track({opening, GetParam().played}));
}

INSTANTIATE_TEST_SUITE_P(
    tunes, rebuilt_tune,
    ::testing::Values(
        rebuilt_case{"a_plain_note", track({note, end}), track({note, end})},
        rebuilt_case{"running_status_written_out", {0x00, 0x90, 60, 100, 0x60, 60, 0, 0x00, 0xFF, 0x2F, 0x00},
                     {0x00, 0x90, 60, 100, 0x60, 0x90, 60, 0, 0x00, 0xFF, 0x2F, 0x00}},
        rebuilt_case{"text_and_sysex_left_out_their_time_kept",
                     {0x10, 0xFF, 0x03, 0x02, 'h', 'i', 0x20, 0xF0, 0x02, 0x7E, 0xF7, 0x30, 0xC0, 5, 0x00, 0xFF,
                      0x2F, 0x00},
                     {0x60, 0xC0, 5, 0x00, 0xFF, 0x2F, 0x00}},
        rebuilt_case{"a_first_offset_of_200_ticks_comes_after_the_opening_event",
                     {0x81, 0x48, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00},
                     {0x81, 0x48, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00}},
        rebuilt_case{"tempo_kept", {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x60, 0xB0, 7, 100, 0x00, 0xFF, 0x2F, 0x00},
                     {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x60, 0xB0, 7, 100, 0x00, 0xFF, 0x2F, 0x00}},
        rebuilt_case{"what_follows_the_end_left_out", track({note, {0x10, 0xFF, 0x2F, 0x00, 0x90, 0x90}}),
                     track({note, {0x10, 0xFF, 0x2F, 0x00}})},
        // A track of no time beside one that lasts is no problem: the tune lasts.
        rebuilt_case{"a_track_of_no_time", end, end}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(rebuilt_tune, the_first_track_opens_with_every_channel_centred) {
    const bytes f = smf(480, {track({note, end})});
    const auto t = rebuild_tune(f.data(), f.size());
    ASSERT_TRUE(t.has_value());
    bytes centred;
    for (uint8_t channel = 0; channel < 16; ++channel)
        centred.insert(centred.end(), {0x00, static_cast<uint8_t>(0xB0 | channel), 10, 64});
    EXPECT_EQ(t->tracks[0], track({centred, note, end}));
}

}  // namespace
}  // namespace sf
