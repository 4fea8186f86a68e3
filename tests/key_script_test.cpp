// The replay's key script: what each line means, and the message that names
// the first bad line.
#include <gtest/gtest.h>

#include "recording/key_script.h"

namespace sf {
namespace {

// Each constant is a mask for one key, so keys held together are joined with |, and 0 means that
// no key is held.
constexpr key_set space = key_bit(key::space);
constexpr key_set left = key_bit(key::left);
constexpr key_set up = key_bit(key::up);
constexpr key_set esc = key_bit(key::esc);
constexpr key_set arrows =
    key_bit(key::left) | key_bit(key::right) | key_bit(key::up) | key_bit(key::down);

// One script that must parse, with the runs it must give. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores and must differ from the others in its
// list.
struct good_case {
    const char* name;
    const char* text;
    std::vector<key_run> runs;
};

// GoogleTest finds this by the argument's namespace and prints the case's name on a failure
// instead of a dump of the struct.
void PrintTo(const good_case& c, std::ostream* os) { *os << c.name; }

class key_script_good : public ::testing::TestWithParam<good_case> {};

TEST_P(key_script_good, reads_the_runs) {
    // Both outputs start with leftovers, so a parser that appends to the runs or leaves an old
    // error in place fails even on the empty script.
    std::vector<key_run> runs{{9, 9}};
    std::string error = "stale";
    ASSERT_TRUE(parse_key_script(GetParam().text, runs, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(runs, GetParam().runs);
}

// Counts are decimal even with leading zeros: 010 is 10 frames, not octal 8. A count with no key
// and a count with a dash both give a mask of 0. The byte order mark is a literal of its own
// before "3 SPACE" because a hex escape takes in every hex digit that follows, and the 3 would
// become part of \xBF.
INSTANTIATE_TEST_SUITE_P(
    cases, key_script_good,
    ::testing::Values(
        good_case{"empty", "", {}},
        good_case{"only_comments_and_blanks", "# nothing\n\n   \t\n#\n", {}},
        good_case{"one_key", "3 SPACE\n", {{3, space}}},
        good_case{"no_newline_at_end", "3 SPACE", {{3, space}}},
        good_case{"no_key", "7\n", {{7, 0}}},
        good_case{"dash_holds_nothing", "7 -\n", {{7, 0}}},
        good_case{"several_keys_any_order", "2 UP SPACE LEFT\n", {{2, space | left | up}}},
        good_case{"all_keys", "1 LEFT RIGHT UP DOWN SPACE ESC\n", {{1, arrows | space | esc}}},
        good_case{"a_key_twice_is_held_once", "1 UP UP\n", {{1, up}}},
        good_case{"comment_after_keys", "5 LEFT # go left\n", {{5, left}}},
        good_case{"comment_glued_to_a_word", "5 LEFT#go left\n", {{5, left}}},
        good_case{"tabs_and_carriage_returns", "\t4\tSPACE \r\n2\r\n", {{4, space}, {2, 0}}},
        good_case{"leading_zeros", "010 ESC\n", {{10, esc}}},
        good_case{"largest_count", "1000000 SPACE\n", {{1000000, space}}},
        good_case{"byte_order_mark_skipped", "\xEF\xBB\xBF" "3 SPACE\n", {{3, space}}},
        good_case{"byte_order_mark_before_a_comment", "\xEF\xBB\xBF# keys\n2\n", {{2, 0}}},
        good_case{"one_line_ending_in_a_carriage_return", "3 SPACE\r", {{3, space}}},
        good_case{"runs_in_order", "1 LEFT\n\n# then\n2 UP\n3\n", {{1, left}, {2, up}, {3, 0}}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// One script that must be refused. The error is the whole message, compared character for
// character, so a change to the parser's wording has to be made here too.
struct bad_case {
    const char* name;
    const char* text;
    const char* error;
};

void PrintTo(const bad_case& c, std::ostream* os) { *os << c.name; }

class key_script_bad : public ::testing::TestWithParam<bad_case> {};

// A failure must empty the runs, both those the caller passed in and those read from good lines
// before the bad one: "3 UPP" is refused after "1 UP" and "2 UP" were fine, and neither may
// remain.
TEST_P(key_script_bad, names_the_line_and_keeps_no_runs) {
    std::vector<key_run> runs{{9, 9}};
    std::string error;
    EXPECT_FALSE(parse_key_script(GetParam().text, runs, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_TRUE(runs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    cases, key_script_bad,
    ::testing::Values(
        bad_case{"zero_frames", "0 SPACE\n", "input:1: frame count 0 is out of range (1 to 1000000)"},
        bad_case{"zeros_are_zero", "000\n", "input:1: frame count 000 is out of range (1 to 1000000)"},
        bad_case{"too_many_frames", "1000001\n", "input:1: frame count 1000001 is out of range (1 to 1000000)"},
        bad_case{"huge_count", "99999999999999999999999 UP\n",
                 "input:1: frame count 99999999999999999999999 is out of range (1 to 1000000)"},
        bad_case{"negative_count", "-5 UP\n",
                 "input:1: '-5' is not a frame count (a whole number from 1 to 1000000)"},
        bad_case{"key_first", "SPACE 5\n",
                 "input:1: 'SPACE' is not a frame count (a whole number from 1 to 1000000)"},
        bad_case{"plus_sign", "+5\n", "input:1: '+5' is not a frame count (a whole number from 1 to 1000000)"},
        bad_case{"lower_case_key", "5 space\n",
                 "input:1: unknown key 'space' (keys are LEFT RIGHT UP DOWN SPACE ESC)"},
        bad_case{"misspelt_key", "5 LEFT SPCE\n",
                 "input:1: unknown key 'SPCE' (keys are LEFT RIGHT UP DOWN SPACE ESC)"},
        bad_case{"control_bytes_shown_escaped", "5 A\x01Z\n",
                 "input:1: unknown key 'A\\x01Z' (keys are LEFT RIGHT UP DOWN SPACE ESC)"},
        bad_case{"dash_with_keys", "5 - SPACE\n",
                 "input:1: '-' holds nothing and must stand alone after the count"},
        bad_case{"dash_after_keys", "5 SPACE -\n",
                 "input:1: '-' holds nothing and must stand alone after the count"},
        bad_case{"line_counted_over_blanks_and_comments", "1 UP\n\n# c\n2 UP\n3 UPP\n4 UP\n",
                 "input:5: unknown key 'UPP' (keys are LEFT RIGHT UP DOWN SPACE ESC)"},
        bad_case{"carriage_returns_only", "5 SPACE\r3 LEFT\r",
                 "input:1: the lines end in carriage returns only; save the key script with Unix or DOS line endings"},
        bad_case{"carriage_returns_only_after_a_comment", "# made on an old Mac\r5 SPACE\r",
                 "input:1: the lines end in carriage returns only; save the key script with Unix or DOS line endings"},
        bad_case{"byte_order_mark_only_at_the_start", "1 UP\n\xEF\xBB\xBF" "2 UP\n",
                 "input:2: '\\xef\\xbb\\xbf2' is not a frame count (a whole number from 1 to 1000000)"},
        bad_case{"long_key_quoted_to_40_characters", "5 ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJKLMNOP\n",
                 "input:1: unknown key 'ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ'... (keys are LEFT RIGHT UP DOWN SPACE ESC)"},
        bad_case{"long_count_quoted_to_40_characters", "12345678901234567890123456789012345678901234567890x\n",
                 "input:1: '1234567890123456789012345678901234567890'... is not a frame count (a whole number from 1 to 1000000)"},
        bad_case{"long_number_shown_to_40_digits", "12345678901234567890123456789012345678901234567890\n",
                 "input:1: frame count 1234567890123456789012345678901234567890... is out of range (1 to 1000000)"},
        bad_case{"first_bad_line_wins", "x\ny\n", "input:1: 'x' is not a frame count (a whole number from 1 to 1000000)"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The runs cover 2 + 1 + 3 = 6 frames, so the last two of the 8 calls are past the end and get
// Escape. The run with no keys still takes up its one frame.
TEST(key_script_player, hands_out_each_run_then_holds_escape) {
    key_script_player player({{2, space}, {1, 0}, {3, left | up}});
    std::vector<key_set> frames;
    for (int i = 0; i < 8; ++i) frames.push_back(player.next_keys());
    EXPECT_EQ(frames, (std::vector<key_set>{space, space, 0, left | up, left | up, left | up, esc, esc}));
}

// The writer and the parser have to agree, so each run is written as a line and parsed again,
// including the smallest and the largest count allowed.
TEST(key_script_line, reads_back_as_the_same_run) {
    for (key_run run : {key_run{1, 0}, key_run{70, space}, key_run{1000000, arrows | space | esc}, key_run{5, left | up}}) {
        std::vector<key_run> runs;
        std::string error;
        ASSERT_TRUE(parse_key_script(key_script_line(run), runs, error)) << error;
        EXPECT_EQ(runs, std::vector<key_run>{run}) << key_script_line(run);
    }
    // The parser would take a bare 12 as well, so reading back cannot show which form is written;
    // these two lines pin the exact text. A run without keys gets a dash, and LEFT comes before
    // SPACE although the mask was built the other way round.
    EXPECT_EQ(key_script_line({12, 0}), "12 -\n");
    EXPECT_EQ(key_script_line({3, space | left}), "3 LEFT SPACE\n");
}

// With no run to hand out, the very first call is already past the end.
TEST(key_script_player, an_empty_script_holds_escape_from_the_start) {
    key_script_player player({});
    EXPECT_EQ(player.next_keys(), esc);
}

}  // namespace
}  // namespace sf
