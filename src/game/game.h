// One game: the play state, what start-up read (shared by every copy of the
// state), and what the frame being made reads and writes: its key source,
// the picture it draws on and the list of what it plays and draws. The
// state is a base, so the phases read g.posx and g.enemies directly; only
// the play state is copied when a game is looked ahead (see play_state.h).
#pragma once

#include <memory>

#include "game/frame_events.h"
#include "game/keys.h"
#include "game/loaded_files.h"
#include "game/play_state.h"

namespace sf {

// Set by whoever runs the game, for the frames it makes.
struct frame_io {
    key_source* keys = nullptr;
    picture* canvas = nullptr;        // the 320x200 frame; null: the frame draws nothing
    frame_events* events = nullptr;   // null: nothing is listed (nor played)
    // The keys this frame asked for and the answers it got: the frame sees
    // one answer per key, and these are the keys a recording keeps.
    key_set asked = 0;
    key_set answered = 0;
    // A frame that lasts (tables of hundreds of thousands of records) looks
    // for Escape now and then, and is abandoned when it is held.
    uint32_t looks = 0;
    bool abandoned = false;
    size_t events_before = 0;  // the list's length when the frame began
};

struct game : play_state {
    game() = default;
    game(const game&) = delete;
    game& operator=(const game&) = delete;

    play_state& state() { return *this; }
    const play_state& state() const { return *this; }

    std::shared_ptr<const loaded_files> files;
    frame_io io;
};

// Whether k is held in this frame. The first question about a key asks the
// key source; the rest of the frame gets the same answer.
inline bool key_held(game& g, key k) {
    const key_set bit = key_bit(k);
    if ((g.io.asked & bit) == 0) {
        g.io.asked |= bit;
        if (g.io.keys != nullptr && g.io.keys->held(k)) g.io.answered |= bit;
    }
    return (g.io.answered & bit) != 0;
}

// Asked in every pass of the frame, record by record: true once Escape is
// held, after which every pass ends at once and the frame is abandoned (it
// is never shown; the game ends as by Escape). The key source is asked only
// every 4096th time: an ordinary frame never asks it.
inline bool frame_abandoned(game& g) {
    if ((++g.io.looks & 4095u) == 0 && !g.io.abandoned && g.io.keys != nullptr)
        g.io.abandoned = g.io.keys->held(key::esc);
    return g.io.abandoned;
}

inline void list_event(game& g, const frame_event& e) {
    if (g.io.events != nullptr) g.io.events->push_back(e);
}

// A picture drawn at its origin onto the frame, colour 0 transparent.
inline void draw_sprite(game& g, uint8_t picture_id, int32_t x, int32_t y, int w, int h) {
    if (g.io.canvas != nullptr)
        copy_masked(g.files->pictures[picture_id].source(), g.io.canvas->view(), x, y, w, h);
    list_event(g, {event_type::draw, picture_id, static_cast<uint8_t>(w), static_cast<uint8_t>(h), x, y});
}

// A background tile copied whole onto the frame (the background's one
// event stands for its tiles).
inline void draw_tile(game& g, uint8_t picture_id, int x, int y) {
    if (g.io.canvas != nullptr)
        copy_block(g.files->pictures[picture_id].source(), g.io.canvas->view(), x, y, tile_size, tile_size);
}

// A sample started once at its own pitch; nothing when it was not loaded.
inline void play_sample(game& g, sample s, int volume) {
    if (g.files->samples[static_cast<size_t>(s)]) list_event(g, {event_type::sound, static_cast<uint8_t>(s), 0, 0, volume, 0});
}

// A tune started, repeating until another starts; a tune that was not
// loaded leaves the one playing as it was.
inline void play_tune(game& g, tune t) {
    if (g.files->tunes[static_cast<size_t>(t)]) list_event(g, {event_type::tune, static_cast<uint8_t>(t)});
}

}  // namespace sf
