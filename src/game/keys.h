// The game's keys, and where a frame gets them: one key source, handed to
// the frame by whoever runs the game (the desktop's keyboard, a recording,
// the autopilot, the browser page, a test).
#pragma once

#include <cstdint>

namespace sf {

enum class key { left, right, up, down, space, esc };
constexpr key all_keys[] = {key::left, key::right, key::up, key::down, key::space, key::esc};

// A set of held keys, one bit per key (bit number = the key's value).
using key_set = uint8_t;

constexpr key_set key_bit(key k) { return static_cast<key_set>(1u << static_cast<unsigned>(k)); }
constexpr bool holds(key_set s, key k) { return (s & key_bit(k)) != 0; }

// Answers the phases' questions about keys as they run. A live keyboard
// answers at the moment it is asked; a recording answers from the set of
// the frame it has reached.
class key_source {
public:
    virtual ~key_source() = default;
    // A new frame begins: a recording moves on to that frame's keys.
    virtual void next_frame() {}
    virtual bool held(key k) = 0;
};

// The keys of a set, the same in every frame until told otherwise.
class fixed_keys final : public key_source {
public:
    explicit fixed_keys(key_set held = 0) : held_(held) {}
    void hold(key_set held) { held_ = held; }
    bool held(key k) override { return holds(held_, k); }

private:
    key_set held_;
};

}  // namespace sf
