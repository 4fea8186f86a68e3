// The parser every program's command line goes through, on a small program
// of its own: options given more than once, "--", and the words quoted
// back in its messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"

namespace sf {
namespace {

// What a command line came to: the status, the message or the values read.
struct read_back {
    int status = -1;
    std::string text;
    int64_t number = 0;
    std::string name, dir;
    std::vector<std::string> sources;
};

// "tool [--number N] [--name FILE]", a program without arguments like the
// game and the replay; with commands, "tool [--number N] check DIR" or
// "tool build SRC...", a program that needs one like the level tool.
read_back read(std::vector<const char*> words, bool commands = false) {
    command_line cli("tool", "A program to test the parser on.");
    CLI::App& app = cli.app();
    read_back r;
    add_whole_number(app, "--number", r.number, 1, 9, "A number");
    add_path(app, "--name", r.name, "A file");
    if (commands) {
        app.require_subcommand(1);
        CLI::App* check = app.add_subcommand("check", "Check DIR");
        add_path(*check, "DIR", r.dir, "A folder", "DIR")->required();
        CLI::App* build = app.add_subcommand("build", "Build SRC...");
        build->add_option("SRC", r.sources, "Sources")->required();
        add_path(*build, "-o", r.name, "The output")->required();
    }
    words.insert(words.begin(), "tool");
    const cli_outcome outcome = cli.parse(static_cast<int>(words.size()), words.data());
    r.status = outcome.status;
    r.text = outcome.text;
    return r;
}

std::string usage_error(const std::string& message) { return "tool: " + message + "; see 'tool --help'\n"; }

struct refused_case {
    const char* name;
    std::vector<const char*> words;
    const char* message;
    bool commands = false;
    friend void PrintTo(const refused_case& c, std::ostream* os) { *os << c.name; }
};

class refused_command_line : public ::testing::TestWithParam<refused_case> {};

TEST_P(refused_command_line, is_a_usage_error_naming_the_word) {
    const read_back r = read(GetParam().words, GetParam().commands);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.text, usage_error(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    cases, refused_command_line,
    ::testing::Values(
        // Every value is checked as it is given, not only the last.
        refused_case{"bad_number_before_a_good_one", {"--number", "0", "--number", "2"},
                     "--number takes a whole number from 1 to 9, not '0'"},
        refused_case{"bad_number_between_good_ones", {"--number", "3", "--number", "x", "--number", "4"},
                     "--number takes a whole number from 1 to 9, not 'x'"},
        refused_case{"empty_name_before_a_good_one", {"--name", "", "--name", "a"},
                     "--name needs a name, not an empty word"},
        // "--" ends the options: what follows is an argument.
        refused_case{"word_after_the_end_of_options", {"--", "x"}, "unexpected argument 'x'"},
        refused_case{"option_after_the_end_of_options", {"--", "--number", "3"}, "unexpected argument '--number'"},
        refused_case{"help_after_the_end_of_options", {"--", "--help"}, "unexpected argument '--help'"},
        refused_case{"a_second_end_of_options", {"--number", "3", "--", "--"}, "unexpected argument '--'"},
        refused_case{"help_after_a_full_command", {"check", "d", "--", "--help"}, "unexpected argument '--help'",
                     true},
        refused_case{"version_after_a_command", {"check", "--", "d", "--version"}, "unexpected argument '--version'",
                     true},
        refused_case{"option_of_a_command_after_the_end_of_options", {"build", "a", "--", "-o", "x"},
                     "-o is required", true},
        refused_case{"word_after_a_full_command", {"check", "d", "--", "e"}, "unexpected argument 'e'", true},
        refused_case{"a_word_too_many_for_a_command", {"check", "d", "e"}, "unexpected argument 'e'", true},
        refused_case{"end_of_options_before_a_missing_argument", {"check", "--"}, "DIR is required", true},
        refused_case{"word_after_the_end_of_options_where_a_command_goes", {"--", "x"}, "unexpected argument 'x'",
                     true},
        // Words are quoted back with their control bytes escaped, 40 bytes at most.
        refused_case{"escape_sequence_in_a_value", {"--number", "\x1b[2J"},
                     "--number takes a whole number from 1 to 9, not '\\x1b[2J'"},
        refused_case{"escape_sequence_as_an_option", {"--\x1b]0;x\x07"}, "unknown option '--\\x1b]0;x\\x07'"},
        refused_case{"escape_sequence_as_an_argument", {"\x9b" "31m"}, "unexpected argument '\\x9b31m'"},
        refused_case{"escape_sequence_as_a_command", {"\x9b" "31m"}, "unknown command '\\x9b31m'", true},
        refused_case{"long_word", {"--number", "1234567890123456789012345678901234567890123"},
                     "--number takes a whole number from 1 to 9, not '1234567890123456789012345678901234567890'..."}));

TEST(command_line, the_last_of_good_values_holds) {
    const read_back r = read({"--number", "2", "--name", "a", "--number", "3", "--name", "b"});
    EXPECT_EQ(r.status, -1) << r.text;
    EXPECT_EQ(r.number, 3);
    EXPECT_EQ(r.name, "b");
}

TEST(command_line, end_of_options_makes_the_rest_arguments) {
    const read_back alone = read({"--number", "4", "--"});
    EXPECT_EQ(alone.status, -1) << alone.text;
    EXPECT_EQ(alone.number, 4);
    const read_back dir = read({"check", "--", "--number"}, true);
    EXPECT_EQ(dir.status, -1) << dir.text;
    EXPECT_EQ(dir.dir, "--number");
    EXPECT_EQ(dir.number, 0);
    const read_back sources = read({"build", "-o", "out", "a", "--", "-b", "-o", "--help", "--", "--number"}, true);
    EXPECT_EQ(sources.status, -1) << sources.text;
    EXPECT_EQ(sources.sources, (std::vector<std::string>{"a", "-b", "-o", "--help", "--", "--number"}));
}

// The argument that takes the words after "--" during the parse is not
// shown in the command's help.
TEST(command_line, the_help_of_a_command_shows_only_its_own_arguments) {
    const read_back r = read({"check", "--help"}, true);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.text.find("Usage: tool check [OPTIONS] DIR\n"), std::string::npos) << r.text;
    EXPECT_EQ(r.text.find("surplus"), std::string::npos) << r.text;
}

}  // namespace
}  // namespace sf
