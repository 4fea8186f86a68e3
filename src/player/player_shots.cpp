// The three passes over the player's shot tables: move, top limit, hit
// tests against every enemy record, removal, and the draw of whatever then
// stands in the slot.
#include <algorithm>
#include <cstdint>

#include "player/hit_boxes.h"
#include "player/player.h"

namespace sf {

namespace {

constexpr uint8_t marked = 255;

// One met box: the shot is marked, the target loses one energy and the hit
// sounds. The energy wraps like the 32-bit number it is rather than
// overflowing on a record that is hit forever.
void hit(game& g, shot_record& s, enemy_record& e, int volume) {
    s.dead = marked;
    e.energy = static_cast<int32_t>(static_cast<uint32_t>(e.energy) - 1u);
    play_sample(g, sample::hit0, volume);
}

// The tests of a shot against every enemy record in turn; a frame that
// lasts looks for Escape every so many records.
template <class test_fn>
void each_enemy(game& g, test_fn test) {
    constexpr int32_t between_looks = 4096;
    const int32_t n = g.enemies.count();
    for (int32_t i = 1; i <= n;) {
        for (const int32_t end = std::min(n, i + between_looks - 1); i <= end; ++i) test(g.enemies[i]);
        if (i <= n && frame_abandoned(g)) return;
    }
}

// Every enemy record, kind 0 and explosions included; the loop goes on past
// a hit, so one shot can hit several enemies in one frame.
void straight_shot_hits(game& g, shot_record& s) {
    each_enemy(g, [&](enemy_record& e) {
        if (box_met(shot_box_of(e.kind), s, e)) hit(g, s, e, 32);
    });
}

// Both tests for each enemy in turn: an ordinary enemy in reach loses 2.
void side_shot_hits(game& g, shot_record& s) {
    each_enemy(g, [&](enemy_record& e) {
        if (box_met(shot_box_of(e.kind), s, e)) hit(g, s, e, 32);
        if (box_met(side_shot_fixed_box, s, e)) hit(g, s, e, 128);
    });
}

void fast_shot_hits(game& g, shot_record& s) {
    each_enemy(g, [&](enemy_record& e) {
        if (box_met(fast_box_of(e.kind), s, e)) hit(g, s, e, 32);
    });
}

// The left shot of a side pair leans one way, the right shot the other.
uint8_t side_shot_image(const shot_record& s) {
    return int64_t{s.dx} * s.dy < 0 ? bullet_image(1) : bullet_image(2);
}

struct shot_kind {
    bool moves_sideways;  // straight shots keep their x
    int32_t top_limit;    // marked once y is above it
    void (*hits)(game&, shot_record&);
    uint8_t (*image_of)(const shot_record&);
    int size;
};

// The table pass. After a removal the record that moved down into slot a is
// drawn where it stands, unmoved and untested: the pass goes on with a + 1,
// so that shot lags one step behind from then on.
void shot_pass(game& g, object_table<shot_record>& table, const shot_kind& k) {
    auto draw = [&](const shot_record& shown) {
        draw_sprite(g, k.image_of(shown), shown.x + 8, shown.y, k.size, k.size);
    };
    table.pass(
        [&](int32_t a) {
            shot_record& s = table[a];
            s.y += s.dy;
            if (k.moves_sideways) s.x += s.dx;
            if (s.y < k.top_limit) s.dead = marked;
            k.hits(g, s);
            if (s.dead == marked) return true;
            draw(s);
            return false;
        },
        [&](int32_t a) { draw(table[a]); }, [&g] { return frame_abandoned(g); });
}

}  // namespace

void update_shots(game& g) {
    static constexpr shot_kind straight{
        false, 0, straight_shot_hits, [](const shot_record&) { return bullet_image(0); }, tile_size};
    shot_pass(g, g.shots, straight);
}

void update_side_shots(game& g) {
    static constexpr shot_kind side{true, -20, side_shot_hits, side_shot_image, tile_size};
    shot_pass(g, g.side_shots, side);
}

void update_fast_shots(game& g) {
    static constexpr shot_kind fast{
        true, 0, fast_shot_hits, [](const shot_record&) { return bullet_image(4); }, sprite_size};
    shot_pass(g, g.fast_shots, fast);
}

}  // namespace sf
