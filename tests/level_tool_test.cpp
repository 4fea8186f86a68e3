// The level tool: the source language, the dump back to text, the check,
// and the default level built from content/level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "did_you_mean.h"
#include "level_check.h"
#include "level_dump.h"
#include "level_run.h"
#include "level_source.h"
#include "autopilot/autopilot.h"
#include "level/level_decoder.h"
#include "test_support.h"

namespace {

using namespace sf::level;

// Reads each source in binary mode, so no line ending is translated and the parser sees the bytes
// as they are on disk. The path with the directory goes in as the source's name, which is the name
// that parse errors put before their line and column. The `default_level_...` tests and the last
// part of the summary test build from this list.
std::vector<source_file> default_sources() {
    std::vector<source_file> sources;
    for (const char* name : {"patterns.lvl", "rows.lvl", "script.lvl"}) {
        const std::string path = std::string(LEVEL_SOURCE_DIR) + "/" + name;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        sources.push_back({path, text.str()});
    }
    return sources;
}

// Builds one text as a level of a single source. Its fixed name is why the expected messages in
// the error table begin with `test.lvl:`.
parse_result parse_text(const std::string& text) { return parse_level({{"test.lvl", text}}); }

// Collects the names of kinds 0 to 8, the nine words that the `unknown kind` error lists from
// capsule to escort. The test of `closest_word` uses them as its candidates.
std::vector<std::string> kind_names() {
    std::vector<std::string> names;
    for (int k = 0; k <= 8; ++k) names.emplace_back(kind_name(k));
    return names;
}

// Puts one entry on a line, for the text that a failed assertion prints; no test compares its
// result. The overload for findings does the same after `format_finding`.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

std::string joined(const std::vector<finding>& findings) {
    std::string s;
    for (const finding& f : findings) s += format_finding(f) + "\n";
    return s;
}

// Building the dump of some files gives those files again.
void expect_round_trip(const level_files& files, const study_limits& limits = {}) {
    // The limits bear on the times that the dump writes as comments, so they can be small or zero
    // without changing which bytes come back.
    const std::string text = dump_level(files, limits);
    const parse_result again = parse_text(text);
    // A fatal assertion leaves this helper, not the test that called it: a loop over many files
    // goes on with the next one after a failure. The dump is added to each message because it is
    // the text that failed to build.
    ASSERT_TRUE(again.ok()) << joined(again.errors) << text;
    EXPECT_EQ(again.files.script, files.script) << text;
    EXPECT_EQ(again.files.rows, files.rows) << text;
    EXPECT_EQ(again.files.patterns, files.patterns) << text;
}

// The dump is compared by what it builds, not by its text: source to bytes, bytes to dump, dump to
// bytes, and the two sets of bytes must agree. The names and layout of the sources may therefore
// change freely as long as the bytes they make survive a dump.
TEST(level_tool, default_level_builds_dumps_and_builds_again_to_the_same_bytes) {
    const parse_result built = parse_level(default_sources());
    ASSERT_TRUE(built.ok()) << joined(built.errors);
    // 340 bytes are 17 patterns of 20 tiles, the whole table that the game reads.
    EXPECT_EQ(built.files.patterns.size(), 340u);
    expect_round_trip(built.files);
}

// Warnings count here as well as errors: one finding of either severity in the default level fails
// this test, and its text is printed.
TEST(level_tool, default_level_passes_the_check_without_a_finding) {
    const parse_result built = parse_level(default_sources());
    ASSERT_TRUE(built.ok()) << joined(built.errors);
    const std::vector<finding> findings = check_level(built.files);
    EXPECT_TRUE(findings.empty()) << joined(findings);
}

// What the default level promises: every kind 1 to 8, every script code
// 249 to 253 and 255 as its last byte, the tune change, the moan, and a
// length of four to six minutes.
TEST(level_tool, default_level_uses_every_kind_and_code_and_lasts_four_to_six_minutes) {
    const parse_result built = parse_level(default_sources());
    ASSERT_TRUE(built.ok()) << joined(built.errors);
    const bytes& script = built.files.script;
    // One flag for each value a byte can have, so that a kind or code read from the script can be
    // used as an index without a range test.
    std::vector<bool> kinds(256), codes(256);
    for (const sf::script_op& op : sf::decode_script(script)) {
        // No statement of the default script may run past the end of the file, and none may be
        // reached by way of a tune code.
        EXPECT_FALSE(op.cut_short) << "byte " << op.offset;
        EXPECT_FALSE(op.via_tune) << "byte " << op.offset;
        // Looks at the byte where a decoded statement starts, so argument bytes do not count as
        // codes. In `253 250`, a wait of 250 runs, the 253 is marked and the 250 is not.
        codes[script[op.offset]] = true;
        if (op.type == sf::script_op_type::spawn) kinds[op.spawn.kind] = true;
    }
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(kinds[static_cast<size_t>(k)]) << "kind " << k;
    for (int c = 249; c <= 253; ++c) EXPECT_TRUE(codes[static_cast<size_t>(c)]) << "code " << c;
    // Must come before `back()`, which is undefined on an empty vector.
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(script.back(), 255);

    // The frame in which the game, under the autopilot, reads the script's
    // last byte; the timeline's last line gives the same time.
    level_run run(built.files, pilot::autopilot);
    // One minute in frames, the unit in which the run counts. The loop below gives up at ten
    // minutes, so a script that does not end makes the next assertion fail instead of hanging the
    // test.
    const int64_t minute = 60 * frames_per_second;
    while (!run.script_over() && run.frames() < 10 * minute) run.step();
    ASSERT_TRUE(run.script_over());
    // `frames()` counts the frames already run, while times are given by a frame's number from 0.
    // If the last byte is read in the first frame, `frames()` is 1 and the time is frame 0.
    const int64_t over = run.frames() - 1;
    // The range is half open: exactly four minutes passes, exactly six minutes fails.
    EXPECT_GE(over, 4 * minute) << time_text(over);
    EXPECT_LT(over, 6 * minute) << time_text(over);
    const std::string timeline = level_timeline(built.files);
    // The newline before the words and the comma after the time pin the match to the start of a
    // line and to the complete time, so a line that merely mentions the script's end does not
    // satisfy it.
    EXPECT_NE(timeline.find("\nscript over at " + time_text(over) + ", "), std::string::npos) << timeline;
}

// Files with every oddity the dump must carry over as raw bytes.
TEST(level_tool, odd_files_dump_and_build_to_the_same_bytes) {
    // Byte 65 is column 5 of pattern 3, since 3 * 20 + 5 = 65. The 9 put there lies outside the
    // tile numbers 0 to 7, so the dump cannot write that pattern as a readable `pattern`
    // statement.
    bytes patterns(340, 3);
    patterns[65] = 9;
    // Each case is script, rows, patterns. Between them they hold empty files, codes without their
    // arguments, arguments out of range such as speed 0 and wait 0, bytes after an end code, a
    // control code among the first 15 rows, and pattern files a byte short (339) and five bytes
    // long (345).
    const std::vector<level_files> cases = {
        {{}, {}, {}},
        {{249, 0, 250, 7, 250, 254, 3, 0, 50, 1, 1, 0, 0, 253, 0, 12, 255, 254, 9, 1}, {0, 1, 2}, bytes(339, 1)},
        {{250}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 40, 253, 30, 254, 2, 0, 255, 7, 7}, patterns},
        {{253}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 253, 253}, bytes(345, 0)},
        {{254, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 254, 3}, {}},
        {{249}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 252, 253, 4, 254, 4, 0}, {}},
    };
    for (const level_files& files : cases) expect_round_trip(files, {700, 350});

    // The seed is fixed and the output of `mt19937` is laid down by the C++ standard, so a failure
    // comes back with the same files on the next run. An added, removed or reordered draw changes
    // the files that come after it.
    std::mt19937 random(7);
    for (int n = 0; n < 300; ++n) {
        level_files files;
        for (bytes* b : {&files.script, &files.rows, &files.patterns}) {
            // Sizes run from 0 to 63, so empty files occur, and the patterns stay far short of 340
            // bytes.
            const size_t size = random() % 64;
            // About one byte in twelve may have any value; the others lie in 245 to 255, which
            // holds the script codes 249 to 255 and the row codes 253 to 255. Evenly spread bytes
            // would seldom put one code in the place of another's argument or cut one short at the
            // end.
            for (size_t i = 0; i < size; ++i) b->push_back(static_cast<uint8_t>(random() % 12 == 0 ? random() : 245 + random() % 11));
        }
        // The dump's times are comments: the round trip needs none.
        expect_round_trip(files, {0, 0});
        // One file in ten goes on to the check, n = 0, 10 and so on up to 290, which makes 30 of
        // the 300; all of them have been through the round trip by then.
        if (n % 10 != 0) continue;
        // The check reads the same bytes the game would, and must take any.
        const level_report report = study_level(files, {1400, 700});
        // A finding may point one past the last byte, as for a file that ends too soon, so the
        // comparison below allows an offset equal to the size. A file shorter than the game's
        // fixed read may also be reported up to the length of that read: with 40 bytes of patterns
        // the limit is 340, with 10 bytes of rows it is 15. The script gets the limit of 15 too,
        // which is looser than its size when it is very short.
        for (const finding& f : report.findings) {
            const size_t size = f.file == "data.dat" ? files.script.size()
                                : f.file == "back.dat" ? files.rows.size() : files.patterns.size();
            EXPECT_LE(f.offset, std::max<size_t>(size, f.file == "back_set.dat" ? 340 : 15)) << format_finding(f);
        }
        // Whatever the bytes are, the timeline must say when the script is over; this holds for an
        // empty script and for one that is cut short.
        EXPECT_NE(report.timeline.find("script over at "), std::string::npos) << report.timeline;
    }
}

// Readable statements and the bytes they make.
struct bytes_case {
    // A whole level source with its section line. The two members after it are the complete files
    // it must make, so a case about the script also demands that the rows stay empty, and the
    // other way round. The patterns are not compared.
    const char* source;
    bytes script;
    bytes rows;
};

// GoogleTest finds this overload by the type of its argument when it prints a parameter. The
// source goes through `std::string` so that it is shown quoted, with its newlines escaped, on one
// line; a plain `const char*` would be printed with its address.
void PrintTo(const bytes_case& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.source)); }

// Empty, but it needs a name of its own: `TEST_P` and `INSTANTIATE_TEST_SUITE_P` are joined by it,
// and the other tables in this file each have their own class.
class level_statement : public ::testing::TestWithParam<bytes_case> {};

TEST_P(level_statement, makes_its_bytes) {
    const parse_result r = parse_text(GetParam().source);
    ASSERT_TRUE(r.ok()) << joined(r.errors);
    EXPECT_EQ(r.files.script, GetParam().script);
    EXPECT_EQ(r.files.rows, GetParam().rows);
}

// The fifteen plain rows that open back.dat, here all of pattern 0. Control codes are allowed from
// byte 15 on, so a test that wants a hold or an end starts from these, and the first byte it adds
// is at offset 15.
const bytes first15(15, 0);

// Appends to a copy, so `first15` stays as it is for the next caller.
bytes after_first(std::initializer_list<uint8_t> more) {
    bytes b = first15;
    b.insert(b.end(), more);
    return b;
}

// A spawn is eight bytes: 254, kind, x high, x low, dx, dy, energy high, energy low. x=300 becomes
// 1, 44 because 1 * 256 + 44 = 300; dx=-1 becomes 255 and dy=-128 becomes 128 in two's complement;
// fields left out become 0. A wait over 255 is split, 300 into 255 and 45. `hold NAME for` stores
// the rows less one in a byte, so 2 gives 1 and 257 gives 256, which wraps to 0. Patterns are
// numbered in the order they are defined: `a` is 0, `b` is 1.
INSTANTIATE_TEST_SUITE_P(
    level_tool, level_statement,
    ::testing::Values(
        bytes_case{"script\nspawn bouncer x=144 dy=2 energy=3\n", {254, 1, 0, 144, 0, 2, 0, 3}, {}},
        bytes_case{"script\nspawn twin_gun x=300 dx=-1 dy=-128 energy=65535\n", {254, 4, 1, 44, 255, 128, 255, 255}, {}},
        bytes_case{"script\nspawn 9 x=0\nspawn escort x=5 dx=1\n", {254, 9, 0, 0, 0, 0, 0, 0, 254, 8, 0, 5, 1, 0, 0, 0}, {}},
        bytes_case{"script\nspeed 3\ntune intro\ntune main\ncue moan\nwait clear\nend\n",
                   {249, 3, 250, 0, 250, 1, 251, 252, 255}, {}},
        bytes_case{"script\nwait 4\nwait 300\nwait 2s\n", {253, 4, 253, 255, 253, 45, 253, 18}, {}},
        bytes_case{"script\nbytes 249 0 7 # raw\n", {249, 0, 7}, {}},
        bytes_case{"patterns\npattern a 00000000000000000000\npattern b 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
                   "rows\nrow a x15\nrow b\nrow 16 x2\nhold b for 2\nhold a for 257\nhold b while enemies\nend\n",
                   {}, after_first({1, 16, 16, 254, 1, 1, 254, 0, 0, 253, 1, 255})}));

// Each parse error names the file, the line and the column.
struct error_case {
    const char* source;
    const char* message;  // the whole first error
};

void PrintTo(const error_case& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.source)); }

// A class apart from `level_statement`, so that the sources that must fail and those that must
// build are two separate tables.
class level_parse_error : public ::testing::TestWithParam<error_case> {};

TEST_P(level_parse_error, names_its_line) {
    const parse_result r = parse_text(GetParam().source);
    // Stops here when the source builds after all, since `front()` on an empty list of errors is
    // undefined.
    ASSERT_FALSE(r.ok());
    // Compares the complete text of the first error, so a change to any wording in the parser has
    // to be made in the table too. Later errors are not tested, but they are printed on a failure.
    EXPECT_EQ(r.errors.front(), GetParam().message) << joined(r.errors);
}

// An error about a word points at that word; one about a missing part or a misplaced statement
// points at the statement. In `spawn diver x=1 dx=200` the bad field starts at column 17, while a
// spawn without its x is reported at column 1. The tiles of a pattern are reported at the start of
// their word, and the message counts the tile from 0. In a new case, take care with `\xBF`: a hex
// escape swallows the hex digits that follow, so the word after it must not begin with a digit or
// a letter from a to f.
INSTANTIATE_TEST_SUITE_P(
    level_tool, level_parse_error,
    ::testing::Values(
        error_case{"spawn bouncer x=1\n", "test.lvl:1:1: error: 'spawn' before any section: start with 'patterns', 'rows' or 'script'"},
        error_case{"script\n\n  spawn dragon x=1\n",
                   "test.lvl:3:9: error: unknown kind 'dragon': expected capsule, bouncer, hoverer, diver, twin_gun, sweeper, "
                   "weaver, looper, escort, or a kind number 0 to 255"},
        error_case{"script\nspawn diver dy=1\n", "test.lvl:2:1: error: a spawn needs its x (x=0 to 288 puts it on the screen)"},
        // A byte order mark is skipped: the columns of the first line count from after it.
        error_case{"\xEF\xBB\xBFscript\nfly\n",
                   "test.lvl:2:1: error: unknown statement 'fly' in script: expected speed, tune, cue, wait, spawn, end or bytes"},
        error_case{"\xEF\xBB\xBFsprite\n", "test.lvl:1:1: error: 'sprite' before any section: start with 'patterns', 'rows' or 'script'"},
        // A long word is quoted to 40 characters, a NUL in a word shown as \0.
        error_case{"script\ntune abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz\n",
                   "test.lvl:2:6: error: unknown tune 'abcdefghijklmnopqrstuvwxyzabcdefghijklmn'...: expected 'intro' or 'main'"},
        // Rows with no patterns at all: one error, not one per row.
        error_case{"rows\nrow sea x15\nrow sea\nhold sea for 3\n",
                   "test.lvl:2:5: error: no pattern named 'sea': no source has a 'patterns' section (is patterns.lvl missing "
                   "from the build?)"},
        error_case{"script\nspawn diver x=70000\n", "test.lvl:2:13: error: x 70000 is outside 0 to 65535"},
        error_case{"script\nspawn diver x=1 dx=200\n", "test.lvl:2:17: error: dx 200 is outside -128 to 127"},
        error_case{"script\nspawn diver x=1 speed=2\n", "test.lvl:2:17: error: unknown field 'speed': expected x, dx, dy or energy"},
        error_case{"script\nspawn diver x=1 x=2\n", "test.lvl:2:17: error: 'x' is given twice"},
        error_case{"script\nspawn diver x=1 dy\n", "test.lvl:2:17: error: expected KEY=VALUE, not 'dy'"},
        error_case{"script\nspeed 0\n", "test.lvl:2:7: error: speed 0 has no meaning (frames per row); write 'bytes 249 0' to force it"},
        error_case{"script\nspeed 256\n", "test.lvl:2:7: error: the speed 256 is outside 1 to 255"},
        error_case{"script\ntune loud\n", "test.lvl:2:6: error: unknown tune 'loud': expected 'intro' or 'main'"},
        error_case{"script\ncue bang\n", "test.lvl:2:5: error: unknown cue 'bang': the only cue is 'moan'"},
        error_case{"script\nwait 0\n", "test.lvl:2:6: error: wait 0 makes the script wait 65536 runs; write 'bytes 253 0' to force it"},
        error_case{"script\nwait soon\n", "test.lvl:2:6: error: the wait must be a number, not 'soon'"},
        error_case{"script\nwait -2s\n", "test.lvl:2:6: error: the wait must be a number of runs or of seconds (like 2.5s), not '-2s'"},
        error_case{"script\nfly away\n",
                   "test.lvl:2:1: error: unknown statement 'fly' in script: expected speed, tune, cue, wait, spawn, end or bytes"},
        error_case{"script\nbytes 1 256\n", "test.lvl:2:9: error: a byte 256 is outside 0 to 255"},
        error_case{"script\nend now\n", "test.lvl:2:5: error: expected 'end'"},
        error_case{"script extra\n", "test.lvl:1:8: error: a section name stands alone on its line"},
        error_case{"patterns\npattern sea 0000000000000000000\n", "test.lvl:2:13: error: pattern 'sea' has 19 tiles, not 20"},
        error_case{"patterns\npattern sea 00000000000000000008\n",
                   "test.lvl:2:13: error: tile '8' in column 19 is not a tile number 0 to 7"},
        error_case{"patterns\npattern Sea 00000000000000000000\n",
                   "test.lvl:2:9: error: 'Sea' is not a pattern name (lower case letters, digits and _, not xN)"},
        error_case{"patterns\npattern a 00000000000000000000\npattern a 00000000000000000000\n",
                   "test.lvl:3:9: error: pattern 'a' is defined twice"},
        error_case{"patterns\nbytes 1 2\npattern a 00000000000000000000\n",
                   "test.lvl:3:1: error: pattern 'a' would start at byte 2, inside a pattern: raw bytes before it must come in "
                   "whole patterns of 20"},
        error_case{"patterns\npattern land 22222222222222222222\nrows\nrow sea\n",
                   "test.lvl:4:5: error: no pattern named 'sea': define it with 'pattern NAME TILES' or give a number 0 to 16"},
        error_case{"rows\nrow 17\n", "test.lvl:2:5: error: a pattern number 17 is outside 0 to 16"},
        error_case{"rows\nrow 1 12\n", "test.lvl:2:7: error: expected a repeat count like x12, not '12'"},
        error_case{"rows\nrow 1 x15\nhold 1 for 1\n", "test.lvl:3:12: error: the rows of a hold 1 is outside 2 to 257"},
        error_case{"rows\nrow 1 x15\nhold 1 until dawn\n",
                   "test.lvl:3:1: error: expected 'hold NAME for ROWS' or 'hold NAME while enemies'"},
        error_case{"rows\nrow 1 x3\nhold 1 for 4\n",
                   "test.lvl:3:1: error: 'hold' at byte 3: the first 15 bytes of back.dat are plain rows, read before the "
                   "stream starts"},
        error_case{"rows\nend\n",
                   "test.lvl:2:1: error: 'end' at byte 0: the first 15 bytes of back.dat are plain rows, read before the "
                   "stream starts"},
        // A slip of the pen is named, with the word it most likely was.
        error_case{"script\nspawn bouncr x=1\n",
                   "test.lvl:2:7: error: unknown kind 'bouncr' (did you mean 'bouncer'?): expected capsule, bouncer, "
                   "hoverer, diver, twin_gun, sweeper, weaver, looper, escort, or a kind number 0 to 255"},
        error_case{"script\nspawn wevaer x=1\n",
                   "test.lvl:2:7: error: unknown kind 'wevaer' (did you mean 'weaver'?): expected capsule, bouncer, "
                   "hoverer, diver, twin_gun, sweeper, weaver, looper, escort, or a kind number 0 to 255"},
        error_case{"script\nspwan diver x=1\n",
                   "test.lvl:2:1: error: unknown statement 'spwan' in script (did you mean 'spawn'?): expected speed, "
                   "tune, cue, wait, spawn, end or bytes"},
        error_case{"script\ntune mian\n", "test.lvl:2:6: error: unknown tune 'mian' (did you mean 'main'?): expected 'intro' or 'main'"},
        error_case{"script\nwait claer\n",
                   "test.lvl:2:6: error: the wait must be a number or 'clear', not 'claer' (did you mean 'clear'?)"},
        error_case{"script\nspawn diver x=1 enrgy=2\n",
                   "test.lvl:2:17: error: unknown field 'enrgy' (did you mean 'energy'?): expected x, dx, dy or energy"},
        error_case{"scirpt\n",
                   "test.lvl:1:1: error: 'scirpt' before any section (did you mean 'script'?): start with 'patterns', "
                   "'rows' or 'script'"},
        error_case{"rows\nrow 1 x15\nrwo 1\n",
                   "test.lvl:3:1: error: unknown statement 'rwo' in rows (did you mean 'row'?): expected row, hold, end "
                   "or bytes"},
        error_case{"rows\nrow 1 x15\nhold 1 whlie enemies\n",
                   "test.lvl:3:8: error: expected 'hold NAME for ROWS' or 'hold NAME while enemies', not 'whlie' (did "
                   "you mean 'while'?)"},
        error_case{"patterns\npattern sea 00000000000000000000\nrows\nrow saa x15\n",
                   "test.lvl:4:5: error: no pattern named 'saa' (did you mean 'sea'?): define it with 'pattern NAME "
                   "TILES' or give a number 0 to 16"},
        error_case{"patterns\npatern sea 00000000000000000000\n",
                   "test.lvl:2:1: error: unknown statement 'patern' in patterns (did you mean 'pattern'?): expected "
                   "'pattern', 'fill' or 'bytes'"},
        // Two words as near as each other: neither is offered.
        error_case{"script\nspawn diver x=1 dz=1\n", "test.lvl:2:17: error: unknown field 'dz': expected x, dx, dy or energy"},
        // The spare patterns filled: by a pattern that is defined, once.
        error_case{"patterns\npattern sea 00000000000000000000\nfill see\n",
                   "test.lvl:3:6: error: no pattern named 'see' (did you mean 'sea'?): define it with 'pattern NAME "
                   "TILES' or give a number 0 to 16"},
        error_case{"patterns\npattern sea 00000000000000000000\nfill 3\n",
                   "test.lvl:3:6: error: pattern 3 is not defined, so it cannot fill the others"},
        error_case{"patterns\npattern sea 00000000000000000000\nfill sea\nfill sea\n",
                   "test.lvl:4:1: error: the patterns are filled twice (the first 'fill' is at line 3)"},
        error_case{"patterns\npattern sea 00000000000000000000\nfill\n", "test.lvl:3:1: error: expected 'fill NAME'"},
        error_case{"patterns\npattern sea 00000000000000000000\nbytes 1 2\nfill sea\n",
                   "test.lvl:4:1: error: the patterns end inside a pattern (byte 22): raw bytes before 'fill' must "
                   "come in whole patterns of 20"}));

// `fill NAME` makes every pattern no statement defines, up to the 17 the
// game reads, a copy of NAME, wherever it stands in the section.
TEST(level_tool, fill_makes_the_spare_patterns_copies_of_one) {
    // The `fill` stands before the pattern it names, which must work. `sea` is still pattern 0 and
    // `land` pattern 1, because `fill` takes no number of its own; patterns 2 to 16 are the
    // copies.
    const parse_result r = parse_text("patterns\nfill sea\npattern sea 00000000000000000000\n"
                                      "pattern land 22222222222222222222\nrows\nrow land x15\n");
    ASSERT_TRUE(r.ok()) << joined(r.errors);
    // Guards the indexing below, which goes up to byte 339.
    ASSERT_EQ(r.files.patterns.size(), 340u);
    // Bytes 20 to 39 are `land`, of tile 2. Bytes 0 to 19 are `sea` itself and 40 to 339 its
    // copies, of tile 0.
    for (size_t i = 0; i < 340; ++i) EXPECT_EQ(r.files.patterns[i], i >= 20 && i < 40 ? 2 : 0) << "byte " << i;
    EXPECT_TRUE(r.warnings.empty()) << joined(r.warnings);
    // The filled bytes point at the fill.
    EXPECT_EQ(r.places.patterns[339].line, 2);
    EXPECT_EQ(r.places.patterns[39].line, 4);
    EXPECT_TRUE(check_level(r.files).empty()) << joined(check_level(r.files));

    std::string all17 = "patterns\n";
    for (int p = 0; p < 17; ++p) all17 += "pattern p" + std::to_string(p) + " 00000000000000000000\n";
    const parse_result full = parse_text(all17 + "fill p0\n");
    // A `fill` with nothing to do is a warning: the level still builds, with its 340 bytes
    // complete.
    ASSERT_TRUE(full.ok()) << joined(full.errors);
    EXPECT_EQ(full.files.patterns.size(), 340u);
    ASSERT_EQ(full.warnings.size(), 1u);
    EXPECT_EQ(full.warnings[0], "test.lvl:19:1: warning: all 17 patterns are defined: 'fill' has none left to fill");
}

TEST(level_tool, no_word_is_offered_for_one_that_is_nothing_like_a_known_one) {
    // An empty result means that there is nothing to offer. The empty word and a single letter are
    // in the list because a very short word is only a few letters away from many others.
    for (const char* word : {"dragon", "x", "zzzzzzzzzz", ""}) EXPECT_EQ(closest_word(word, kind_names()), "") << word;
    // One letter is missing here, and in the next line the underscore; both are near enough to be
    // offered.
    EXPECT_EQ(closest_word("loper", kind_names()), "looper");
    EXPECT_EQ(closest_word("twingun", kind_names()), "twin_gun");
    EXPECT_EQ(closest_word("bouncer", kind_names()), "");  // a known word needs no offer
}

// A NUL inside a word is part of it, and shown as \0.
TEST(level_tool, a_nul_in_a_word_is_shown_as_backslash_0) {
    // The length is given because a string made from the literal alone would stop at the NUL: 7
    // characters for `script` and its newline, 6 for `cue mo`, 1 for the NUL and 3 for `an` and
    // its newline make 17.
    const parse_result r = parse_text(std::string("script\ncue mo\0an\n", 17));
    ASSERT_FALSE(r.ok());
    // The expected text holds a backslash, an x and two zeros in place of the NUL, not the NUL
    // itself. The offer of `moan` shows that the NUL counts as one extra letter when words are
    // compared, and does not end the word.
    EXPECT_EQ(r.errors.front(), "test.lvl:2:5: error: unknown cue 'mo\\x00an' (did you mean 'moan'?): the only cue is 'moan'");
}

TEST(level_tool, errors_in_several_sources_name_their_own_file_and_line) {
    const parse_result r = parse_level({{"a.lvl", "patterns\npattern sea 00000000000000000000\n"},
                                        {"b.lvl", "rows\nrow sea x15\n\nrow land\nhold sea for 4\nend\n"}});
    // The unknown pattern still takes its row: no follow-on error about the hold.
    ASSERT_EQ(r.errors.size(), 1u) << joined(r.errors);
    EXPECT_EQ(r.errors[0], "b.lvl:4:5: error: no pattern named 'land': define it with 'pattern NAME TILES' or give a number 0 to 16");
}

// A finding of the check on a level built from source names the line and
// column that wrote the byte; the same files without their source, the byte.
struct sourced_case {
    const char* name;
    const char* script;  // after a clean patterns and rows source
    // Part of a finding printed with the places of the source. The member after it is part of the
    // same finding printed from the files alone.
    const char* with_source;
    const char* without;
};

void PrintTo(const sourced_case& c, std::ostream* os) { *os << c.name; }

class level_sourced_finding : public ::testing::TestWithParam<sourced_case> {};

TEST_P(level_sourced_finding, points_at_the_source) {
    const sourced_case& c = GetParam();
    const parse_result r = parse_level({{"rows.lvl", "patterns\npattern sea 00000000000000000000\nrows\nrow sea x16\nend\n"},
                                        {"level.lvl", c.script}});
    ASSERT_TRUE(r.ok()) << joined(r.errors);
    const std::vector<finding> findings = check_level(r.files);
    std::string with, without;
    // Each finding is printed in both forms from the same offset; the difference lies only in
    // whether the places are passed.
    for (const finding& f : findings) {
        with += format_finding(f, &r.places) + "\n";
        without += format_finding(f) + "\n";
    }
    // Looks for a part of the text, so further findings and the rest of a long message do not
    // matter to a case.
    EXPECT_NE(with.find(c.with_source), std::string::npos) << with;
    EXPECT_NE(without.find(c.without), std::string::npos) << without;
}

// In the first case `wait 2` takes bytes 0 and 1, the spawn's code and kind bytes 2 and 3, and so
// its x starts at byte 4; in the source the `x=` stands at column 19, after the extra spaces. A
// wait in seconds becomes a whole number of runs, which is why a wave after `wait 3s` comes at
// 0:02.97. The names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    level_tool, level_sourced_finding,
    ::testing::Values(
        sourced_case{"x_off_the_screen", "script\nwait 2\n\n  spawn bouncer   x=999 dy=2\n",
                     "level.lvl:4:19: warning: x 999 lies off the screen (0 to 288): the bouncer never comes into view",
                     "data.dat: byte 4: warning: x 999 lies off the screen"},
        sourced_case{"raw_speed_0", "script\nbytes 249 0\n", "level.lvl:2:11: error: speed 0: the background moves",
                     "data.dat: byte 1: error: speed 0"},
        sourced_case{"wait_that_never_ends", "script\nspawn hoverer x=1000 dy=1\nwait clear\n",
                     "level.lvl:3:1: error: this wait for an empty enemy table can never end: the hoverer spawned at byte 0",
                     "data.dat: byte 8: error: this wait"},
        // Past the end of a file cut short: at its last byte, the last tile
        // of the one pattern (line 2, column 13 + 19).
        sourced_case{"too_few_patterns", "script\nend\n",
                     "rows.lvl:2:32: error: the file ends after 20 bytes (1 whole patterns); the game reads 340",
                     "back_set.dat: byte 20: error: the file ends after 20 bytes"},
        sourced_case{"wave_after_the_rows", "script\nwait 3s\n\nspawn bouncer x=100 dy=2\n",
                     "level.lvl:4:1: warning: this wave comes at 0:02.97, after the rows ended at 0:00.05",
                     "data.dat: byte 2: warning: this wave comes at 0:02.97"},
        sourced_case{"rows_that_end_before_the_last_wave", "script\nwait 3s\nspawn bouncer x=100 dy=2\n",
                     "rows.lvl:5:1: warning: the rows end at 0:00.05, before the script's last wave at 0:02.97",
                     "back.dat: byte 16: warning: the rows end"}),
    [](const ::testing::TestParamInfo<sourced_case>& param_info) { return std::string(param_info.param.name); });

// Each finding of the check, on a small level that is clean but for one
// thing.
struct finding_case {
    // Used as the test's name by the function at the end of the table, so it must be unique and
    // made of letters, digits and underscores.
    const char* name;
    level_files files;
    // The file as the check names it: data.dat is the script, back.dat the rows and back_set.dat
    // the patterns. The offset that follows counts bytes in that file from 0.
    const char* file;
    size_t offset;
    severity level;
    const char* words;  // part of the message
};

// The base for the cases below: an empty script, fifteen rows with an end code at byte 15, and 17
// patterns of tile 0. The helpers that follow replace one of the three files and keep the other
// two.
level_files clean_level() { return {{}, after_first({255}), bytes(340, 0)}; }

level_files with_script(bytes script) {
    level_files f = clean_level();
    f.script = std::move(script);
    return f;
}

level_files with_rows(bytes rows) {
    level_files f = clean_level();
    f.rows = std::move(rows);
    return f;
}

level_files with_patterns(bytes patterns) {
    level_files f = clean_level();
    f.patterns = std::move(patterns);
    return f;
}

// The offset must be below 340, as it is not tested here. Offset 65 is column 5 of pattern 3.
bytes tile_at(size_t offset, uint8_t tile) {
    bytes p(340, 0);
    p[offset] = tile;
    return p;
}

// Builds the eight bytes of a spawn as the parser would, with x and energy as two bytes, high byte
// first. x = 1000 gives 3 and 232, since 3 * 256 + 232 = 1000. The kind is at byte 1 and the x at
// byte 2, which is where the table expects findings about them. x and energy must lie in 0 to
// 65535, or their upper bits are lost.
bytes spawn(uint8_t kind, int x, int8_t dx, int8_t dy, int energy) {
    return {254, kind, static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x & 255), static_cast<uint8_t>(dx),
            static_cast<uint8_t>(dy), static_cast<uint8_t>(energy >> 8), static_cast<uint8_t>(energy & 255)};
}

// Takes the first part by value, so the caller's own bytes are not changed, and calls can be
// nested to chain several parts. Offsets add up: after one `spawn` the next part begins at byte 8.
bytes then(bytes a, const bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A twin gun out of reach spawned at once, and a hold read later.
level_files twin_gun_and_hold() {
    // x = 2000 is far beyond the screen's 0 to 288. The hold is at byte 17, after the fifteen
    // first rows and two more, so the twin gun is already there when it is read.
    level_files f = with_script(spawn(4, 2000, 0, 0, 0));
    f.rows = after_first({0, 0, 253, 1, 255});
    return f;
}

// A hoverer the autopilot shoots down, and a hold read many seconds later,
// long before the next wave.
level_files hold_long_after_a_fight() {
    // The script waits until the hoverer is gone and then 255 runs more before the bouncer comes.
    // The 200 rows added below put the hold at byte 15 + 200 = 215, to be read inside that quiet
    // stretch, when the enemy table is empty.
    level_files f = with_script(then(then(spawn(2, 80, 1, 1, 2), {252, 253, 255}), then(spawn(1, 100, 0, 2, 0), {255})));
    f.rows = first15;
    f.rows.insert(f.rows.end(), 200, 0);
    f.rows.insert(f.rows.end(), {253, 0});
    f.rows.insert(f.rows.end(), 100, 0);
    f.rows.push_back(255);
    return f;
}

// The same after a wait that the player ends: under the autopilot too the
// hold never ends.
level_files inert_kind_after_a_wait_and_hold() {
    // The first spawn takes bytes 0 to 7 and the wait byte 8, so the kind 9 is spawned at byte 9,
    // the place that the finding names. The 40 rows below put the hold at byte 15 + 40 = 55, late
    // enough for the wait to have ended first.
    level_files f = with_script(then(then(spawn(2, 100, 1, 1, 3), {252}), then(spawn(9, 100, 0, 0, 0), {255})));
    f.rows = after_first({});
    f.rows.insert(f.rows.end(), 40, 0);
    f.rows.insert(f.rows.end(), {253, 1, 255});
    return f;
}

void PrintTo(const finding_case& c, std::ostream* os) { *os << c.name; }

class level_check_finding : public ::testing::TestWithParam<finding_case> {};

TEST_P(level_check_finding, is_reported_with_file_and_offset) {
    const finding_case& c = GetParam();
    const std::vector<finding> findings = check_level(c.files);
    bool found = false;
    // File, offset, severity and words must all match in the same finding; matches spread over
    // several findings do not count. Other findings beside it are allowed.
    for (const finding& f : findings)
        if (f.file == c.file && f.offset == c.offset && f.level == c.level &&
            f.message.find(c.words) != std::string::npos)
            found = true;
    EXPECT_TRUE(found) << joined(findings);
    // Also tests the opposite: a case that expects a warning fails if the check reports an error
    // anywhere, so its level must not hold a second, worse problem. A case that expects an error
    // may have warnings as well.
    EXPECT_EQ(has_errors(findings), c.level == severity::error) << joined(findings);
}

// A bad value is reported at the byte that holds it, a statement cut short at its code: `249 0`
// gives byte 1, but `253 2 249` gives byte 2, where the 249 stands. A hold added after the first
// rows has its code at byte 15, its pattern at 16 and its count at 17. A file that is too short is
// reported at its size, 339 or 10, one past its last byte. For an enemy out of reach the error
// belongs to the wait or hold that it blocks, and the message names the spawn's byte.
INSTANTIATE_TEST_SUITE_P(
    level_tool, level_check_finding,
    ::testing::Values(
        finding_case{"speed_0", with_script({249, 0}), "data.dat", 1, severity::error, "speed 0"},
        finding_case{"speed_cut_short", with_script({253, 2, 249}), "data.dat", 2, severity::error, "cut short"},
        finding_case{"tune_cut_short", with_script({250}), "data.dat", 0, severity::error, "no tune starts"},
        finding_case{"wait_cut_short", with_script({253}), "data.dat", 0, severity::error, "65535 runs"},
        finding_case{"spawn_cut_short", with_script({254, 1, 0, 100}), "data.dat", 0, severity::error, "cut short"},
        finding_case{"tune_2", with_script({250, 2}), "data.dat", 1, severity::warning, "starts no tune"},
        finding_case{"tune_byte_as_code", with_script({250, 251}), "data.dat", 1, severity::warning, "as code 251"},
        finding_case{"wait_0", with_script({253, 0}), "data.dat", 1, severity::warning, "65536 runs"},
        finding_case{"lost_byte", with_script({3}), "data.dat", 0, severity::warning, "does nothing"},
        finding_case{"inert_kind", with_script(spawn(9, 100, 0, 1, 0)), "data.dat", 1, severity::warning, "inert"},
        finding_case{"wait_after_inert_kind", with_script(then(spawn(200, 100, 0, 1, 0), {253, 3, 252})), "data.dat", 10,
                     severity::error, "can never end"},
        finding_case{"wait_after_hoverer_out_of_reach", with_script(then(spawn(2, 1000, 0, 1, 0), {252})), "data.dat", 8,
                     severity::error, "hoverer spawned at byte 0 never leaves"},
        finding_case{"wait_after_looper_out_of_reach", with_script(then(spawn(7, 3000, 0, 0, 5), {252})), "data.dat", 8,
                     severity::error, "can never end"},
        finding_case{"wait_after_escort_that_stays_below",
                     with_script(then(spawn(8, 100, 0, 0, 16), {253, 40, 252})), "data.dat", 10, severity::error,
                     "escort spawned at byte 0"},
        finding_case{"escort_below_the_screen", with_script(spawn(8, 100, 1, 1, 16)), "data.dat", 0, severity::warning,
                     "the escort at x 100 never comes into view"},
        finding_case{"bouncer_off_the_side", with_script(spawn(1, 400, 0, 2, 0)), "data.dat", 2, severity::warning,
                     "x 400 lies off the screen (0 to 288): the bouncer never comes into view"},
        // Gone in its first frame, as a weaver far past the side is: off the screen, not inert.
        finding_case{"weaver_far_past_the_side", with_script(spawn(6, 1100, 4, 3, 4)), "data.dat", 2, severity::warning,
                     "x 1100 lies off the screen (0 to 288): the weaver never comes into view"},
        finding_case{"weaver_energy_0", with_script(spawn(6, 100, 0, 2, 0)), "data.dat", 0, severity::warning,
                     "explodes in its first frame"},
        finding_case{"hoverer_too_strong", with_script(spawn(2, 100, 1, 1, 30000)), "data.dat", 0, severity::warning,
                     "more than a minute"},
        finding_case{"diver_that_can_leave_a_still_capsule", with_script(then({253, 1}, spawn(3, 100, 0, 0, 0))), "data.dat", 2,
                     severity::warning, "its capsule would not move"},
        finding_case{"looper_that_leaves_a_still_capsule", with_script(spawn(7, 100, 0, 0, 3)), "data.dat", 0,
                     severity::warning, "its capsule would not move"},
        finding_case{"spawned_explosion", with_script(spawn(255, 100, 0, 1, 0)), "data.dat", 1, severity::warning,
                     "explosion"},
        finding_case{"tile_9", with_patterns(tile_at(65, 9)), "back_set.dat", 65, severity::error,
                     "tile 9 (pattern 3, column 5)"},
        finding_case{"patterns_short", with_patterns(bytes(339, 0)), "back_set.dat", 339, severity::error, "ends after 339"},
        finding_case{"patterns_long", with_patterns(bytes(341, 0)), "back_set.dat", 340, severity::warning, "never read"},
        finding_case{"rows_short", with_rows(bytes(10, 0)), "back.dat", 10, severity::error, "ends after 10"},
        finding_case{"first_row_17", with_rows({0, 0, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255}), "back.dat", 2,
                     severity::error, "row pattern 17"},
        finding_case{"first_row_control_code", with_rows({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 254, 255}),
                     "back.dat", 14, severity::error, "plain rows"},
        finding_case{"row_40", with_rows(after_first({1, 40, 255})), "back.dat", 16, severity::error, "row pattern 40"},
        finding_case{"row_252", with_rows(after_first({252, 255})), "back.dat", 15, severity::error, "row pattern 252"},
        finding_case{"hold_pattern_30", with_rows(after_first({254, 30, 5, 255})), "back.dat", 16, severity::error,
                     "hold pattern 30"},
        finding_case{"hold_while_pattern_20", with_rows(after_first({253, 20, 255})), "back.dat", 16, severity::error,
                     "hold pattern 20"},
        finding_case{"hold_while_cut_short", with_rows(after_first({0, 253})), "back.dat", 16, severity::error,
                     "cut short"},
        finding_case{"hold_for_cut_short", with_rows(after_first({254, 3})), "back.dat", 15, severity::error, "cut short"},
        finding_case{"hold_count_0", with_rows(after_first({254, 3, 0, 255})), "back.dat", 17, severity::warning,
                     "257 rows"},
        finding_case{"after_the_end", with_rows(after_first({255, 1, 2})), "back.dat", 16, severity::warning,
                     "2 bytes after the end"},
        finding_case{"hold_with_no_enemy", with_rows(after_first({0, 253, 1, 255})), "back.dat", 16, severity::warning,
                     "no enemy is alive"},
        finding_case{"hold_before_its_wave_as_the_autopilot_plays", hold_long_after_a_fight(), "back.dat", 215,
                     severity::warning, "as the autopilot plays): it gives one row and no hold; the next enemy comes at"},
        finding_case{"rows_that_end_before_the_last_wave", with_script(then({253, 30}, spawn(1, 100, 0, 2, 0))),
                     "back.dat", 15, severity::warning, "before the script's last wave"},
        finding_case{"a_wave_after_the_rows", with_script(then({253, 30}, then(spawn(1, 100, 0, 2, 0), spawn(1, 10, 0, 2, 0)))),
                     "data.dat", 2, severity::warning, "after the rows ended at 0:00.00: it flies over pattern 0, which the "
                     "background shows from the rows' end on (and so does the spawn after it)"},
        finding_case{"hold_after_twin_gun_out_of_reach", twin_gun_and_hold(), "back.dat", 17, severity::error,
                     "twin_gun spawned at byte 0 of data.dat never leaves"},
        finding_case{"hold_after_inert_kind_after_a_wait", inert_kind_after_a_wait_and_hold(),
                     "back.dat", 55, severity::error, "this hold can never end: the kind 9 spawned at byte 9"}),
    [](const ::testing::TestParamInfo<finding_case>& param_info) { return std::string(param_info.param.name); });

// A weaver removed in its first frame has left: it is not an inert record.
TEST(level_tool, an_enemy_gone_in_its_first_frame_is_not_inert) {
    const std::vector<finding> findings = check_level(with_script(spawn(6, 1100, 4, 3, 4)));
    // Exactly one finding: the table's case for the same weaver would still pass if a second one
    // called it inert, and this test would not.
    ASSERT_EQ(findings.size(), 1u) << joined(findings);
    EXPECT_NE(findings[0].message.find("lies off the screen"), std::string::npos) << joined(findings);
}

// A hoverer, twin gun or looper that the player can shoot keeps a wait going
// only until it is destroyed: no finding. So does a bouncer that leaves.
TEST(level_tool, waits_that_the_player_can_end_are_not_findings) {
    // Four spawns with energies 3, 20, 4 and 0, all inside the screen's 0 to 288, then ten runs of
    // waiting and a wait for the empty table. The rows below add a hold at byte 15 + 3 = 18, so
    // both ways of waiting for enemies are covered.
    const bytes script = then(then(then(spawn(2, 100, 1, 1, 3), spawn(4, 16, 1, 1, 20)),
                                   then(spawn(7, 40, 2, 0, 4), spawn(1, 100, 0, 1, 0))),
                              {253, 10, 252, 255});
    level_files f = with_script(script);
    f.rows = after_first({0, 0, 0, 253, 1, 255});
    const std::vector<finding> findings = check_level(f);
    EXPECT_TRUE(findings.empty()) << joined(findings);
}

}  // namespace

namespace {

// The real game on the headless platform, on the level's files and the
// fixture's pictures, flown by the autopilot or held still; returns the
// frames at which the hold of the rows and the wait of the script end.
struct game_ends {
    // Frame numbers counted from 0, in the order in which they happened.
    std::vector<int64_t> hold_ends, wait_ends;
};

game_ends play_in_game(const level_files& files, bool autopilot) {
    sf::testing::test_game t;
    t.dir.write("data.dat", files.script);
    t.dir.write("back.dat", files.rows);
    t.dir.write("back_set.dat", files.patterns);
    // Not an `ASSERT_`: those return without a value, which does not compile in a function that
    // returns one.
    EXPECT_EQ(t.start(), "");
    game_ends out;
    sf::game& g = *t.g;
    // The state as it was after the frame before. An end is seen as a change from true to false,
    // so both start as false.
    bool holding = false, waiting = false;
    // 70 * 60 frames are one minute at 70 frames a second. A hold or wait still going then is not
    // recorded, and the tests notice it by the number of ends.
    for (int64_t frame = 0; frame < 70 * 60; ++frame) {
        // The keys are chosen from the state the last frame left and set before the next frame
        // runs, so the autopilot reacts to what it could have seen. The still ship gets an empty
        // set.
        const sf::key_set keys = autopilot ? sf::autopilot_keys(g) : sf::key_set{0};
        // Sets all five keys on each frame, held or not: a key that the autopilot no longer wants
        // has to be released, or it would stay down from an earlier frame.
        for (sf::key k : {sf::key::left, sf::key::right, sf::key::up, sf::key::down, sf::key::space})
            t.keys.hold(k, sf::holds(keys, k));
        // Filled up again before each frame, so that damage does not add up over the minute and
        // the ship lives to see the later waves.
        g.your_life = 5;
        sf::run_frame(g);
        // Compares the frame just run with the one before it, so it must stand above the two lines
        // that store the new state; after them no change would be seen. A hold has to last to the
        // end of at least one frame to be noticed.
        if (holding && g.back_wait != sf::enemy_hold) out.hold_ends.push_back(frame);
        if (waiting && g.wait_for_enemies == 0) out.wait_ends.push_back(frame);
        holding = g.back_wait == sf::enemy_hold;
        waiting = g.wait_for_enemies == 1;
    }
    return out;
}

// The frames ("m:ss.cc") of the timeline's lines that contain words.
std::vector<std::string> times_of(const std::string& timeline, const std::string& words) {
    std::vector<std::string> out;
    std::istringstream lines(timeline);
    for (std::string line; std::getline(lines, line);)
        if (line.find(words) != std::string::npos) out.push_back(line.substr(0, line.find_first_of(" +")));
    return out;
}

// Writes the game's frames with the function that gives the timeline its times, so the two can be
// compared as text. Nothing is lost by that: at 70 frames a second two neighbouring frames are
// more than a hundredth of a second apart and get different times.
std::vector<std::string> as_times(const std::vector<int64_t>& frames) {
    std::vector<std::string> out;
    for (int64_t f : frames) out.push_back(time_text(f));
    return out;
}

// Hoverers that only the player ends, then bouncers that leave by
// themselves, each time with a hold of the rows and a wait of the script.
level_files two_holds() {
    // Both pairs are followed by the same two waits, six runs and then until the table is empty.
    // The second pair comes only after the first is gone, so the hoverers and the bouncers each
    // end a wait of their own.
    bytes script = then(spawn(2, 60, 1, 1, 3), spawn(2, 200, -1, 1, 3));
    script = then(then(script, {253, 6, 252}), then(spawn(1, 100, 0, 3, 0), spawn(1, 180, 0, 2, 0)));
    script = then(script, {253, 6, 252, 255});
    level_files f = with_script(script);
    // The first hold is at byte 15 + 2 = 17, the byte that the timeline's line must name. The
    // plain rows between the two holds give the bouncers time to appear: a hold that is read while
    // no enemy is alive does not hold, and the second end would be missing.
    f.rows = after_first({0, 0, 253, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 253, 2, 0, 255});
    return f;
}

TEST(level_tool, the_checker_times_each_hold_and_wait_end_at_the_frame_the_game_ends_it) {
    const level_files f = two_holds();
    const std::string timeline = level_timeline(f);
    // Played by the autopilot because the hoverers leave only when they are shot, and the timeline
    // takes such times from the autopilot's play too. With a still ship the two would not agree.
    const game_ends real = play_in_game(f, true);
    // Two ends of each kind must have been seen in the game. Without this, a timeline and a game
    // that both lacked an end would agree with each other and pass.
    ASSERT_EQ(real.hold_ends.size(), 2u) << timeline;
    ASSERT_EQ(real.wait_ends.size(), 2u) << timeline;
    // The lists must be equal in number, order and time, to the frame.
    EXPECT_EQ(times_of(timeline, "the hold ends"), as_times(real.hold_ends)) << timeline;
    EXPECT_EQ(times_of(timeline, "the wait ends"), as_times(real.wait_ends)) << timeline;
    // The hoverers stay until they are shot: from there on the times are the autopilot's.
    EXPECT_NE(timeline.find("+  back.dat byte 17  the table is empty: the hold ends"), std::string::npos) << timeline;
}

// Bouncers leave by themselves: a still ship and the autopilot see the
// same times, which then carry no '+'.
TEST(level_tool, times_that_the_player_cannot_change_are_those_of_the_still_ship) {
    // Two bouncers at both ends of the visible range, x 0 and 288, with no sideways speed. The
    // script then waits for them and goes on to the moan and its end; the rows hold for them from
    // byte 16.
    level_files f = with_script(then(then(spawn(1, 0, 0, 4, 0), spawn(1, 288, 0, 4, 0)), {252, 251, 255}));
    f.rows = after_first({0, 253, 1, 0, 255});
    const std::string timeline = level_timeline(f);
    // Here the game is played without keys; the timeline must give the same times although it also
    // knows the autopilot's play.
    const game_ends still = play_in_game(f, false);
    ASSERT_EQ(still.hold_ends.size(), 1u);
    EXPECT_EQ(times_of(timeline, "the hold ends"), as_times(still.hold_ends)) << timeline;
    EXPECT_EQ(times_of(timeline, "the wait ends"), as_times(still.wait_ends)) << timeline;
    // Searches the whole timeline, so no line of it may carry the mark, not just those of the two
    // ends.
    EXPECT_EQ(timeline.find('+'), std::string::npos) << timeline;
}

}  // namespace

namespace {

// The timeline of a level built from sources names their lines and shows
// each as it is written; of the files alone, each code as a source would
// write it, at its byte.
TEST(level_tool, the_timeline_speaks_in_source_lines_and_names) {
    const std::vector<source_file> sources = {
        {"rows.lvl", "patterns\npattern sea 00000000000000000000\nfill sea\nrows\nrow sea x15\nrow sea x40\nend\n"},
        {"script.lvl", "script\nwait 2s   # the calm\ntune main\nspawn   bouncer x=60 dy=2\nwait clear\nend\n"}};
    const parse_result built = parse_level(sources);
    ASSERT_TRUE(built.ok()) << joined(built.errors);
    const level_report report = study_level(built.files);
    // The places refer to lines of these sources, so the sources passed must be the same ones the
    // level was built from.
    const std::string text = format_timeline(report, &built.places, &sources);
    for (const char* line : {"0:00.00   script.lvl:2  wait 2s\n", "0:02.05   script.lvl:3  tune main\n",
                             "0:02.17   script.lvl:4  spawn bouncer x=60 dy=2\n", "   rows.lvl:7    end\n",
                             "+  script.lvl:5  the table is empty: the wait ends\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // Without places and sources the statement is put together from the bytes: `wait 2s` comes
    // back as 18 runs with its length of 2.1s. The spawn is at byte 4, after two bytes each for
    // the wait and the tune, and the end of the rows at byte 15 + 40 = 55.
    const std::string bare = format_timeline(report);
    for (const char* line : {"0:00.00   data.dat byte 0   wait 18 (2.1s)\n", "data.dat byte 4   spawn bouncer x=60 dy=2\n",
                             "back.dat byte 55  end\n"})
        EXPECT_NE(bare.find(line), std::string::npos) << line << "\n" << bare;
    // The timeline stored in a report is the one without sources, so a caller that wants source
    // lines has to format it again with the places.
    EXPECT_EQ(bare, report.timeline);
}

// The one line a build or check ends with.
TEST(level_tool, the_summary_says_how_long_the_level_is_and_what_was_found) {
    level_report r;
    // The script is over at 4:00 and the rows at 4:32, and the line must show the rows' time. The
    // ten and five odd frames are less than a second and are dropped: 272 * 70 + 5 frames are 272
    // whole seconds.
    r.script_over = 4 * 60 * 70 + 10;
    r.rows_over = (4 * 60 + 32) * 70 + 5;
    EXPECT_EQ(summary_line("default", r), "default: 3 files, 4:32 long, no findings");
    // The findings are added as warning, error, warning. The line counts them by severity with
    // errors first, leaves out a count of zero and writes a single one without the plural s.
    r.findings.push_back({severity::warning, "data.dat", 0, "w"});
    EXPECT_EQ(summary_line("lvl", r), "lvl: 3 files, 4:32 long, 1 warning");
    r.findings.push_back({severity::error, "data.dat", 0, "e"});
    r.findings.push_back({severity::warning, "data.dat", 0, "w"});
    EXPECT_EQ(summary_line("lvl", r), "lvl: 3 files, 4:32 long, 1 error, 2 warnings");
    // -1 stands for rows that do not end. The length then reads `never over`, although the script
    // still has an end.
    r.rows_over = -1;
    EXPECT_EQ(summary_line("lvl", r), "lvl: 3 files, never over, 1 error, 2 warnings");
    const level_report clean = study_level(parse_level(default_sources()).files);
    // The first 21 characters reach to the tens of the seconds, so the default level may be
    // anything from 4:20 to 4:29 long. An edit of the level that moves its end out of these ten
    // seconds has to change this text too.
    EXPECT_EQ(summary_line("default", clean).substr(0, 21), "default: 3 files, 4:2") << summary_line("default", clean);
    EXPECT_NE(summary_line("default", clean).find(" long, no findings"), std::string::npos);
}

}  // namespace
