// The game folder packed into one file for the browser: every file of the
// game's table as it is (the game reads them as on the desktop), and for the
// page, which plays the sounds, each sample as the game decodes it and each
// tune rendered. Little-endian throughout:
//   "SFPACK2\0", u32 entry count, then per entry
//   u8 kind, u8 name length, the name, u32 payload length, the payload.
// Payloads by kind:
//   file:    the game file's bytes
//   sample:  u32 rate, u32 channels, signed 16-bit frames interleaved
//   tune:    u32 loop length in frames, u32 rate, the Ogg Vorbis rendering
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

enum class pack_kind : uint8_t { file = 'F', sample = 'S', tune = 'T' };

// Writes the pack, entry by entry.
class pack_builder {
public:
    void add_file(const std::string& name, const std::vector<uint8_t>& bytes);
    void add_sample(const std::string& name, uint32_t rate, uint32_t channels, const std::vector<int16_t>& frames);
    void add_tune(const std::string& name, uint32_t loop_frames, uint32_t rate, const std::vector<uint8_t>& ogg);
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

private:
    // By kind and name: a sample is packed twice, as the game's file and as the page's sound.
    std::map<std::pair<pack_kind, std::string>, pack_entry> entries_;
};

}  // namespace sf
