// The keys of a recording being watched or played up to a moment (or of the
// autopilot flying the level to one): every key from there, and Escape also
// from the player's own keyboard (which holds it, too, when the window is
// closed), so the player can always stop.
#pragma once

#include "game/keys.h"

namespace sf {

class recorded_keys final : public key_source {
public:
    recorded_keys(key_source& recording, key_source& keyboard) : recording_(recording), keyboard_(keyboard) {}

    void next_frame() override {
        recording_.next_frame();
        keyboard_.next_frame();
    }
    bool held(key k) override {
        if (k != key::esc) return recording_.held(k);
        by_player_ = keyboard_.held(k);
        return by_player_ || recording_.held(k);
    }
    // The last Escape asked for was the player's.
    bool ended_by_player() const { return by_player_; }

private:
    key_source& recording_;
    key_source& keyboard_;
    bool by_player_ = false;
};

}  // namespace sf
