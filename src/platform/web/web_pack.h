// The game folder packed for the browser, in two packs: the game's, with
// every file of the game's table as it is (the game reads them as on the
// desktop, and hands the page each sample as it decodes it), and the
// tunes', with each tune rendered for the page to play, which the page
// loads after the first picture. Little-endian throughout:
//   "SFPACK2\0", u32 entry count, then per entry
//   u8 kind, u8 name length, the name, u32 payload length, the payload.
// Payloads by kind:
//   file:    the game file's bytes
//   tune:    u32 loop length in frames, u32 rate, the Ogg Vorbis rendering
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

enum class pack_kind : uint8_t { file = 'F', tune = 'T' };

// Writes the pack, entry by entry.
class pack_builder {
public:
    void add_file(const std::string& name, const std::vector<uint8_t>& bytes);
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
    // By kind and name: a tune's rendering has the name of its file.
    std::map<std::pair<pack_kind, std::string>, pack_entry> entries_;
};

}  // namespace sf
