/*
 * Builds packs in memory and reads them back. The builder appends each entry to a body and counts
 * it, and bytes() puts the magic and the count in front, so the count need not be known
 * beforehand. Reading goes through a cursor whose failure sticks, so the parser can chain reads
 * and check once. The entries it finds are views into the caller's bytes, not copies.
 */
#include "platform/web/web_pack.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "formats/little_endian.h"

namespace sf {
namespace {

constexpr char magic[8] = {'S', 'F', 'P', 'A', 'C', 'K', '2', '\0'};

// Reads from the front of a byte range, failing once past its end.
struct cursor {
    std::string_view rest;
    bool ok = true;

    // Puts the value together from the low byte up: bytes 2C 01 give 0x2C | 0x01 << 8 = 300. At
    // most 4 bytes fit the result. A failed read consumes nothing and gives 0, which means nothing
    // until ok has been looked at.
    uint32_t u(size_t bytes) {
        if (rest.size() < bytes) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        for (size_t i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(rest[i])) << (8 * i);
        rest.remove_prefix(bytes);
        return v;
    }
    std::string_view take(size_t bytes) {
        if (rest.size() < bytes) {
            ok = false;
            return {};
        }
        std::string_view out = rest.substr(0, bytes);
        rest.remove_prefix(bytes);
        return out;
    }
};

}  // namespace

void pack_builder::add(pack_kind kind, const std::string& name, const std::vector<uint8_t>& payload) {
    body_.push_back(static_cast<uint8_t>(kind));
    // The game's file names are short; a longer one is cut to what the length byte holds.
    const size_t length = std::min<size_t>(name.size(), 255);
    body_.push_back(static_cast<uint8_t>(length));
    body_.insert(body_.end(), name.begin(), name.begin() + static_cast<ptrdiff_t>(length));
    put_little_32(body_, static_cast<uint32_t>(payload.size()));
    body_.insert(body_.end(), payload.begin(), payload.end());
    ++count_;
}

void pack_builder::add_file(const std::string& name, const std::vector<uint8_t>& bytes) {
    add(pack_kind::file, name, bytes);
}

void pack_builder::add_tune(const std::string& name, uint32_t loop_frames, uint32_t rate,
                            const std::vector<uint8_t>& ogg) {
    std::vector<uint8_t> out;
    put_little_32(out, loop_frames);
    put_little_32(out, rate);
    out.insert(out.end(), ogg.begin(), ogg.end());
    add(pack_kind::tune, name, out);
}

std::vector<uint8_t> pack_builder::bytes() const {
    std::vector<uint8_t> out(std::begin(magic), std::end(magic));
    put_little_32(out, static_cast<uint32_t>(count_));
    out.insert(out.end(), body_.begin(), body_.end());
    return out;
}

bool game_pack::read(std::string_view bytes, std::string& error) {
    entries_.clear();
    cursor in{bytes};
    std::string_view head = in.take(sizeof magic);
    // ok is tested first: after a failed take, head has no bytes to compare.
    if (!in.ok || std::memcmp(head.data(), magic, sizeof magic) != 0) {
        error = "not a scrollfire pack";
        return false;
    }
    uint32_t count = in.u(4);
    // Testing ok keeps a damaged count, say 4294967295, from looping on after the bytes run out.
    for (uint32_t i = 0; i < count && in.ok; ++i) {
        auto kind = static_cast<pack_kind>(in.u(1));
        std::string_view name = in.take(in.u(1));
        std::string_view payload = in.take(in.u(4));
        // Of two entries with the same kind and name, the later one stays.
        if (in.ok) entries_.insert_or_assign(std::pair(kind, std::string(name)), pack_entry{kind, payload});
    }
    // Bytes left over after the last entry count as damage too. The entries read so far are
    // dropped, so a failed read leaves an empty pack.
    if (!in.ok || !in.rest.empty()) {
        entries_.clear();
        error = "the pack is cut short or damaged";
        return false;
    }
    return true;
}

const pack_entry* game_pack::find(const std::string& name, pack_kind kind) const {
    auto it = entries_.find(std::pair(kind, name));
    return it != entries_.end() ? &it->second : nullptr;
}

}  // namespace sf
