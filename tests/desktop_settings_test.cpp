/*
 * Checks how settings text and gamepad state turn into key bindings and options, by comparing
 * parsed values and the exact wording of warnings. Most tests feed literal text through one helper
 * that gives it a fixed file name; the ones on missing, odd and shipped files go through the file
 * reader instead. Options left unset stay empty optionals, while keys and gamepad hold defaults.
 * The tests of the file's place change environment variables of the whole process, so their
 * fixture saves and restores them. The gamepad tests need no device: they build the state by hand
 * and ask which game keys it holds.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/desktop/desktop_settings.h"
#include "temp_folder.h"

namespace sf {
namespace {

// The name s.cfg is only a label here, no such file is opened. It becomes the prefix of the
// warnings, so the expected texts below begin with "s.cfg:" and, where one line is meant, its
// number counted from 1.
desktop_settings parse(const std::string& text, std::vector<std::string>& warnings) {
    return parse_settings(text, "s.cfg", warnings);
}

// The text mixes the forms a reader has to accept: a DOS line ending, no spaces around the equals
// sign, a comment after a value, keys separated by blanks or commas, and key names in either case.
TEST(settings_file, every_setting_is_read) {
    std::vector<std::string> warnings;
    const desktop_settings s = parse(
        "# a comment\n"
        "screen = window\r\n"
        "scale=2   # the window at 640x400\n"
        "\n"
        "left = a LEFT\n"
        "right = D, right\n"
        "up = w\n"
        "down = S PAD2\n"
        "fire = CTRL F1\n"
        "gamepad = off\n"
        "gamepad_fire = 3\n"
        "grace = 70\n"
        "hud = on\n",
        warnings);
    // front() on an empty vector would be undefined, but gtest evaluates the streamed message only
    // when the check fails, and then there is at least one warning.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // These optionals are compared with plain values: an empty optional is unequal to false, so
    // this fails if the line was skipped as well as if it was read wrongly.
    EXPECT_EQ(s.full_screen, false);
    EXPECT_EQ(s.scale, 2);
    // The index is the action: 0 left, 1 right, 2 up, 3 down, 4 fire. The vectors compare in
    // order, so the scancodes must come in the order the line names them.
    EXPECT_EQ(s.keys[0], (std::vector<int>{KEY_A, KEY_LEFT}));
    EXPECT_EQ(s.keys[1], (std::vector<int>{KEY_D, KEY_RIGHT}));
    EXPECT_EQ(s.keys[2], (std::vector<int>{KEY_W}));
    EXPECT_EQ(s.keys[3], (std::vector<int>{KEY_S, KEY_2_PAD}));
    // CTRL names no side and expands to two scancodes in place, left before right, so two words
    // give three entries.
    EXPECT_EQ(s.keys[4], (std::vector<int>{KEY_LCONTROL, KEY_RCONTROL, KEY_F1}));
    EXPECT_FALSE(s.gamepad.enabled);
    EXPECT_EQ(s.gamepad.fire_button, 3);
    EXPECT_EQ(s.grace, 70);
    EXPECT_EQ(s.hud, true);
}

// Leaves out screen, scale, grace and hud, because the callers differ there: the shipped example
// sets the screen mode, while empty text leaves it unset.
void expect_default_keys_and_gamepad(const desktop_settings& s) {
    EXPECT_EQ(s.keys, default_key_bindings());
    EXPECT_TRUE(s.gamepad.enabled);
    EXPECT_EQ(s.gamepad.fire_button, 1);
}

TEST(settings_file, empty_is_the_defaults) {
    std::vector<std::string> warnings;
    // The three bytes are the UTF-8 byte order mark some editors put first. It must not count as
    // text of the first line, or a file with nothing but a comment would give a warning.
    const desktop_settings s = parse("\xEF\xBB\xBF# nothing set\n", warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(s.full_screen.has_value());
    EXPECT_FALSE(s.scale.has_value());
    EXPECT_FALSE(s.grace.has_value());
    EXPECT_FALSE(s.hud.has_value());
    expect_default_keys_and_gamepad(s);
}

// One faulty line and the warning it must give. The line is a std::string because some cases
// contain a NUL byte, which would end a C string early.
struct bad_line {
    std::string line;
    const char* warning;
    // The tail of the warning. Cases that give two values get this default; a line that names no
    // known setting passes its own tail, as there is no value to fall back on.
    const char* holds = "; the default is used";
    // Printed through PrintToString, which escapes control bytes, so that a case's name in the
    // test output does not send raw escape sequences to the terminal.
    friend void PrintTo(const bad_line& c, std::ostream* os) { *os << ::testing::PrintToString(c.line); }
};

class settings_line : public ::testing::TestWithParam<bad_line> {};

// The bad line is the third: its setting keeps the default, the good ones around it hold.
TEST_P(settings_line, not_understood_warns_once_and_keeps_the_default) {
    std::vector<std::string> warnings;
    const desktop_settings s = parse("up = W\n\n" + GetParam().line + "\ndown = S\n", warnings);
    ASSERT_EQ(warnings.size(), 1u);
    // For the line "fire = SPACE JUMP" this builds "s.cfg:3: fire names an unknown key 'JUMP'; the
    // default is used".
    EXPECT_EQ(warnings[0], std::string("s.cfg:3: ") + GetParam().warning + GetParam().holds);
    const desktop_settings defaults;
    EXPECT_EQ(s.keys[2], std::vector<int>{KEY_W});
    EXPECT_EQ(s.keys[3], std::vector<int>{KEY_S});
    EXPECT_EQ(s.keys[4], defaults.keys[4]);
    EXPECT_EQ(s.keys[0], defaults.keys[0]);
    EXPECT_FALSE(s.full_screen.has_value());
    EXPECT_FALSE(s.scale.has_value());
    EXPECT_TRUE(s.gamepad.enabled);
    EXPECT_EQ(s.gamepad.fire_button, 1);
    EXPECT_FALSE(s.grace.has_value());
    EXPECT_FALSE(s.hud.has_value());
}

// Cases with a NUL pass an explicit length that counts it: 12 bytes, the NUL and 3 more make 16.
// "\x9b" is a literal of its own because a hex escape would swallow the digits after it. The last
// case has 12 bytes that grow to 48 characters when escaped and still gets no dots, so the limit
// of 40 applies to the user's bytes and not to the escaped text.
INSTANTIATE_TEST_SUITE_P(
    lines, settings_line,
    ::testing::Values(
        bad_line{"fire = SPACE JUMP", "fire names an unknown key 'JUMP'"},
        bad_line{"fire = ESC", "Escape always ends the game and cannot be bound to fire"},
        bad_line{"left =", "left needs at least one key"},
        bad_line{"screen = big", "screen is window or fullscreen, not 'big'"},
        bad_line{"scale = 2.5", "scale is a whole number from 1 to 64, not '2.5'"},
        bad_line{"scale = 0", "scale is a whole number from 1 to 64, not '0'"},
        bad_line{"gamepad = yes", "gamepad is on or off, not 'yes'"},
        bad_line{"gamepad_fire = 0", "gamepad_fire is a button number from 1 to 32, not '0'"},
        bad_line{"grace = -1", "grace is a number of frames from 0 to 70000, not '-1'"},
        bad_line{"grace = 70001", "grace is a number of frames from 0 to 70000, not '70001'"},
        bad_line{"hud = yes", "hud is on or off, not 'yes'"},
        // A line that names no setting sets nothing: it is ignored.
        bad_line{"speed = 9", "unknown setting 'speed'", "; the line is ignored"},
        bad_line{"fullscreen", "not a setting (name = value): 'fullscreen'", "; the line is ignored"},
        // The user's words are quoted with every byte outside printable
        // ASCII escaped (no escape sequence reaches the terminal, no NUL
        // cuts the message short), and at most 40 bytes of them.
        bad_line{"\xFD\xA9\x80\x8E", "not a setting (name = value): '\\xfd\\xa9\\x80\\x8e'",
                 "; the line is ignored"},
        bad_line{"fire = XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
                 "fire names an unknown key 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX'..."},
        bad_line{"fire = A \x1b[2J\x1b]0;owned\x07", "fire names an unknown key '\\x1b[2J\\x1b]0;owned\\x07'"},
        bad_line{std::string("screen = win\0dow", 16), "screen is window or fullscreen, not 'win\\x00dow'"},
        bad_line{std::string("sc\0ale = 2", 10), "unknown setting 'sc\\x00ale'", "; the line is ignored"},
        bad_line{"scale = \x9b" "31m", "scale is a whole number from 1 to 64, not '\\x9b31m'"},
        bad_line{"\x1b[31m red", "not a setting (name = value): '\\x1b[31m red'", "; the line is ignored"},
        bad_line{"fire = \x01\x02\x03\x04\x05\x06\x07\x08\x0e\x0f\x10\x7f",
                 "fire names an unknown key '\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\\x0e\\x0f\\x10\\x7f'"}));

// A warning says what holds for its setting once the whole file is read:
// the value of the line that set it last, before or after the bad one, or
// the default.
struct holding_case {
    const char* name;
    const char* text;
    // All warnings expected for the text, in the order of its lines.
    std::vector<std::string> warnings;
    friend void PrintTo(const holding_case& c, std::ostream* os) { *os << c.name; }
};

class settings_holding : public ::testing::TestWithParam<holding_case> {};

// The settings themselves are dropped: only the wording counts here, and comparing whole vectors
// also catches an extra or missing warning.
TEST_P(settings_holding, the_warning_names_what_is_used) {
    std::vector<std::string> warnings;
    parse(GetParam().text, warnings);
    EXPECT_EQ(warnings, GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    cases, settings_holding,
    ::testing::Values(
        holding_case{"an_earlier_value", "scale = 3\nscale = x\n",
                     {"s.cfg:2: scale is a whole number from 1 to 64, not 'x'; the value on line 1 is used"}},
        holding_case{"a_later_value", "fire = JUMP\n# then\nfire = Z\n",
                     {"s.cfg:1: fire names an unknown key 'JUMP'; the value on line 3 is used"}},
        holding_case{"the_last_of_several", "screen = window\nscreen = huge\nscreen = fullscreen\n",
                     {"s.cfg:2: screen is window or fullscreen, not 'huge'; the value on line 3 is used"}},
        holding_case{"the_default_with_another_setting_set", "gamepad = off\ngamepad_fire = 99\n",
                     {"s.cfg:2: gamepad_fire is a button number from 1 to 32, not '99'; the default is used"}},
        holding_case{"each_of_two_bad_lines", "left = A\nleft = ESC\nleft =\n",
                     {"s.cfg:2: Escape always ends the game and cannot be bound to left; the value on line 1 is used",
                      "s.cfg:3: left needs at least one key; the value on line 1 is used"}}));

// A good line replaces the earlier value and does not add to it: fire ends as Z alone, without Q.
// A bad line replaces nothing, so scale stays 3.
TEST(settings_file, a_later_line_wins) {
    std::vector<std::string> warnings;
    const desktop_settings s = parse("scale = 3\nscale = x\nfire = Q\nfire = JUMP\nfire = Z\n", warnings);
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.keys[4], std::vector<int>{KEY_Z});
}

// Lines ending in carriage returns only are one line to the reader: the
// file is named as such, and nothing of it is used.
TEST(settings_file, old_mac_line_endings_are_named) {
    std::vector<std::string> warnings;
    const desktop_settings s = parse("screen = window\rscale = 2\rfire = Z\r", warnings);
    ASSERT_EQ(warnings.size(), 1u);
    // This warning concerns the whole file, so it has no line number after the name.
    EXPECT_EQ(warnings[0], "s.cfg: the lines end in carriage returns only; save the settings with Unix or DOS line "
                           "endings; the defaults are used");
    EXPECT_FALSE(s.full_screen.has_value());
    EXPECT_FALSE(s.scale.has_value());
    expect_default_keys_and_gamepad(s);
    // One line with a carriage return at its end is an ordinary line.
    warnings.clear();
    EXPECT_EQ(parse("scale = 2\r", warnings).scale, 2);
    EXPECT_TRUE(warnings.empty());
}

// The first ten faults are spelled out and the rest share one closing line: 25 lines give 10 + 1
// warnings, and the last one counts the other 15.
TEST(settings_file, a_flood_of_faults_is_counted_after_ten_warnings) {
    std::vector<std::string> warnings;
    std::string text;
    for (int i = 0; i < 25; ++i) text += "nonsense\n";
    parse(text, warnings);
    ASSERT_EQ(warnings.size(), 11u);
    EXPECT_EQ(warnings[9], "s.cfg:10: not a setting (name = value): 'nonsense'; the line is ignored");
    EXPECT_EQ(warnings.back(), "s.cfg: 15 more lines not understood are ignored");
    warnings.clear();
    // "nonsense" and its newline are 9 bytes, so 11 * 9 cuts the text to exactly 11 lines. One
    // fault is left over, which needs the singular wording.
    parse(text.substr(0, 11 * 9), warnings);
    ASSERT_EQ(warnings.size(), 11u);
    EXPECT_EQ(warnings.back(), "s.cfg: 1 more line not understood is ignored");
    warnings.clear();
    // Exactly ten faults fit, so no closing line may follow.
    parse(text.substr(0, 10 * 9), warnings);
    EXPECT_EQ(warnings.size(), 10u);
}

// Saves HOME and XDG_CONFIG_HOME around each test, since a changed value would otherwise reach
// every later test in the same process.
class settings_place : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string at once, because the pointer from getenv may no longer hold after
        // setenv. A null result is stored as an empty string, since a std::string cannot be built
        // from null.
        old_config = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    }
    void TearDown() override {
        restore("XDG_CONFIG_HOME", old_config);
        restore("HOME", old_home);
    }
    // An empty saved value stands for a variable that was not set, so it is removed again.
    static void restore(const char* name, const std::string& value) {
        if (value.empty()) ::unsetenv(name);
        else ::setenv(name, value.c_str(), 1);
    }
    // Must stay declared before dir: members are initialised in the order of declaration, and dir
    // takes its path from this one.
    sf::testing::temp_folder folder{"settings"};
    std::filesystem::path dir{folder.path()};
    std::string old_config;
    std::string old_home;
};

// An empty or relative XDG_CONFIG_HOME counts as not set, and the path falls back to .config below
// HOME. With neither variable there is no place at all, which is reported as an empty path.
TEST_F(settings_place, is_below_xdg_config_home_else_home) {
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(settings_file_path(), "/cfg/scrollfire/scrollfire.cfg");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(settings_file_path(), "/home/p/.config/scrollfire/scrollfire.cfg");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(settings_file_path(), "/home/p/.config/scrollfire/scrollfire.cfg");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(settings_file_path(), "");
}

TEST_F(settings_place, a_missing_file_is_silent_and_anything_but_a_file_warns) {
    std::vector<std::string> warnings;
    read_settings_file((dir / "none.cfg").string(), warnings);
    EXPECT_TRUE(warnings.empty());

    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
    // reader that opened it plainly would hang the test.
    const std::string fifo = (dir / "fifo.cfg").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    read_settings_file(fifo, warnings);  // must not block
    read_settings_file(dir.string(), warnings);
    {
        // The inner block closes the stream, so the bytes are on disk before the file is read. The
        // size is one byte over the limit, and the content is a plain comment, so only the size
        // can cause the warning.
        std::ofstream big(dir / "big.cfg");
        big << std::string(largest_settings_file + 1, '#');
    }
    read_settings_file((dir / "big.cfg").string(), warnings);
    // The vector was not cleared between the three reads: each adds its warning behind the earlier
    // ones, which gives the order checked below.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], fifo + ": not a regular file; the defaults are used");
    EXPECT_EQ(warnings[1], dir.string() + ": not a regular file; the defaults are used");
    EXPECT_EQ(warnings[2], (dir / "big.cfg").string() + ": larger than a settings file can be (64 KiB); the defaults are used");

    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(dir / "good.cfg") << "fire = Z\n";
    warnings.clear();
    EXPECT_EQ(read_settings_file((dir / "good.cfg").string(), warnings).keys[4], std::vector<int>{KEY_Z});
    EXPECT_TRUE(warnings.empty());
}

// The example shipped with the game reads without a warning, as the defaults.
TEST(settings_file, the_shipped_example_is_the_defaults) {
    std::vector<std::string> warnings;
    const desktop_settings s = read_settings_file(SOURCE_DIR "/packaging/scrollfire.cfg", warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // Present and true, where empty text leaves it unset: the example spells the screen mode out.
    EXPECT_EQ(s.full_screen, true);
    EXPECT_FALSE(s.scale.has_value());
    expect_default_keys_and_gamepad(s);
}

// A modifier named for one side is that key alone, so that Right Ctrl does
// not press a binding of Left Ctrl; a name of neither side is both keys.
struct modifier_case {
    // Serves both as the label of the case and as the key name that is looked up.
    const char* name;
    std::vector<int> scancodes;
    friend void PrintTo(const modifier_case& c, std::ostream* os) { *os << c.name; }
};

class modifier_name : public ::testing::TestWithParam<modifier_case> {};

// Looks the name up directly and then through a fire line, so that both ways must agree on the
// scancodes and their order.
TEST_P(modifier_name, binds_the_keys_of_its_side) {
    EXPECT_EQ(scancodes_of(GetParam().name), GetParam().scancodes);
    std::vector<std::string> warnings;
    const desktop_settings s = parse(std::string("fire = ") + GetParam().name + "\n", warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(s.keys[4], GetParam().scancodes);
}

// Allegro calls the right Alt key KEY_ALTGR, so RALT and ALTGR give the same scancode. The last
// two cases show that letter case does not matter.
INSTANTIATE_TEST_SUITE_P(
    names, modifier_name,
    ::testing::Values(modifier_case{"LCTRL", {KEY_LCONTROL}}, modifier_case{"RCTRL", {KEY_RCONTROL}},
                      modifier_case{"CTRL", {KEY_LCONTROL, KEY_RCONTROL}}, modifier_case{"LSHIFT", {KEY_LSHIFT}},
                      modifier_case{"RSHIFT", {KEY_RSHIFT}}, modifier_case{"SHIFT", {KEY_LSHIFT, KEY_RSHIFT}},
                      modifier_case{"LALT", {KEY_ALT}}, modifier_case{"RALT", {KEY_ALTGR}},
                      modifier_case{"ALTGR", {KEY_ALTGR}}, modifier_case{"ALT", {KEY_ALT, KEY_ALTGR}},
                      modifier_case{"lctrl", {KEY_LCONTROL}}, modifier_case{"Alt", {KEY_ALT, KEY_ALTGR}}));

TEST(settings_file, the_two_sides_of_a_modifier_bind_two_actions) {
    std::vector<std::string> warnings;
    const desktop_settings s =
        parse("left = LCTRL LALT\nright = RCTRL ALTGR\nup = LSHIFT\ndown = RSHIFT\n", warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(s.keys[0], (std::vector<int>{KEY_LCONTROL, KEY_ALT}));
    EXPECT_EQ(s.keys[1], (std::vector<int>{KEY_RCONTROL, KEY_ALTGR}));
    EXPECT_EQ(s.keys[2], std::vector<int>{KEY_LSHIFT});
    EXPECT_EQ(s.keys[3], std::vector<int>{KEY_RSHIFT});
}

struct pad_case {
    const char* name;
    pad_state pad;
    gamepad_settings settings;
    const char* held;  // of "LRUDF" and "E" for Escape
    friend void PrintTo(const pad_case& c, std::ostream* os) { *os << c.name; }
};

class pad_mapping : public ::testing::TestWithParam<pad_case> {};

// Asks for each game key in turn and collects a letter for each one held. The letters match the
// keys by position, so both arrays must change together, and an expected text must keep this
// order: right and up is "RU", not "UR".
TEST_P(pad_mapping, holds_the_game_keys) {
    const pad_case& c = GetParam();
    std::string held;
    const key keys[] = {key::left, key::right, key::up, key::down, key::space, key::esc};
    const char letters[] = "LRUDFE";
    for (int i = 0; i < 6; ++i)
        if (pad_holds(c.pad, c.settings, keys[i])) held += letters[i];
    EXPECT_EQ(held, c.held);
}

// A connected pad with no button pressed. Positive x is right and positive y is down, so (128,
// -128) holds right and up.
pad_state stick(int x, int y) {
    pad_state p;
    p.present = true;
    p.left_stick = {x, y};
    return p;
}

// Keeps the stick centred, so that directions held can come only from the direction pad.
pad_state with_pad(int x, int y) {
    pad_state p = stick(0, 0);
    p.has_pad = true;
    p.pad = {x, y};
    return p;
}

// Each bit is a button and settings count buttons from 1, so button n is bit n - 1: the value 4 is
// bit 2, button 3.
pad_state buttons(uint32_t b) {
    pad_state p = stick(0, 0);
    p.buttons = b;
    return p;
}

// The dead zone includes its limit: a stick exactly at it holds nothing, one step further does.
// Empty braces mean the default settings, gamepad on and button 1 to fire. With all buttons
// pressed only "F" is expected, so none of them may act as Escape.
INSTANTIATE_TEST_SUITE_P(
    pads, pad_mapping,
    ::testing::Values(
        pad_case{"no_pad", pad_state{}, {}, ""},
        pad_case{"at_rest", stick(0, 0), {}, ""},
        pad_case{"inside_the_dead_zone", stick(-stick_dead_zone, stick_dead_zone), {}, ""},
        pad_case{"just_past_the_dead_zone", stick(-stick_dead_zone - 1, stick_dead_zone + 1), {}, "LD"},
        pad_case{"stick_right_up", stick(128, -128), {}, "RU"},
        pad_case{"direction_pad_left_down", with_pad(-128, 128), {}, "LD"},
        pad_case{"first_button_fires", buttons(1), {}, "F"},
        pad_case{"another_button_does_not", buttons(2), {}, ""},
        pad_case{"the_chosen_button_fires", buttons(4), {true, 3}, "F"},
        pad_case{"the_first_no_longer", buttons(1), {true, 3}, ""},
        pad_case{"switched_off", stick(128, 128), {false, 1}, ""},
        pad_case{"every_button_never_ends_the_game", buttons(~0u), {}, "F"}));

}  // namespace
}  // namespace sf
