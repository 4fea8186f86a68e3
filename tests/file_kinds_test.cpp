// What stands where the game expects a file: a directory, a FIFO, a device,
// a file larger than any such file can be, a picture of another depth. Each
// is treated as a missing file (its message, or silence for a sound or
// tune), at once: nothing waits on a FIFO or reads a device without end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/regular_file.h"
#include "test_support.h"

namespace sf {
namespace {

namespace fs = std::filesystem;
using testing::test_game;
using bytes = std::vector<uint8_t>;

bytes fixture_file(const std::string& name) {
    std::ifstream f(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(f), {});
}

enum class stand_in { directory, fifo, dev_zero, too_large };

const char* stand_in_name(stand_in s) {
    switch (s) {
    case stand_in::directory: return "directory";
    case stand_in::fifo: return "fifo";
    case stand_in::dev_zero: return "dev_zero";
    case stand_in::too_large: return "too_large";
    }
    return "";
}

// The fixture's file followed by zeros, one byte past its kind's limit.
bytes too_large(const std::string& file) {
    size_t limit = max_level_file_bytes;
    if (file.ends_with(".bmp")) limit = max_picture_bytes;
    if (file.ends_with(".wav")) limit = max_sample_bytes;
    if (file.ends_with(".mid")) limit = max_tune_bytes;
    bytes b = fixture_file(file);
    b.resize(limit + 1, 0);
    return b;
}

void put_stand_in(const test_game& t, const std::string& file, stand_in s) {
    const std::string path = t.dir.path() + "/" + file;
    fs::remove(path);
    switch (s) {
    case stand_in::directory: fs::create_directory(path); break;
    case stand_in::fifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
    case stand_in::dev_zero: fs::create_symlink("/dev/zero", path); break;
    case stand_in::too_large: t.dir.write(file, too_large(file)); break;
    }
}

struct stand_in_case {
    const char* file;
    stand_in what;
    const char* message;  // "" when the game plays on without the file
    friend void PrintTo(const stand_in_case& c, std::ostream* os) { *os << c.file << " as " << stand_in_name(c.what); }
};

class odd_file : public ::testing::TestWithParam<stand_in_case> {};

TEST_P(odd_file, is_treated_as_missing) {
    const stand_in_case& c = GetParam();
    test_game t;
    put_stand_in(t, c.file, c.what);
    ASSERT_EQ(t.start(), c.message);
    if (*c.message != 0) return;
    ASSERT_EQ(t.run(200, {key::space}), frame_result::go_on);
    const std::string file = c.file;
    EXPECT_FALSE(t.log.has(file.ends_with(".wav") ? "sound " + file + " 32" : "music " + file));
}

std::vector<stand_in_case> stand_in_cases() {
    const stand_in_case files[] = {
        {"data.dat", {}, "Cannot open level data file!"},   {"back_set.dat", {}, "Cannot open level data file!"},
        {"back.dat", {}, "Cannon open backround data!"},    {"ship_0.bmp", {}, "Cannot open image file (ship_0)!"},
        {"tile03.bmp", {}, "Cannot open image file (tile03)!"}, {"blast0.wav", {}, ""},
        {"swintro.mid", {}, ""},                            {"reckday.mid", {}, ""},
    };
    std::vector<stand_in_case> out;
    for (stand_in s : {stand_in::directory, stand_in::fifo, stand_in::dev_zero, stand_in::too_large})
        for (stand_in_case c : files) {
            // A level file too large is core's own case (huge_level_files); 64 MiB is slow to write.
            if (s == stand_in::too_large && std::string(c.file).ends_with(".dat")) continue;
            c.what = s;
            out.push_back(c);
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(files, odd_file, ::testing::ValuesIn(stand_in_cases()), [](const auto& param_info) {
    std::string name = std::string(param_info.param.file) + "_as_" + stand_in_name(param_info.param.what);
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

// A w x h BMP of the given depth (1 to 8 bits with a grey palette, else true colour).
bytes bmp(int w, int h, int bits) {
    const int colours = bits <= 8 ? 1 << bits : 0;
    const int row = (w * bits + 31) / 32 * 4;
    const uint32_t pixels_at = static_cast<uint32_t>(54 + 4 * colours);
    const uint32_t size = pixels_at + static_cast<uint32_t>(row * h);
    bytes b(size, 0);
    auto put = [&b](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    put(2, size, 4), put(10, pixels_at, 4), put(14, 40, 4), put(18, static_cast<uint32_t>(w), 4);
    put(22, static_cast<uint32_t>(h), 4), put(26, 1, 2), put(28, static_cast<uint32_t>(bits), 2);
    for (int i = 0; i < colours; ++i) put(54 + 4 * static_cast<size_t>(i), 0x010101u * static_cast<uint32_t>(i * 255 / (colours - 1)), 4);
    for (size_t i = pixels_at; i < size; ++i) b[i] = static_cast<uint8_t>(i * 7);
    return b;
}

struct depth_case {
    const char* name;
    int bits;
    const char* message;
    friend void PrintTo(const depth_case& c, std::ostream* os) { *os << c.name; }
};

class picture_depth : public ::testing::TestWithParam<depth_case> {};

// Both platforms load pictures through one loader: only 8-bit BMPs, which
// the game draws as they are; any other depth is refused like a missing file.
TEST_P(picture_depth, only_8_bits_are_shown) {
    for (const char* file : {"ship_0.bmp", "bullet_2.bmp"}) {
        test_game t;
        t.dir.write(file, bmp(32, 32, GetParam().bits));
        const std::string name = file;
        const std::string expected =
            *GetParam().message ? "Cannot open image file (" + name.substr(0, name.size() - 4) + ")!" : "";
        EXPECT_EQ(t.start(), expected) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(pictures, picture_depth,
                         ::testing::Values(depth_case{"bits_8", 8, ""}, depth_case{"bits_24", 24, "refused"},
                                           depth_case{"bits_4", 4, "refused"}, depth_case{"bits_1", 1, "refused"},
                                           depth_case{"bits_32", 32, "refused"}, depth_case{"bits_16", 16, "refused"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace sf
