// One game: the play state, what start-up loaded, the platform it runs on
// and the replay's observer. The state and the resources are bases, so the
// phases read g.posx or g.ship_image alike; only the play state is copied
// when a game is looked ahead (see play_state.h). A test makes a fresh game.
#pragma once

#include "game/play_state.h"
#include "game/resources.h"
#include "platform/platform.h"

namespace sf {

class game_observer;

struct game : play_state, loaded_resources {
    explicit game(platform& p) : plat(p) {}
    game(const game&) = delete;
    game& operator=(const game&) = delete;

    play_state& state() { return *this; }
    const play_state& state() const { return *this; }
    loaded_resources& resources() { return *this; }
    const loaded_resources& resources() const { return *this; }

    platform& plat;
    game_observer* observer = nullptr;  // the replay's trace; null in play
};

// What the replay watches besides the platform's own sounds and sprites.
class game_observer {
public:
    virtual ~game_observer() = default;
    virtual void frame_begins(const game&) {}
    virtual void background_drawn(const game&, int /*offset*/) {}
    virtual void frame_drawn(const game&) {}  // after the ship, the last drawing
    virtual void life_lost(const game&) {}
    virtual void game_ends(const game&, bool /*by_lives*/) {}
};

}  // namespace sf
