// Recordings: the key recorder's file at every moment, the header's
// checksums, the frame that reads each key once, and the keys and tune of
// a recording played up to a moment.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "recording/recording_header.h"
#include "recording/key_recorder.h"
#include "recording/key_script.h"
#include "play/recorded_keys.h"
#include "recording/trace.h"
#include "play/play.h"
#include "test_support.h"

namespace sf {
namespace {

constexpr key_set space = key_bit(key::space);
constexpr key_set left = key_bit(key::left);
constexpr key_set left_and_right = static_cast<key_set>(key_bit(key::left) | key_bit(key::right));
constexpr key_set esc = key_bit(key::esc);

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The frames a key script holds, one key set each.
std::vector<key_set> frames_of(const std::string& script) {
    std::vector<key_run> runs;
    std::string error;
    EXPECT_TRUE(parse_key_script(script, runs, error)) << error << "\n" << script;
    std::vector<key_set> frames;
    for (const key_run& r : runs) frames.insert(frames.end(), static_cast<size_t>(r.frames), r.held);
    return frames;
}

class key_recorder_file : public ::testing::Test {
protected:
    testing::game_dir dir;
    std::string path = dir.path() + "/game.keys";
};

TEST_F(key_recorder_file, holds_every_second_on_disk_and_one_line_per_run) {
    key_recorder rec;
    std::string error;
    ASSERT_TRUE(rec.open(path, false, "# header\n", error)) << error;
    EXPECT_EQ(read_file(path), "# header\n");
    std::vector<key_set> fed;
    auto feed = [&](int n, key_set k) {
        for (int i = 0; i < n; ++i) {
            rec.add_frame(k);
            fed.push_back(k);
        }
    };
    feed(69, space);
    EXPECT_EQ(read_file(path), "# header\n") << "written before the first second";
    feed(1, space);
    EXPECT_EQ(read_file(path), "# header\n70 SPACE\n");
    // The run goes on: its line is written again, longer, not a second line.
    feed(100, space);
    feed(40, left | space);
    EXPECT_EQ(read_file(path), "# header\n170 SPACE\n40 LEFT SPACE\n");
    feed(3, 0);
    // On disk at any moment: every frame up to the last write.
    std::vector<key_set> on_disk = frames_of(read_file(path));
    EXPECT_EQ(on_disk, std::vector<key_set>(fed.begin(), fed.begin() + 210));
    ASSERT_TRUE(rec.close(error)) << error;
    EXPECT_EQ(read_file(path), "# header\n170 SPACE\n40 LEFT SPACE\n3 -\n");
    EXPECT_EQ(frames_of(read_file(path)), fed);
}

TEST_F(key_recorder_file, cuts_a_run_at_the_longest_count) {
    key_recorder rec;
    std::string error;
    ASSERT_TRUE(rec.open(path, false, "", error)) << error;
    for (int i = 0; i < max_run_frames + 5; ++i) rec.add_frame(esc);
    ASSERT_TRUE(rec.close(error)) << error;
    EXPECT_EQ(read_file(path), "1000000 ESC\n5 ESC\n");
}

TEST_F(key_recorder_file, replaces_a_file_only_when_told) {
    { std::ofstream(path) << "old\n"; }
    key_recorder rec;
    std::string error;
    EXPECT_FALSE(rec.open(path, false, "# new\n", error));
    EXPECT_EQ(error, "cannot create the recording " + path + ": the file exists (--force replaces it)");
    EXPECT_EQ(read_file(path), "old\n");
    ASSERT_TRUE(rec.open(path, true, "# new\n", error)) << error;
    rec.add_frame(space);
    ASSERT_TRUE(rec.close(error)) << error;
    EXPECT_EQ(read_file(path), "# new\n1 SPACE\n");
}

TEST_F(key_recorder_file, refuses_what_is_not_a_regular_file_or_cannot_be_made) {
    struct bad {
        std::string path;
        std::string error;
    };
    std::filesystem::create_directory(dir.path() + "/folder");
    ASSERT_EQ(::mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
    for (const bad& b : {bad{dir.path() + "/no/such/folder/x.keys", "No such file or directory"},
                         bad{dir.path() + "/folder", "not a regular file"},
                         bad{dir.path() + "/fifo", "not a regular file"}, bad{"/dev/full", "not a regular file"}}) {
        key_recorder rec;
        std::string error;
        EXPECT_FALSE(rec.open(b.path, true, "# h\n", error)) << b.path;
        EXPECT_EQ(error, "cannot create the recording " + b.path + ": " + b.error);
        EXPECT_FALSE(rec.is_open());
    }
}

// A full disk in play: the game goes on, the file keeps its whole lines, and
// the end says how many frames it holds.
TEST_F(key_recorder_file, a_full_disk_keeps_whole_lines_and_says_so_at_the_end) {
    key_recorder rec;
    std::string error;
    ASSERT_TRUE(rec.open(path, false, "# h\n", error)) << error;
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 40;  // a few lines
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int second = 0; second < 20; ++second)
        for (int i = 0; i < 70; ++i) rec.add_frame(second % 2 == 0 ? space : left);
    bool closed = rec.close(error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(closed);
    std::string kept = read_file(path);
    EXPECT_LE(kept.size(), 40u);
    std::vector<key_set> frames = frames_of(kept);
    EXPECT_EQ(error, "cannot write the recording " + path + ": File too large; it holds the first " +
                         std::to_string(frames.size()) + " frames");
    EXPECT_GT(frames.size(), 0u);
}

TEST(recording_header, names_each_file_and_finds_the_changed_ones) {
    testing::game_dir dir;
    std::string header = recording_header(files_in(dir.path()), "scrollfire 1.0");
    EXPECT_TRUE(header.starts_with("# scrollfire 1.0 recording, made 20")) << header;
    EXPECT_NE(header.find("\n# file data.dat crc32 "), std::string::npos);
    EXPECT_NE(header.find("\n# file back_set.dat crc32 "), std::string::npos);
    EXPECT_NE(header.find("\n# file moan1.wav crc32 "), std::string::npos);
    size_t lines = 0;
    for (char c : header) lines += c == '\n';
    EXPECT_EQ(lines, 1 + game_file_names().size());
    // A recording is a key script like any other.
    std::vector<key_run> runs;
    std::string error;
    EXPECT_TRUE(parse_key_script(header + "3 SPACE\n", runs, error)) << error;

    EXPECT_TRUE(changed_game_files(header + "5 -\n", files_in(dir.path()), error).empty());
    EXPECT_EQ(error, "");
    dir.write("data.dat", {254, 0, 0, 160, 0, 4, 0, 0});
    dir.remove("back.dat");
    EXPECT_EQ(changed_game_files(header + "5 -\n", files_in(dir.path()), error),
              (std::vector<std::string>{"data.dat", "back.dat"}));
    EXPECT_EQ(error, "");
    // Only the header at the top counts, and only the game's own file names.
    EXPECT_TRUE(changed_game_files("5 -\n" + header, files_in(dir.path()), error).empty());
    EXPECT_TRUE(changed_game_files("# file /etc/passwd crc32 00000000\n", files_in(dir.path()), error).empty());
    EXPECT_EQ(error, "");
    EXPECT_EQ(changed_files_warning({"data.dat", "back.dat"}),
              "warning: the recording was made with other game files (data.dat, back.dat differ); it is played "
              "anyway, but may not show the same game");
    EXPECT_EQ(changed_files_warning({"a", "b", "c", "d", "e"}),
              "warning: the recording was made with other game files (a, b, c and 2 more differ); it is played "
              "anyway, but may not show the same game");
    EXPECT_EQ(changed_files_warning({}), "");
}

// Where each file named by a header is looked for, counted.
struct counted_places {
    game_file_path where(const std::string& dir) {
        return [this, inner = files_in(dir)](const std::string& name) {
            ++asked[name];
            return inner(name);
        };
    }
    std::map<std::string, int> asked;
};

// A header names each file once: each is read once, and a file named again
// makes the recording a bad one, named by its line, before any file is read.
TEST(recording_header, each_file_is_read_once_and_a_second_naming_is_an_error) {
    testing::game_dir dir;
    counted_places places;
    const std::string header = recording_header(files_in(dir.path()), "scrollfire 1.0");
    std::string error = "left over";
    EXPECT_TRUE(changed_game_files(header + "5 -\n", places.where(dir.path()), error).empty());
    EXPECT_EQ(error, "");
    EXPECT_EQ(places.asked.size(), game_file_names().size());
    for (const auto& [name, times] : places.asked) EXPECT_EQ(times, 1) << name;

    const std::string data_line = header.substr(header.find("# file data.dat"));
    const std::string line_of_data = data_line.substr(0, data_line.find('\n') + 1);
    places.asked.clear();
    std::string again = "# made by hand\r\n" + line_of_data + "# file tile00.bmp missing\n#\n" + line_of_data;
    for (int i = 0; i < 10000; ++i) again += line_of_data;
    EXPECT_TRUE(changed_game_files(again + "5 -\n", places.where(dir.path()), error).empty());
    EXPECT_EQ(error, "input:5: file data.dat named again");
    EXPECT_TRUE(places.asked.empty());

    // With a changed file too, the error stands and nothing is named as changed.
    dir.write("data.dat", {254, 0, 0, 160, 0, 4, 0, 0});
    EXPECT_TRUE(changed_game_files(header + "# file back.dat missing\n5 -\n", places.where(dir.path()), error).empty());
    EXPECT_EQ(error, "input:" + std::to_string(game_file_names().size() + 2) + ": file back.dat named again");
    // Other names may come any number of times; they are never read.
    places.asked.clear();
    EXPECT_TRUE(
        changed_game_files("# file x.dat crc32 0\n# file x.dat crc32 0\n5 -\n", places.where(dir.path()), error).empty());
    EXPECT_EQ(error, "");
    EXPECT_TRUE(places.asked.empty());
}

TEST(file_checksum, is_the_crc32_of_the_bytes) {
    testing::game_dir dir;
    dir.write("data.dat", {'1', '2', '3', '4', '5', '6', '7', '8', '9'});
    EXPECT_EQ(file_checksum(dir.path() + "/data.dat"), "crc32 cbf43926");
    EXPECT_EQ(file_checksum(dir.path() + "/nothing.dat"), "missing");
    EXPECT_EQ(file_checksum(dir.path()), "missing");
    ASSERT_EQ(::mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
    EXPECT_EQ(file_checksum(dir.path() + "/fifo"), "missing");  // and never waits for a writer
}

TEST(read_key_script_file, reads_a_regular_file_and_says_why_not_anything_else) {
    testing::game_dir dir;
    dir.write("play.keys", {'7', ' ', 'L', 'E', 'F', 'T', '\n'});
    std::filesystem::create_directory(dir.path() + "/folder");
    ASSERT_EQ(::mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
    std::string text, why;
    ASSERT_TRUE(read_key_script_file(dir.path() + "/play.keys", text, why)) << why;
    EXPECT_EQ(text, "7 LEFT\n");
    const std::pair<std::string, std::string> refused[] = {
        {dir.path() + "/no/such/folder/x.keys", "No such file or directory"},
        {dir.path() + "/folder", "not a regular file"},
        {dir.path() + "/fifo", "not a regular file"},
        {"/dev/zero", "not a regular file"},
    };
    for (const auto& [path, reason] : refused) {
        why.clear();
        EXPECT_FALSE(read_key_script_file(path, text, why)) << path;
        EXPECT_EQ(why, reason) << path;
        EXPECT_TRUE(text.empty()) << path;
    }
}

TEST(trace_writer, knows_when_a_write_failed) {
    testing::test_game t;
    ASSERT_EQ(t.start(), "");
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    {
        trace_writer trace(full, true);
        trace.write(*t.g, {{event_type::tune, static_cast<uint8_t>(tune::swintro)}});
        EXPECT_FALSE(trace.failed());  // still in the stream's buffer
        trace.write(*t.g, {{event_type::drawn}});  // flushed at the end of the frame
        EXPECT_TRUE(trace.failed());
    }
    std::fclose(full);
}

// A keyboard whose keys change while a frame is being made.
class changing_keys final : public key_source {
public:
    key_set now = 0;
    bool held(key k) override { return holds(now, k); }
};

// Each key is asked once a frame, at its first question; the keys no phase
// asked about are asked at the frame's end, so a recording keeps them all.
TEST(frame_keys, a_frame_sees_and_keeps_the_answer_of_its_first_question) {
    testing::test_game t;
    ASSERT_EQ(t.start(), "");
    changing_keys keyboard;
    game& g = *t.g;
    g.io.keys = &keyboard;
    keyboard.now = left;
    ASSERT_TRUE(begin_frame(g));
    EXPECT_EQ(g.io.asked, key_bit(key::esc));  // the frame's first question
    EXPECT_TRUE(key_held(g, key::left));
    EXPECT_FALSE(key_held(g, key::space));
    keyboard.now = space;
    // Later in the same frame: the same answers.
    EXPECT_TRUE(key_held(g, key::left));
    EXPECT_FALSE(key_held(g, key::space));
    keyboard.now = left_and_right;  // right is first asked at the frame's end
    EXPECT_EQ(end_frame(g), frame_result::go_on);
    EXPECT_EQ(g.io.asked, key_set{0x3f});  // all six keys
    EXPECT_EQ(g.io.answered, left_and_right);
    keyboard.now = space;
    ASSERT_TRUE(begin_frame(g));
    EXPECT_TRUE(key_held(g, key::space));
    EXPECT_FALSE(key_held(g, key::left));
    EXPECT_EQ(end_frame(g), frame_result::go_on);
    EXPECT_EQ(g.io.answered, space);
}
TEST(recorded_keys, every_key_from_the_recording_and_escape_also_from_the_player) {
    key_script_player script({{2, space}});
    changing_keys keyboard;
    recorded_keys keys(script, keyboard);
    keyboard.now = left;
    keys.next_frame();
    EXPECT_TRUE(keys.held(key::space));
    EXPECT_FALSE(keys.held(key::left));
    EXPECT_FALSE(keys.held(key::esc));
    keys.next_frame();
    keyboard.now = esc;
    EXPECT_TRUE(keys.held(key::esc));
    EXPECT_TRUE(keys.ended_by_player());
    EXPECT_TRUE(keys.held(key::space));
    keyboard.now = 0;
    keys.next_frame();  // the recording is used up: it holds Escape itself
    EXPECT_TRUE(keys.held(key::esc));
    EXPECT_FALSE(keys.ended_by_player());
}

// A keyboard on which the player holds Escape from the frame after the
// given number of frames on.
class escape_after final : public key_source {
public:
    explicit escape_after(int quiet_frames) : quiet_frames_(quiet_frames) {}
    int frames = 0;
    void next_frame() override { ++frames; }
    bool held(key k) override { return k == key::esc && frames > quiet_frames_; }

private:
    int quiet_frames_;
};

// --from plays the recording quietly: its frames are drawn and played on
// no screen and into no trace; the game goes on from the moment with the
// tune they left playing.
TEST(recorded_play, from_a_moment_starts_the_tune_the_quiet_frames_left) {
    testing::test_game t;
    t.dir.write("data.dat", {250, 1, 254, 1, 0, 100, 0, 1, 0, 5});  // the main tune, then a bouncer
    const std::string recording = t.dir.path() + "/game.keys";
    t.dir.write_text("game.keys", "40 SPACE\n");
    const std::string trace = t.dir.path() + "/from.trace";
    game_options o;
    o.data_dir = t.dir.path();
    o.recording.from = recording;
    o.recording.at_frame = 30;
    o.recording.trace = trace;
    // The player ends the game at once after the moment: Escape from the
    // keyboard in the quiet frames would end it before the moment.
    escape_after keyboard(30);
    EXPECT_EQ(play_game(t.plat, keyboard, o), 1);
    EXPECT_EQ(keyboard.frames, 31);
    EXPECT_EQ(read_file(trace), "music reckday.mid\nend escape\n");
    // The quiet frames fired the ship's shots and started both tunes, and
    // showed and played none of it.
    EXPECT_EQ(t.plat.handed().tunes, std::vector<tune>{tune::reckday});
    EXPECT_EQ(t.plat.handed().samples, 0);
    EXPECT_EQ(t.plat.handed().frames_shown, 0);
}

TEST(parse_moment, reads_seconds_clock_times_and_frames) {
    const std::pair<const char*, int64_t> good[] = {
        {"0", 0},        {"95", 6650},     {"95.5", 6685},     {"1:35", 6650},  {"1:35.5", 6685},
        {"4:00", 16800}, {"0:00", 0},      {"10:05", 42350},   {"0.014", 1},    {"0.007", 0},
        {"6650f", 6650}, {"0f", 0},        {"007", 490},
    };
    for (const auto& [text, frame] : good) {
        int64_t got = -1;
        EXPECT_TRUE(parse_moment(text, got)) << text;
        EXPECT_EQ(got, frame) << text;
    }
    for (const char* text : {"", "f", "1:5", "1:60", "1:75", ":30", "1:", "1.5:00", "-3", "1e3", "5s", "1.", ".5",
                             "1.2345", "1:2:03", "12x", "99999999999"}) {
        int64_t got = 0;
        EXPECT_FALSE(parse_moment(text, got)) << text;
    }
}

}  // namespace
}  // namespace sf
