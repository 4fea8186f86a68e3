// The one-sweep pass over a table against the convention it keeps (visit
// record i, maybe remove it, go on with i + 1), and the game's ends for
// tables past any level's size and for Escape held during a frame that lasts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/object_table.h"
#include "test_support.h"

namespace sf {
namespace {

// What a pass did: the records visited and the records skipped (the one
// that moves into a removed record's slot), in order, and the table left.
struct pass_log {
    std::vector<int32_t> visited, skipped, left;
    bool operator==(const pass_log&) const = default;
};

object_table<shot_record> numbered(int n) {
    object_table<shot_record> t;
    for (int i = 1; i <= n; ++i) t[t.append()].x = i;
    return t;
}

std::vector<int32_t> contents(const object_table<shot_record>& t) {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= t.count(); ++i) out.push_back(t[i].x);
    return out;
}

// The convention as written: remove(i) closes the gap at once.
pass_log by_convention(int n, const std::vector<bool>& removes) {
    object_table<shot_record> t = numbered(n);
    pass_log log;
    for (int32_t i = 1; i <= t.count(); ++i) {
        const int32_t id = t[i].x;
        log.visited.push_back(id);
        if (!removes[static_cast<size_t>(id)]) continue;
        t.remove(i);
        if (i <= t.count()) log.skipped.push_back(t[i].x);
    }
    log.left = contents(t);
    return log;
}

pass_log in_one_sweep(int n, const std::vector<bool>& removes) {
    object_table<shot_record> t = numbered(n);
    pass_log log;
    t.pass(
        [&](int32_t i) {
            log.visited.push_back(t[i].x);
            return static_cast<bool>(removes[static_cast<size_t>(t[i].x)]);
        },
        [&](int32_t i) { log.skipped.push_back(t[i].x); }, [] { return false; });
    log.left = contents(t);
    return log;
}

TEST(table_pass, visits_skips_and_keeps_what_the_convention_does) {
    std::mt19937 random(7);
    for (int n : {0, 1, 2, 3, 5, 17, 200}) {
        for (int share : {0, 10, 50, 90, 100}) {
            for (int round = 0; round < 20; ++round) {
                std::vector<bool> removes(static_cast<size_t>(n) + 1);
                for (int i = 1; i <= n; ++i) removes[static_cast<size_t>(i)] = static_cast<int>(random() % 100) < share;
                ASSERT_EQ(in_one_sweep(n, removes), by_convention(n, removes))
                    << n << " records, " << share << "% removed, round " << round;
            }
        }
    }
}

TEST(table_pass, stopped_keeps_every_record_not_yet_visited) {
    object_table<shot_record> t = numbered(10);
    int visits = 0;
    t.pass([&](int32_t i) { ++visits; return t[i].x % 2 == 1; }, [](int32_t) {}, [&] { return visits == 4; });
    // 1 removed, 2 skipped, 3 removed, 4 skipped, 5 removed, 6 skipped, 7 removed, 8 skipped: then stopped.
    EXPECT_EQ(contents(t), (std::vector<int32_t>{2, 4, 6, 8, 9, 10}));
}

// A table that grows past any level's size ends the game after its frame,
// and the message names the table.
TEST(table_limit, a_table_past_a_million_records_ends_the_game) {
    testing::test_game t;
    std::vector<uint8_t> script;
    for (int32_t i = 0; i <= most_records; ++i) script.insert(script.end(), {254, 200, 0, 100, 0, 0, 0, 1});
    t.dir.write("data.dat", script);
    ASSERT_EQ(t.start(), "");
    EXPECT_EQ(t.run(1), frame_result::too_many_records);
    EXPECT_EQ(too_many_records_message(*t.g), "the game ends: enemies holds more than 1000000 records");
    EXPECT_EQ(t.log.lines().back(), "end records");
}

// A keyboard whose Escape goes down once the frame is under way.
class escape_later final : public key_source {
public:
    int asks = 0;
    bool held(key k) override { return k == key::esc && ++asks > 1; }
};

// A frame that lasts looks for Escape as it goes: held, the frame is
// abandoned, nothing it listed stays, and the game ends as by Escape.
TEST(table_limit, escape_held_during_a_long_frame_abandons_it) {
    testing::test_game t;
    std::vector<uint8_t> script;
    for (int i = 0; i < 100000; ++i) script.insert(script.end(), {254, 200, 0, 100, 0, 0, 0, 1});
    t.dir.write("data.dat", script);
    ASSERT_EQ(t.start(), "");
    escape_later keyboard;
    t.g->io.keys = &keyboard;
    t.log.clear();
    EXPECT_EQ(run_frame(*t.g), frame_result::escape);
    EXPECT_GT(keyboard.asks, 1);
    EXPECT_EQ(t.log.lines(), std::vector<std::string>{"end escape"});
}

}  // namespace
}  // namespace sf
