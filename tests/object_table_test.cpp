#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemies.h"
#include "enemy_test_support.h"
#include "game/object_table.h"

namespace sf {
namespace {

// Tables whose records carry a letter in x, so that the order shows.
object_table<shot_record> table_of(const std::string& letters) {
    object_table<shot_record> t;
    for (char c : letters) t[t.append()].x = c;
    return t;
}

std::string letters_of(const object_table<shot_record>& t) {
    std::string s;
    for (int32_t i = 1; i <= t.count(); ++i) s += static_cast<char>(t[i].x);
    return s;
}

struct pass_case {
    const char* name;
    std::string before;
    std::string removed_on_visit;  // letters whose visit removes them
    std::string visited;           // letters visited, in order
    std::string drawn_after;       // what stands in the slot after each visit ('-' none)
    std::string after;
    friend void PrintTo(const pass_case& c, std::ostream* os) { *os << c.name; }
};

class pass_convention : public testing::enemy_test, public ::testing::WithParamInterface<pass_case> {};

// The real pass over a table, the enemy shots': it visits slot i (a move of
// one pixel down, and the shot leaves past the bottom), maybe removes it, then
// draws whatever stands in slot i. Each shot carries its letter in x; one
// that is to be removed starts at the bottom edge, the others at the top.
TEST_P(pass_convention, visits_removes_and_skips_the_moved_in_record) {
    const pass_case& c = GetParam();
    g->posx = 1000;  // no shot meets the ship
    for (char letter : c.before) {
        const bool leaves = c.removed_on_visit.find(letter) != std::string::npos;
        add_enemy_shot(letter, leaves ? 200 : 0, 0, 1);
    }
    update_enemy_shots(*g);

    // Visited: those gone from the table, and those that moved.
    std::string visited;
    for (char letter : c.before) {
        bool stayed_put = false;
        for (int32_t i = 1; i <= g->enemy_shots.count(); ++i) {
            const shot_record& shot = g->enemy_shots[i];
            const int32_t start_y = c.removed_on_visit.find(letter) != std::string::npos ? 200 : 0;
            stayed_put |= shot.x == letter && shot.y == start_y;
        }
        if (!stayed_put) visited += letter;
    }
    std::string drawn, expected_drawn;
    for (const std::string& d : draws_of(bullet_image(3))) drawn += static_cast<char>(std::stoi(d) - 8);
    for (char ch : c.drawn_after)
        if (ch != '-') expected_drawn += ch;
    std::string after;
    for (int32_t i = 1; i <= g->enemy_shots.count(); ++i) after += static_cast<char>(g->enemy_shots[i].x);

    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(drawn, expected_drawn);
    EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    cases, pass_convention,
    ::testing::Values(pass_case{"empty", "", "", "", "", ""},
                      pass_case{"nothing_removed", "ABC", "", "ABC", "ABC", "ABC"},
                      pass_case{"first_removed", "ABC", "A", "AC", "BC", "BC"},
                      pass_case{"middle_removed", "ABCD", "B", "ABD", "ACD", "ACD"},
                      pass_case{"last_removed", "ABC", "C", "ABC", "AB-", "AB"},
                      pass_case{"only_removed", "A", "A", "A", "-", ""},
                      pass_case{"every_visit_removes", "ABCD", "ABCD", "AC", "BD", "BD"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(object_table, a_two_record_append_takes_the_next_two_slots) {
    object_table<shot_record> t = table_of("AB");
    int32_t first = t.append(2);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(t.count(), 4);
    t[3].x = 'C';
    t[4].x = 'D';
    EXPECT_EQ(letters_of(t), "ABCD");
}

TEST(object_table, the_only_record_removed_leaves_an_empty_table_that_grows_again) {
    object_table<shot_record> t = table_of("A");
    t.remove(1);
    EXPECT_EQ(t.count(), 0);
    t[t.append()].x = 'B';
    EXPECT_EQ(t.count(), 1);
    EXPECT_EQ(letters_of(t), "B");
}

TEST(object_table, a_new_record_starts_with_every_field_zero) {
    object_table<enemy_record> t;
    t.append();
    t[1] = enemy_record{1, 2, 3, -4, 5, 6, 7};
    t.remove(1);
    const enemy_record& e = t[t.append()];
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(e.kind, 0);
    EXPECT_EQ(e.dx, 0);
    EXPECT_EQ(e.timer, 0);
}

}  // namespace
}  // namespace sf
