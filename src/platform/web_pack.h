// The game folder packed into one file for the browser: every picture,
// sample, tune and level file as the desktop's loaders read them, so that
// the page needs no loader of its own. Little-endian throughout:
//   "SFPACK1\0", u32 entry count, then per entry
//   u8 kind, u8 name length, the name, u32 payload length, the payload.
// Payloads by kind:
//   picture: u16 w, u16 h, 256 x (r, g, b) in 0..63, a 32-byte mask of the
//            palette entries the file sets (bit i % 8 of byte i / 8), w*h pixels
//   sample:  u32 rate, u32 channels, signed 16-bit frames interleaved
//   tune:    u32 loop length in frames, u32 rate, the Ogg Vorbis rendering
//   data:    the file's bytes
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

enum class pack_kind : uint8_t { picture = 'P', sample = 'S', tune = 'T', data = 'D' };

struct pack_colour {
    uint8_t r, g, b;  // 0..63, as the library keeps them
};

struct pack_picture {
    int w = 0, h = 0;
    std::array<pack_colour, 256> palette{};
    std::array<bool, 256> sets{};  // the palette entries the file sets
    std::vector<uint8_t> pixels;   // w * h, row by row
};

// Writes the pack, entry by entry.
class pack_builder {
public:
    void add_picture(const std::string& name, const pack_picture& p);
    void add_sample(const std::string& name, uint32_t rate, uint32_t channels, const std::vector<int16_t>& frames);
    void add_tune(const std::string& name, uint32_t loop_frames, uint32_t rate, const std::vector<uint8_t>& ogg);
    void add_data(const std::string& name, const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> bytes() const;
    size_t count() const { return count_; }

private:
    void add(pack_kind kind, const std::string& name, const std::vector<uint8_t>& payload);
    std::vector<uint8_t> body_;
    size_t count_ = 0;
};

struct pack_entry {
    pack_kind kind;
    std::string_view payload;
};

// The entries of a pack held in memory, which must outlive it.
class game_pack {
public:
    // False (with error) when the bytes are not a whole pack.
    bool read(std::string_view bytes, std::string& error);
    const pack_entry* find(const std::string& name, pack_kind kind) const;
    // A picture's payload decoded; false when it is damaged.
    static bool decode_picture(std::string_view payload, pack_picture& out);

private:
    std::map<std::string, pack_entry, std::less<>> entries_;
};

}  // namespace sf
