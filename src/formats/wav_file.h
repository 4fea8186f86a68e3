// The game's samples: WAV files of PCM sound, read as Allegro 4.4's
// load_wav has always read them for the game, so that every file gives the
// sound it gave before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sf {

struct decoded_sample {
    int bits = 8;       // 8 or 16
    int channels = 1;   // 1 or 2, interleaved
    int frequency = 0;  // frames a second, as the file says, not checked (it may be 0 or negative)
    size_t frames = 0;
    // bits 8: frames * channels bytes, 128 the middle.
    std::vector<uint8_t> data_8;
    // bits 16: frames * channels values, each the file's signed sample
    // plus 32768 (32768 the middle).
    std::vector<uint16_t> data_16;
    bool operator==(const decoded_sample&) const = default;
};

// The sample of a WAV file, or nothing for a file the game does not take.
// As always for these files: chunks are read one right after another to
// the end of the file (no pad byte); a "fmt " chunk is read as 16 bytes
// whatever its length, and a format other than PCM, 1 or 2 channels, 8 or
// 16 bits ends the walk there (keeping a sample already read); the "data"
// chunk gives (length / 2 rounded up when stereo) / 2 when 16-bit frames,
// and the walk goes on right after the bytes those took. Refused besides: a
// file whose chunks up to the data are not whole in the file, whose data
// comes before its format, or that holds the bytes "data" more than once;
// a sample cut short by the end of the file. 8-bit stereo data of an odd
// length lacks the last byte of its last frame: it is 128 here.
std::optional<decoded_sample> decode_wav(const uint8_t* bytes, size_t size);

// Whether a RIFF WAVE file's chunks are ones the game takes: the chunks up
// to the data whole in the file, the format before the data, the bytes
// "data" once in the whole file.
bool wav_chunks_acceptable(const uint8_t* bytes, size_t size);

// The sample as signed 16-bit values, frames * channels, interleaved: an
// 8-bit sample scaled up (v - 128) * 256.
std::vector<int16_t> signed_16_frames(const decoded_sample& s);

}  // namespace sf
