#include "formats/wav_file.h"

#include <cstring>

#include "formats/byte_reader.h"
#include "formats/little_endian.h"

namespace sf {
namespace {

bool is_riff_wave(const uint8_t* b, size_t size) {
    return size >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WAVE", 4) == 0;
}

// A chunk's length is a 32-bit signed count, which the reading below
// counts down as it goes (wrapping as the machine does).
int32_t minus(int32_t length, uint32_t n) { return static_cast<int32_t>(static_cast<uint32_t>(length) - n); }

// The data chunk of length bytes as frames of the format; nothing when it
// is cut short. (A length the file cannot hold is never read here: the
// chunks up to the data are whole.)
std::optional<decoded_sample> read_data(byte_reader& f, int32_t length, int bits, int channels, int frequency) {
    decoded_sample s;
    s.bits = bits;
    s.channels = channels;
    s.frequency = frequency;
    int64_t frames = channels == 2 ? (int64_t{length} + 1) / 2 : length;
    if (bits == 16) frames /= 2;
    if (frames < 0) return std::nullopt;
    s.frames = static_cast<size_t>(frames);
    const size_t values = s.frames * static_cast<size_t>(channels);
    if (bits == 8) {
        s.data_8.assign(values, 128);  // an odd length in stereo leaves the last byte
        const size_t wanted = length > 0 ? static_cast<size_t>(length) : 0;
        if (f.read(s.data_8.data(), wanted) < wanted) return std::nullopt;
    } else {
        s.data_16.resize(values);
        for (uint16_t& v : s.data_16) {
            const int file_value = f.little_16();
            if (file_value < 0) return std::nullopt;
            v = static_cast<uint16_t>(file_value ^ 0x8000);
        }
    }
    return s;
}

}  // namespace

// The files the game has always refused before reading them: the walk of
// chunks up to the data, each taken whole by its length, must find the
// format before the data, and the bytes "data" may stand only once in the
// whole file (the reading walk, which can lose step with this one after a
// short format chunk, could meet them anywhere).
bool wav_chunks_acceptable(const uint8_t* b, size_t size) {
    int data_ids = 0;
    for (size_t at = 12; at + 4 <= size; ++at) data_ids += std::memcmp(b + at, "data", 4) == 0;
    if (data_ids != 1) return false;
    bool format = false, data = false;
    for (size_t at = 12; size - at >= 4;) {
        const bool whole = size - at >= 8 && little_32(b + at + 4) <= size - at - 8;
        if (!whole) return data;  // past the data anything goes
        if (std::memcmp(b + at, "fmt ", 4) == 0) format = true;
        if (std::memcmp(b + at, "data", 4) == 0) {
            if (!format || data) return false;
            data = true;
        }
        at += 8 + static_cast<size_t>(little_32(b + at + 4));
    }
    return true;
}

std::optional<decoded_sample> decode_wav(const uint8_t* bytes, size_t size) {
    if (!is_riff_wave(bytes, size) || !wav_chunks_acceptable(bytes, size)) return std::nullopt;
    byte_reader f(bytes, size);
    f.skip(12);
    int bits = 8, channels = 1, frequency = 22050;
    std::optional<decoded_sample> sample;
    uint8_t id[4];
    while (f.read(id, 4) == 4) {
        int32_t length = static_cast<int32_t>(f.little_32());
        if (std::memcmp(id, "fmt ", 4) == 0) {
            const int format = f.little_16();
            channels = f.little_16();
            frequency = static_cast<int32_t>(f.little_32());
            f.little_32();  // bytes a second, and of a frame
            f.little_16();
            bits = f.little_16();
            length = minus(length, 16);
            if (format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) break;
        } else if (std::memcmp(id, "data", 4) == 0) {
            sample = read_data(f, length, bits, channels, frequency);
            length = 0;
        }
        if (length > 0) f.skip(static_cast<size_t>(length));
    }
    return sample;
}

std::vector<int16_t> signed_16_frames(const decoded_sample& s) {
    std::vector<int16_t> out;
    if (s.bits == 8) {
        out.reserve(s.data_8.size());
        for (uint8_t v : s.data_8) out.push_back(static_cast<int16_t>((v - 128) * 256));
    } else {
        out.reserve(s.data_16.size());
        for (uint16_t v : s.data_16) out.push_back(static_cast<int16_t>(v - 32768));
    }
    return out;
}

}  // namespace sf
