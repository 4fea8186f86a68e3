// The rules every enemy kind applies with numbers of its own, one table per
// rule across the kinds: where it leaves the screen, when it is destroyed,
// how it turns at the sides, where it touches the ship and what it is drawn
// with. Each record goes through one real enemy pass.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kind_test_support.h"
#include "recording/trace.h"

namespace sf::testing {
namespace {

using strings = std::vector<std::string>;

// --- Screen limits ----------------------------------------------------------

struct limit_case {
    uint8_t kind;
    int32_t x, y;  // before the pass
    int8_t dx, dy;
    int32_t timer;
    int32_t x_after, y_after;
    bool removed;
};

void PrintTo(const limit_case& c, std::ostream* os) {
    *os << kind_name(c.kind) << " to (" << c.x_after << ", " << c.y_after << ")";
}

class screen_limits : public kind_test, public ::testing::WithParamInterface<limit_case> {};

// Strict limits on the new position; a record beyond one is still drawn in
// that frame and removed at the end of its visit.
TEST_P(screen_limits, remove_a_record_only_beyond_them_after_drawing_it) {
    const limit_case& c = GetParam();
    add_enemy(c.kind, c.x, c.y, c.dx, c.dy, 5, c.timer);
    update_enemies(*g);
    EXPECT_EQ(g->enemies.count(), c.removed ? 0 : 1);
    EXPECT_EQ(g->to_be_removed, 0);
    EXPECT_EQ(draws(), strings{draw_of(picture_of_kind(c.kind), c.x_after, c.y_after)});
}

INSTANTIATE_TEST_SUITE_P(
    by_kind, screen_limits,
    ::testing::Values(
        // The capsule: all four sides.
        limit_case{kind::capsule, 99, 221, 1, -1, 0, 100, 220, false},
        limit_case{kind::capsule, 99, 222, 1, -1, 0, 100, 221, true},
        limit_case{kind::capsule, 99, -19, 1, -1, 0, 100, -20, false},
        limit_case{kind::capsule, 99, -20, 1, -1, 0, 100, -21, true},
        limit_case{kind::capsule, -21, 101, 1, -1, 0, -20, 100, false},
        limit_case{kind::capsule, -22, 101, 1, -1, 0, -21, 100, true},
        limit_case{kind::capsule, 339, 101, 1, -1, 0, 340, 100, false},
        limit_case{kind::capsule, 340, 101, 1, -1, 0, 341, 100, true},
        // The bouncer and the diver: the bottom only.
        limit_case{kind::bouncer, 100, 219, 0, 1, 0, 100, 220, false},
        limit_case{kind::bouncer, 100, 220, 0, 1, 0, 100, 221, true},
        limit_case{kind::bouncer, 100, -500, 0, -3, 0, 100, -503, false},
        limit_case{kind::bouncer, 400, 100, 0, 0, 0, 400, 100, false},
        limit_case{kind::bouncer, -400, 100, 0, 0, 0, -400, 100, false},
        limit_case{kind::diver, 100, 219, 0, 1, 0, 100, 220, false},
        limit_case{kind::diver, 100, 220, 0, 1, 0, 100, 221, true},
        limit_case{kind::diver, 100, -500, 0, -3, 0, 100, -503, false},
        limit_case{kind::diver, 400, 100, 0, 0, 0, 400, 100, false},
        limit_case{kind::diver, -400, 100, 0, 0, 0, -400, 100, false},
        // The hoverer and the twin gun (held at y 0): none.
        limit_case{kind::hoverer, 400, 300, 0, 0, 0, 400, 300, false},
        limit_case{kind::hoverer, -400, -300, 0, 0, 0, -400, -300, false},
        limit_case{kind::twin_gun, 400, 300, 0, 0, 0, 400, 0, false},
        limit_case{kind::twin_gun, -400, 0, 0, 0, 0, -400, 0, false},
        // The sweeper: the sides only.
        limit_case{kind::sweeper, -19, 50, -1, 0, 0, -20, 50, false},
        limit_case{kind::sweeper, -20, 50, -1, 0, 0, -21, 50, true},
        limit_case{kind::sweeper, 339, 50, 1, 0, 0, 340, 50, false},
        limit_case{kind::sweeper, 340, 50, 1, 0, 0, 341, 50, true},
        limit_case{kind::sweeper, 100, -5, 0, -100, 0, 100, -105, false},
        limit_case{kind::sweeper, 100, 1000, 0, 0, 0, 100, 1000, false},
        // The weaver (in a downward phase, moving by dy alone): all four.
        limit_case{kind::weaver, 100, 239, 0, 1, 0, 100, 240, false},
        limit_case{kind::weaver, 100, 240, 0, 1, 0, 100, 241, true},
        limit_case{kind::weaver, 100, -39, 0, -1, 0, 100, -40, false},
        limit_case{kind::weaver, 100, -40, 0, -1, 0, 100, -41, true},
        limit_case{kind::weaver, -40, 50, 0, 0, 0, -40, 50, false},
        limit_case{kind::weaver, -41, 50, 0, 0, 0, -41, 50, true},
        limit_case{kind::weaver, 360, 50, 0, 0, 0, 360, 50, false},
        limit_case{kind::weaver, 361, 50, 0, 0, 0, 361, 50, true},
        // The looper (at the still phase 224) and the escort (flying): none.
        limit_case{kind::looper, -1000, 50, 0, 0, 224, -1000, 50, false},
        limit_case{kind::looper, 2000, 500, 0, 0, 224, 2000, 500, false},
        limit_case{kind::looper, 100, -500, 0, 0, 224, 100, -500, false},
        limit_case{kind::escort, 2000, 500, 0, 0, 3, 2000, 500, false},
        limit_case{kind::escort, -1000, -1000, 0, 0, 3, -1000, -1000, false}));

// --- Destroyed by energy --------------------------------------------------

struct destroy_case {
    uint8_t kind;
    int32_t energy;
    int32_t timer;  // before the pass
    bool destroyed;
    int32_t timer_after;
    int32_t y_after;  // from y 50; the twin gun is held at 0, the looper's phase moves it
};

void PrintTo(const destroy_case& c, std::ostream* os) { *os << kind_name(c.kind) << " energy " << c.energy; }

class destroyed : public kind_test, public ::testing::WithParamInterface<destroy_case> {};

// Below 0 for kinds 1 to 5, at 0 or below for the weaver and the looper;
// the capsule and the escort never read their energy. A destroyed record
// is drawn in its own picture, then its explosion starts in the same visit:
// energy 0, its sound, its first picture, and energy 1 after it. The
// hoverer, the twin gun and the sweeper also clear their timer.
TEST_P(destroyed, at_its_kinds_threshold_into_an_explosion_in_the_same_visit) {
    const destroy_case& c = GetParam();
    add_enemy(c.kind, 100, 50, 0, 0, c.energy, c.timer);
    update_enemies(*g);
    ASSERT_EQ(g->enemies.count(), 1);
    const enemy_record& e = enemy();
    EXPECT_EQ(e.x, 100);
    EXPECT_EQ(e.y, c.y_after);
    EXPECT_EQ(e.timer, c.timer_after);
    EXPECT_EQ(g->death, 0);  // destroyed far from the ship
    const std::string own = draw_of(picture_of_kind(c.kind), 100, c.y_after);
    if (c.destroyed) {
        EXPECT_EQ(e.kind, kind::explosion);
        EXPECT_EQ(e.energy, 1);
        EXPECT_EQ(sounds(), strings{"explode.wav 64"});
        EXPECT_EQ(draws(), (strings{own, draw_of(explode_image(0), 100, c.y_after)}));
    } else {
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.energy, c.energy);
        EXPECT_TRUE(sounds().empty());
        EXPECT_EQ(draws(), strings{own});
    }
}

INSTANTIATE_TEST_SUITE_P(
    by_kind, destroyed,
    ::testing::Values(destroy_case{kind::capsule, -5, 7, false, 7, 50},
                      destroy_case{kind::bouncer, 0, 7, false, 7, 50}, destroy_case{kind::bouncer, -1, 7, true, 7, 50},
                      destroy_case{kind::hoverer, 0, 7, false, 8, 50}, destroy_case{kind::hoverer, -1, 7, true, 0, 50},
                      destroy_case{kind::diver, 0, 7, false, 7, 50}, destroy_case{kind::diver, -1, 7, true, 7, 50},
                      // An idle twin gun: a running burst would draw its flashes.
                      destroy_case{kind::twin_gun, 0, 0, false, 0, 0},
                      destroy_case{kind::twin_gun, -1, 7, true, 0, 0},
                      destroy_case{kind::sweeper, 0, 7, false, 8, 50}, destroy_case{kind::sweeper, -1, 7, true, 0, 50},
                      destroy_case{kind::weaver, 1, 7, false, 8, 50}, destroy_case{kind::weaver, 0, 7, true, 8, 50},
                      destroy_case{kind::weaver, -1, 7, true, 8, 50},
                      destroy_case{kind::looper, 1, 7, false, 8, 52}, destroy_case{kind::looper, 0, 7, true, 8, 52},
                      destroy_case{kind::escort, -5, 7, false, 8, 50}));

// --- Side turns ---------------------------------------------------------------

struct turn_case {
    uint8_t kind;
    int32_t x;
    int8_t dx;
    std::vector<int32_t> xs;  // after each pass
    int8_t dx_after;
};

void PrintTo(const turn_case& c, std::ostream* os) { *os << kind_name(c.kind) << " from " << c.x << " dx " << int{c.dx}; }

class side_turns : public kind_test, public ::testing::WithParamInterface<turn_case> {};

// The bouncer, the hoverer, the twin gun (at 288 despite its width) and the
// escort turn when the last position lies past 0 or 288 and the step leads
// further out, so one step past the edge before they turn; -128 cannot be
// turned. The capsule, the diver and the sweeper never turn.
TEST_P(side_turns, on_the_last_position_one_step_past_the_edge) {
    const turn_case& c = GetParam();
    add_enemy(c.kind, c.x, 100, c.dx, 0, 5, c.kind == kind::escort ? 3 : 0);
    std::vector<int32_t> xs;
    for (size_t n = 0; n < c.xs.size(); ++n) {
        enemy_frame();
        xs.push_back(enemy().x);
    }
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(enemy().dx, c.dx_after);
}

INSTANTIATE_TEST_SUITE_P(
    by_kind, side_turns,
    ::testing::Values(turn_case{kind::bouncer, 287, 5, {292, 287}, -5}, turn_case{kind::bouncer, 2, -5, {-3, 2}, 5},
                      turn_case{kind::bouncer, 288, 2, {290, 288}, -2}, turn_case{kind::bouncer, 0, -3, {-3, 0}, 3},
                      turn_case{kind::bouncer, -5, -128, {-133, -261}, -128},
                      turn_case{kind::hoverer, 287, 4, {291, 287}, -4}, turn_case{kind::hoverer, 1, -4, {-3, 1}, 4},
                      turn_case{kind::hoverer, 288, 2, {290, 288}, -2}, turn_case{kind::hoverer, 0, -3, {-3, 0}, 3},
                      turn_case{kind::twin_gun, 286, 3, {289, 286}, -3}, turn_case{kind::twin_gun, 1, -3, {-2, 1}, 3},
                      turn_case{kind::twin_gun, 288, 2, {290, 288}, -2}, turn_case{kind::twin_gun, 0, -3, {-3, 0}, 3},
                      turn_case{kind::escort, 1, -3, {-2, 1, 4}, 3},
                      turn_case{kind::escort, 0, -3, {-3, 0, 3}, 3},  // 0 is not past the edge
                      turn_case{kind::escort, 287, 2, {289, 287, 285}, -2},
                      turn_case{kind::escort, 288, 2, {290, 288, 286}, -2},
                      turn_case{kind::escort, -5, -128, {-133, -261}, -128},
                      turn_case{kind::capsule, 300, 5, {305, 310}, 5}, turn_case{kind::capsule, -5, -3, {-8, -11}, -3},
                      turn_case{kind::diver, 300, 5, {305, 310}, 5}, turn_case{kind::diver, -5, -5, {-10, -15}, -5},
                      turn_case{kind::sweeper, 300, 5, {305, 310}, 5},
                      turn_case{kind::sweeper, -5, -5, {-10, -15}, -5}));

// --- Contact with the ship ----------------------------------------------------

struct contact_case {
    uint8_t kind;
    int32_t ddx, ddy;  // record minus ship; the records here do not move
    bool touches;
};

void PrintTo(const contact_case& c, std::ostream* os) {
    *os << kind_name(c.kind) << " at (" << c.ddx << ", " << c.ddy << ")";
}

struct contact_box {
    uint8_t kind;
    int32_t half_width, half_height;  // 0: no contact test
};

// The boxes of the game's rules, on the top-left corners.
constexpr contact_box contact_boxes[] = {
    {kind::capsule, 20, 20}, {kind::bouncer, 20, 20}, {kind::hoverer, 16, 20}, {kind::diver, 16, 16},
    {kind::twin_gun, 16, 20}, {kind::sweeper, 16, 20}, {kind::weaver, 12, 12}, {kind::looper, 16, 16},
    {kind::escort, 0, 0}, {kind::explosion, 0, 0}};

// One less than each half-width touches and the half-width itself does not,
// on both sides of both axes and at the corners; the escort and the
// explosion never touch.
std::vector<contact_case> contact_cases() {
    std::vector<contact_case> out;
    for (const contact_box& b : contact_boxes) {
        if (b.half_width == 0) {
            for (int32_t d : {0, 5, -5}) out.push_back({b.kind, d, -d, false});
            continue;
        }
        for (int32_t s : {1, -1}) {
            out.push_back({b.kind, s * (b.half_width - 1), 0, true});
            out.push_back({b.kind, s * b.half_width, 0, false});
            out.push_back({b.kind, 0, s * (b.half_height - 1), true});
            out.push_back({b.kind, 0, s * b.half_height, false});
            out.push_back({b.kind, s * (b.half_width - 1), s * (b.half_height - 1), true});
            out.push_back({b.kind, s * (b.half_width - 1), -s * (b.half_height - 1), true});
        }
    }
    return out;
}

class ship_contact : public kind_test, public ::testing::WithParamInterface<contact_case> {};

// A touch costs a life and leaves the enemy as it was, but the weaver pays
// one energy for it; a capsule is collected and removed instead.
TEST_P(ship_contact, strict_half_widths_on_the_top_left_corners) {
    const contact_case& c = GetParam();
    g->posx = 100;
    g->posy = 100;
    // The twin gun is held at y 0, so the ship is placed around it instead.
    if (c.kind == kind::twin_gun) g->posy = -c.ddy;
    // The looper keeps still in its phase 224, the escort once it has entered.
    const int32_t timer = c.kind == kind::looper ? 224 : c.kind == kind::escort ? 3 : 0;
    const int32_t energy = c.kind == kind::explosion ? 16 : 5;
    add_enemy(c.kind, 100 + c.ddx, g->posy + c.ddy, 0, 0, energy, timer);
    update_enemies(*g);
    EXPECT_EQ(g->to_be_removed, 0);
    if (c.kind == kind::capsule) {
        EXPECT_EQ(g->enemies.count(), c.touches ? 0 : 1);
        EXPECT_EQ(g->power_counter, c.touches ? 1 : 0);
        EXPECT_EQ(g->death, 0);
        return;
    }
    ASSERT_EQ(g->enemies.count(), 1);
    EXPECT_EQ(enemy().x - g->posx, c.ddx);
    EXPECT_EQ(enemy().y - g->posy, c.ddy);
    EXPECT_EQ(g->death, c.touches ? 1 : 0);
    EXPECT_EQ(g->power_counter, 0);
    if (c.kind != kind::explosion) {
        EXPECT_EQ(enemy().energy, c.kind == kind::weaver && c.touches ? 4 : 5);
    }
}

INSTANTIATE_TEST_SUITE_P(by_kind, ship_contact, ::testing::ValuesIn(contact_cases()));

// The autopilot and the level tools read the boxes from the kinds' table.
TEST(kinds_table, holds_the_contact_boxes_and_pictures_of_the_rules) {
    for (const contact_box& b : contact_boxes) {
        const kind_row* k = kind_of(b.kind);
        ASSERT_NE(k, nullptr) << kind_name(b.kind);
        EXPECT_EQ(k->number, b.kind);
        EXPECT_EQ(k->half_width, b.half_width) << k->name;
        EXPECT_EQ(k->half_height, b.half_height) << k->name;
        if (b.kind < named_kinds) {
            EXPECT_EQ(enemy_image(k->image), picture_of_kind(b.kind)) << k->name;
        }
    }
    EXPECT_EQ(enemy_image(weaver_sideways_image), enemy_image(7));
    EXPECT_EQ(enemy_image(twin_gun_gun_image), enemy_image(8));
    for (int n = named_kinds; n < kind::explosion; ++n) EXPECT_EQ(kind_of(static_cast<uint8_t>(n)), nullptr) << n;
}

// --- Pictures -----------------------------------------------------------------

struct drawn_picture {
    uint8_t picture;
    int32_t dx, dy;  // from the record's position after the pass
    uint8_t w, h;
    friend bool operator==(const drawn_picture&, const drawn_picture&) = default;
    friend void PrintTo(const drawn_picture& d, std::ostream* os) {
        *os << traced_picture_name(d.picture) << " +" << d.dx << " +" << d.dy << " " << int{d.w} << "x" << int{d.h};
    }
};

struct picture_case {
    uint8_t kind;
    int32_t timer, energy;
    std::vector<drawn_picture> drawn;
};

void PrintTo(const picture_case& c, std::ostream* os) {
    *os << kind_name(c.kind) << " timer " << c.timer << " energy " << c.energy;
}

class pictures : public kind_test, public ::testing::WithParamInterface<picture_case> {};

// Every picture whole from its origin at the record's position, 32x32 but
// for the twin gun's 64x32 body and 16x16 flashes; the weaver's sideways
// picture in its sideways phases; the explosion's by its frame count.
TEST_P(pictures, of_each_kind_by_its_state) {
    const picture_case& c = GetParam();
    add_enemy(c.kind, 100, 50, 0, 0, c.energy, c.timer);
    update_enemies(*g);
    std::vector<drawn_picture> drawn;
    for (const frame_event& e : t.events)
        if (e.type == event_type::draw) drawn.push_back({e.id, e.x - enemy().x, e.y - enemy().y, e.w, e.h});
    EXPECT_EQ(drawn, c.drawn);
}

constexpr drawn_picture whole(uint8_t picture) { return {picture, 0, 0, 32, 32}; }

INSTANTIATE_TEST_SUITE_P(
    by_kind, pictures,
    ::testing::Values(
        picture_case{kind::capsule, 0, 5, {whole(enemy_image(0))}},
        picture_case{kind::bouncer, 0, 5, {whole(enemy_image(1))}},
        picture_case{kind::hoverer, 0, 5, {whole(enemy_image(2))}},
        picture_case{kind::diver, 0, 5, {whole(enemy_image(3))}},
        picture_case{kind::twin_gun, 0, 5, {{enemy_image(4), 0, 0, 64, 32}}},
        picture_case{kind::twin_gun, 10, 5,  // in a burst: the two flashes
                     {{enemy_image(4), 0, 0, 64, 32}, {enemy_image(8), 0, 8, 16, 16}, {enemy_image(8), 47, 8, 16, 16}}},
        picture_case{kind::sweeper, 0, 5, {whole(enemy_image(5))}},
        // The weaver by its phase after the update: 0 to 9, 26 to 41 and 58
        // to 63 coming down, 10 to 25 and 42 to 57 sideways.
        picture_case{kind::weaver, 0, 5, {whole(enemy_image(6))}},
        picture_case{kind::weaver, 8, 5, {whole(enemy_image(6))}},
        picture_case{kind::weaver, 9, 5, {whole(enemy_image(7))}},
        picture_case{kind::weaver, 24, 5, {whole(enemy_image(7))}},
        picture_case{kind::weaver, 25, 5, {whole(enemy_image(6))}},
        picture_case{kind::weaver, 40, 5, {whole(enemy_image(6))}},
        picture_case{kind::weaver, 41, 5, {whole(enemy_image(7))}},
        picture_case{kind::weaver, 56, 5, {whole(enemy_image(7))}},
        picture_case{kind::weaver, 57, 5, {whole(enemy_image(6))}},
        picture_case{kind::weaver, 63, 5, {whole(enemy_image(6))}},
        picture_case{kind::looper, 224, 5, {whole(enemy_image(9))}},
        picture_case{kind::escort, 3, 5, {whole(enemy_image(10))}},
        picture_case{kind::explosion, 0, -5, {whole(explode_image(0))}},
        picture_case{kind::explosion, 0, 3, {whole(explode_image(0))}},
        picture_case{kind::explosion, 0, 4, {whole(explode_image(1))}},
        picture_case{kind::explosion, 0, 11, {whole(explode_image(2))}},
        picture_case{kind::explosion, 0, 12, {whole(explode_image(3))}},
        picture_case{kind::explosion, 0, 15, {whole(explode_image(3))}},
        picture_case{kind::explosion, 0, 16, {}}));

// The body is 64 pixels wide and the flashes 16: the far corners are painted.
TEST_F(kind_test, twin_gun_body_and_flashes_are_drawn_whole) {
    g->posx = 100;
    g->posy = 150;
    add_enemy(kind::twin_gun, 100, 0, 0, 0, 5, 10);
    clear_whole(t.canvas.view());
    update_enemies(*g);
    const std::vector<uint8_t> px = t.frame_pixels();
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y * 320 + x)]; };
    EXPECT_EQ(at(100 + 62, 30), 44);      // body, far right and bottom
    EXPECT_EQ(at(100 + 14, 8 + 14), 48);  // left flash over the body
    EXPECT_EQ(at(147 + 14, 8 + 14), 48);  // right flash
    EXPECT_EQ(at(147 + 15, 8 + 15), 44);  // the flash's transparent border shows the body
}

}  // namespace
}  // namespace sf::testing
