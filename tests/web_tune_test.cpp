// The browser's tunes: how long a MIDI file plays before the synth starts
// it again (through tempo changes, to the end of its longest track), and
// the rendering folded into exactly that loop with what rings on laid over
// the start.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "web/midi_length.h"
#include "web/tune_loop.h"

namespace sf {
namespace {

// A Standard MIDI File of the given tracks (their event bytes, without the
// end of track, which is added after end_delta ticks) at 480 ticks a quarter note.
std::vector<uint8_t> smf(const std::vector<std::vector<uint8_t>>& tracks, uint8_t end_delta) {
    std::vector<uint8_t> d = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, static_cast<uint8_t>(tracks.size()), 0x01, 0xE0};
    for (std::vector<uint8_t> t : tracks) {
        t.insert(t.end(), {end_delta, 0xFF, 0x2F, 0x00});
        d.insert(d.end(), {'M', 'T', 'r', 'k', 0, 0, static_cast<uint8_t>(t.size() >> 8), static_cast<uint8_t>(t.size())});
        d.insert(d.end(), t.begin(), t.end());
    }
    return d;
}

TEST(midi_length, follows_the_tempo_changes_to_the_end_of_the_longest_track) {
    // Track 1: a quarter note at the start, then a tempo of 0.25 s a quarter
    // after one quarter (480 ticks = 0x83 0x60). Track 2: a note held for two
    // quarters (960 ticks = 0x87 0x40), ending a quarter later.
    const std::vector<uint8_t> tempo_track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,   // 0.5 s a quarter
                                              0x83, 0x60, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90};  // 0.25 s
    const std::vector<uint8_t> note_track = {0x00, 0x90, 60, 100, 0x87, 0x40, 0x80, 60, 0};
    std::string error;
    double seconds = 0;
    // The tempo track ends at tick 480 + 96; the note track at 960 + 96 (running status after the note off).
    ASSERT_TRUE(web::midi_seconds(smf({tempo_track, note_track}, 96), seconds, error)) << error;
    // 480 ticks at 0.5 s, then 576 at 0.25 s a quarter.
    EXPECT_NEAR(seconds, 0.5 + 576.0 / 480 * 0.25, 1e-9);
}

TEST(midi_length, refuses_what_is_no_standard_midi_file_with_ticks) {
    std::string error;
    double seconds = 0;
    EXPECT_FALSE(web::midi_seconds({'R', 'I', 'F', 'F'}, seconds, error));
    EXPECT_EQ(error, "not a Standard MIDI File");
    std::vector<uint8_t> smpte = smf({{}}, 0);
    smpte[12] = 0xE7;  // 25 frames a second: a time code, not ticks
    EXPECT_FALSE(web::midi_seconds(smpte, seconds, error));
}

TEST(tune_loop, what_rings_on_past_the_end_is_laid_over_the_start) {
    // Two channels, five frames, folded into a loop of two: frames 2 and 3
    // over 0 and 1, frame 4 over 0 again.
    const std::vector<float> rendered = {1, 10, 2, 20, 3, 30, 4, 40, 5, 50};
    EXPECT_EQ(web::fold_into_loop(rendered, 2, 2), (std::vector<float>{9, 90, 6, 60}));
    // A rendering shorter than the loop is padded with silence.
    EXPECT_EQ(web::fold_into_loop({1, 2}, 1, 4), (std::vector<float>{1, 2, 0, 0}));
}

}  // namespace
}  // namespace sf
