/*
 * Plays a level made of a single spawn and reads what becomes of the enemy from the game's table
 * and draw events. Each run is built by lone_level and given its counter and ship by place_lone
 * before the first step. The enemy is then looked up as record 1, after a check that the table is
 * not empty.
 */
#include "lone_enemy.h"

#include "game/game.h"
#include "game/screen.h"

namespace sf::level {
namespace {

bool same(const enemy_record& a, const enemy_record& b) {
    return a.x == b.x && a.y == b.y && a.kind == b.kind && a.dx == b.dx && a.dy == b.dy && a.energy == b.energy &&
           a.timer == b.timer;
}

}  // namespace

level_files lone_level(const spawn_record& s) {
    level_files f;
    // x and energy are split high byte first, so x = 300 becomes 1 and 44. dx and dy keep one byte
    // each, so -1 is stored as 255.
    f.script = {code_spawn,
                s.kind,
                static_cast<uint8_t>(s.x >> 8),
                static_cast<uint8_t>(s.x & 255),
                static_cast<uint8_t>(s.dx),
                static_cast<uint8_t>(s.dy),
                static_cast<uint8_t>(s.energy >> 8),
                static_cast<uint8_t>(s.energy & 255)};
    f.rows = bytes(first_rows_size, 0);
    f.rows.push_back(row_end);
    f.patterns = bytes(pattern_table_bytes, 0);
    return f;
}

void place_lone(level_run& run, int32_t counter, ship_place ship) {
    game& g = run.state();
    g.counter = counter;
    g.posx = ship.x;
    g.posy = ship.y;
}

lone_enemy follow_lone(const spawn_record& spawn, int32_t counter, int frames, ship_place ship) {
    level_run run(lone_level(spawn), pilot::still);
    place_lone(run, counter, ship);
    lone_enemy out;
    // A reference into the run, so it shows the new state after every step.
    const game& g = run.state();
    bool drawn_ever = false;
    bool changed = false;
    enemy_record first{};
    for (int f = 0; f < frames; ++f) {
        run.step();
        // Gone from the table, even in its first frame (a weaver spawned far
        // past an edge): it leaves, which an inert record never does.
        if (g.enemies.count() == 0) {
            out.leaves = true;
            break;
        }
        const enemy_record& e = g.enemies[1];
        // The base for comparison is the record after the first frame, not the spawn, so what that
        // frame itself alters does not count as a change.
        if (out.trail.empty()) first = e;
        else if (!same(e, first)) changed = true;
        out.trail.push_back(e);
        if (f == 0 && e.kind == 255 && spawn.kind != 255) out.explodes_at_once = true;
        // The enemies' own sprites, not the shots'.
        for (const frame_event& d : run.events()) {
            if (d.type != event_type::draw || !picture_of(d.id, file_row("tile"))) continue;
            drawn_ever = true;
            // Sprites drawn after the kind has changed, such as an explosion's, prove it was drawn
            // but must not supply the image or the frames in view.
            if (e.kind != spawn.kind) continue;
            if (out.image.empty()) {
                out.image = file_name(file_kind::picture, d.id);
                out.width = d.w;
            }
            // One visible pixel is enough: a sprite 32 wide counts at x = -31 but not at -32.
            const bool in_view = d.x + d.w > 0 && d.x < screen_w && d.y + d.h > 0 && d.y < screen_h;
            if (!in_view) continue;
            if (out.first_in_view < 0) out.first_in_view = f;
            if (out.still_frame < 0 && e.dx == 0 && e.dy == 0) out.still_frame = f;
        }
    }
    out.inert = !drawn_ever && !changed && !out.leaves;
    return out;
}

bool leaves_still_capsule(const spawn_record& spawn, int32_t counter, int frame, ship_place ship) {
    level_run run(lone_level(spawn), pilot::still);
    place_lone(run, counter, ship);
    game& g = run.state();
    // Runs frame + 1 steps, so even frame 0 lets the script spawn the enemy before it is hit.
    for (int f = 0; f <= frame; ++f) {
        run.step();
        if (g.enemies.count() == 0) return false;
    }
    // A hit of the player's shots takes energy below 0; the kind's own step
    // then turns it into an explosion, and that into a capsule.
    g.enemies[1].energy = -1;
    constexpr int long_enough = 64;  // frames for the explosion to end
    for (int f = 0; f < long_enough; ++f) {
        run.step();
        if (g.enemies.count() == 0) return false;
        if (g.enemies[1].kind == 0) break;
    }
    // Reached with another kind when the loop ran out of frames before a capsule appeared.
    if (g.enemies[1].kind != 0) return false;
    const enemy_record before = g.enemies[1];
    for (int f = 0; f < 8; ++f) {
        run.step();
        if (g.enemies.count() == 0) return false;
    }
    // Only the position is compared, before and after eight more steps; other fields may differ.
    return g.enemies[1].x == before.x && g.enemies[1].y == before.y;
}

}  // namespace sf::level
