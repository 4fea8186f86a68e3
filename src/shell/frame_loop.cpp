#include "shell/frame_loop.h"

#include "enemies/enemies.h"
#include "level/level.h"
#include "player/player.h"

namespace sf {
namespace {

void clear_frame(game& g) {
    if (g.io.canvas != nullptr) clear_whole(g.io.canvas->view());
}

// The level script runs every eighth frame.
void level_script_when_due(game& g) {
    if ((g.counter & 7) == 0) run_level_script(g);
}

// The ship is the last drawing of the frame.
void draw_ship_last(game& g) {
    draw_ship(g);
    list_event(g, {event_type::drawn});
}

// The counter wraps like the 32-bit number it is, after about a year of play.
void advance_counter(game& g) { g.counter = static_cast<int32_t>(static_cast<uint32_t>(g.counter) + 1u); }

void game_ends(game& g, frame_result r) {
    list_event(g, {event_type::end, static_cast<uint8_t>(r)});
}

}  // namespace

const std::array<frame_phase, 12> frame_phases = {{
    {"clear", clear_frame},
    {"level script", level_script_when_due},
    {"background", update_background},
    {"move ship", move_ship},
    {"enemies", update_enemies},
    {"fire", fire_weapons},
    {"shots", update_shots},
    {"side shots", update_side_shots},
    {"fast shots", update_fast_shots},
    {"enemy shots", update_enemy_shots},
    {"draw ship", draw_ship_last},
    {"counter", advance_counter},
}};

bool begin_frame(game& g) {
    g.io.asked = 0;
    g.io.answered = 0;
    g.io.looks = 0;
    g.io.abandoned = false;
    g.io.events_before = g.io.events != nullptr ? g.io.events->size() : 0;
    if (g.io.keys != nullptr) g.io.keys->next_frame();
    if (key_held(g, key::esc)) {
        game_ends(g, frame_result::escape);
        return false;
    }
    list_event(g, {event_type::frame, 0, 0, 0, g.counter, 0});
    return true;
}

frame_result end_frame(game& g) {
    // A frame abandoned for Escape is never shown: nothing it listed stays.
    if (g.io.abandoned) {
        if (g.io.events != nullptr) g.io.events->resize(g.io.events_before);
        game_ends(g, frame_result::escape);
        return frame_result::escape;
    }
    // Every key of a frame that was made is known, for a recording.
    for (key k : all_keys) (void)key_held(g, k);
    // The assists: a frame of grace, or an invulnerable ship, loses no life.
    const bool in_grace = g.grace_left > 0;
    if (in_grace) --g.grace_left;
    if (g.death == 1 && (in_grace || g.assist.invulnerable)) g.death = 0;
    if (g.death == 1) {
        g.your_life -= 1;
        g.death = 0;
        g.grace_left = g.assist.grace;
        list_event(g, {event_type::life, 0, 0, 0, g.your_life, 0});
        if (g.your_life < 0) {
            game_ends(g, frame_result::no_lives_left);
            return frame_result::no_lives_left;
        }
    }
    if (overfull_table(g) != nullptr) {
        game_ends(g, frame_result::too_many_records);
        return frame_result::too_many_records;
    }
    return frame_result::go_on;
}

const char* overfull_table(const play_state& g) {
    if (g.enemies.too_full()) return "enemies";
    if (g.enemy_shots.too_full()) return "enemy_shots";
    if (g.shots.too_full()) return "shots";
    if (g.side_shots.too_full()) return "side_shots";
    if (g.fast_shots.too_full()) return "fast_shots";
    return nullptr;
}

std::string too_many_records_message(const play_state& g) {
    const char* table = overfull_table(g);
    return std::string("the game ends: ") + (table != nullptr ? table : "a table") + " holds more than " +
           std::to_string(most_records) + " records";
}

frame_result run_frame(game& g) {
    if (!begin_frame(g)) return frame_result::escape;
    for (const frame_phase& phase : frame_phases) phase.run(g);
    return end_frame(g);
}

}  // namespace sf
