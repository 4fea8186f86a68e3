// The picture and sample decoders of src/files against the library's own
// loaders and writer, which the game has used until now: every file of the
// game and of the fixture, and a table of made-up files at the edges of
// what the platform takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "formats/bmp_file.h"
#include "formats/little_endian.h"
#include "formats/wav_file.h"
#include "library/library_decoders.h"
#include "files/regular_file.h"
#include "game/game_files.h"
#include "pack_files.h"
#include "platform/web/web_pack.h"
#include "temp_folder.h"

namespace sf::testing {
namespace {

namespace fs = std::filesystem;

// Throws when the file can't be read, so the running test fails with its path instead of going on
// with an empty vector. The samples are read through here too, under the same max_picture_bytes
// limit as the pictures.
std::vector<uint8_t> file_bytes(const fs::path& path) {
    std::vector<uint8_t> bytes;
    if (!read_regular(path.string(), max_picture_bytes, bytes)) throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

// Looks only at the top level of the two folders and compares the extension exactly, dot and case
// included, so a file ending in ".BMP" would not be listed.
std::vector<fs::path> files_of(const std::string& extension) {
    std::vector<fs::path> out;
    for (const char* dir : {GAME_DIR, FIXTURE_DIR})
        for (const fs::directory_entry& e : fs::directory_iterator(dir))
            if (e.path().extension() == extension) out.push_back(e.path());
    // A directory iterator gives no fixed order, so sorting makes failures come in the same order
    // on every run.
    std::sort(out.begin(), out.end());
    return out;
}

// These two wrappers hide the decoders of the same name for the rest of this namespace. The sf::
// inside is needed: an unqualified call would find only the one-argument wrapper and not compile.
std::optional<decoded_picture> decode_bmp(const std::vector<uint8_t>& b) { return sf::decode_bmp(b.data(), b.size()); }
std::optional<decoded_sample> decode_wav(const std::vector<uint8_t>& b) { return sf::decode_wav(b.data(), b.size()); }

TEST(file_decoders, every_picture_of_the_game_and_fixture_decodes_as_the_library_loads_it) {
    temp_folder dir("test");
    const std::vector<fs::path> files = files_of(".bmp");
    // Guards against an empty pass: with a wrong or half-filled folder the loop below would
    // compare little or nothing and still succeed.
    ASSERT_GE(files.size(), 60u);
    for (const fs::path& file : files) {
        const std::vector<uint8_t> bytes = file_bytes(file);
        const std::optional<decoded_picture> ours = decode_bmp(bytes);
        // Needed besides the comparison, because picture_difference also gives "" when both sides
        // refuse a file, as the refused cases further down rely on.
        ASSERT_TRUE(ours) << file;
        EXPECT_EQ(picture_difference(ours, library_decode_bmp(dir.path(), bytes)), "") << file;
    }
}

TEST(file_decoders, every_sample_of_the_game_and_fixture_decodes_as_the_library_loads_it) {
    temp_folder dir("test");
    const std::vector<fs::path> files = files_of(".wav");
    // The lowest number of samples the two folders together must supply, so that the loop can't
    // pass by having nothing to do.
    ASSERT_GE(files.size(), 12u);
    for (const fs::path& file : files) {
        const std::vector<uint8_t> bytes = file_bytes(file);
        const std::optional<decoded_sample> ours = decode_wav(bytes);
        ASSERT_TRUE(ours) << file;
        // A sample both decoders cut down to almost nothing would still agree, so the length is
        // checked on its own.
        EXPECT_GT(ours->frames, 1000u) << file;
        EXPECT_EQ(sample_difference(ours, library_decode_wav(dir.path(), bytes)), "") << file;
    }
}

// The browser's pack holds every picture and sample as its file is: the
// game decodes them there as here (the page is handed each sample as start-up
// decoded it: web_platform_test).
TEST(file_decoders, the_game_folder_packed_for_the_browser_holds_the_files_as_they_are) {
    // Each folder gets its own builder and pack, so a name found in both folders can't be answered
    // from the other one.
    for (const char* folder : {GAME_DIR, FIXTURE_DIR}) {
        pack_builder builder;
        std::vector<std::string> left_out;
        std::string error;
        ASSERT_TRUE(pack_game_folder(folder, builder, left_out, error)) << error;
        // A file the packer skips is reported in left_out rather than as an error, so this has to
        // be checked apart from the return value.
        EXPECT_TRUE(left_out.empty()) << folder;
        // Declared before the pack and so destroyed after it: the string_view handed to read()
        // points into this vector and owns nothing.
        const std::vector<uint8_t> bytes = builder.bytes();
        game_pack pack;
        ASSERT_TRUE(pack.read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error));
        int compared = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            // Other files of the folder may be in the pack, but only pictures and samples are
            // compared and counted here.
            if (e.path().extension() != ".bmp" && e.path().extension() != ".wav") continue;
            const pack_entry* entry = pack.find(name, pack_kind::file);
            ASSERT_NE(entry, nullptr) << name;
            EXPECT_EQ(std::vector<uint8_t>(entry->payload.begin(), entry->payload.end()), file_bytes(e.path())) << name;
            ++compared;
        }
        // Counted per folder, so a full game folder can't make up for a fixture folder with files
        // missing.
        EXPECT_GE(compared, 36) << folder;
    }
}

// Decodes each picture of the game folder and encodes the result. Comparing whole files covers the
// header, the palette and the padding bytes at the row ends, not just what the decoder returns.
TEST(file_decoders, every_picture_of_the_game_is_written_back_byte_for_byte) {
    int compared = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(GAME_DIR)) {
        if (e.path().extension() != ".bmp") continue;
        const std::vector<uint8_t> bytes = file_bytes(e.path());
        const std::optional<decoded_picture> p = decode_bmp(bytes);
        ASSERT_TRUE(p) << e.path();
        // The encoder writes a palette of 256 entries. A picture whose file sets fewer could not
        // come back with the same bytes, so this condition must hold before the comparison means
        // anything.
        ASSERT_TRUE(std::all_of(p->sets.begin(), p->sets.end(), [](bool s) { return s; })) << e.path();
        EXPECT_EQ(encode_bmp(p->w, p->h, p->pixels, p->palette), bytes) << e.path();
        ++compared;
    }
    EXPECT_GE(compared, 30);
}

// Pictures of every padding, in random colours.
TEST(file_decoders, pictures_are_written_as_the_library_writes_them_and_read_back) {
    temp_folder dir("test");
    // A fixed seed: the standard lays down the output of mt19937, so pixels and colours are the
    // same on every run and platform.
    std::mt19937 random(7);
    // Rows are filled up to a multiple of 4 bytes. Widths 1, 5, 13 and 321 need 3 bytes, 6 needs
    // 2, 3 and 7 need 1, and 4 none. The pairs {0, 2} and {4, 0} have no pixels at all, leaving
    // just header and palette.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {3, 2}, {5, 3}, {6, 1}, {7, 4}, {13, 5}, {0, 2}, {4, 0}, {321, 2}}) {
        std::vector<uint8_t> pixels(static_cast<size_t>(w * h));
        for (uint8_t& v : pixels) v = static_cast<uint8_t>(random());
        std::array<picture_colour, 256> palette;
        // Colour parts are drawn from 0 to 63, and the test expects such values back unchanged.
        // The braces matter: they fix the order of the three random() calls from left to right,
        // which function arguments would not.
        for (picture_colour& c : palette)
            c = {static_cast<uint8_t>(random() % 64), static_cast<uint8_t>(random() % 64),
                 static_cast<uint8_t>(random() % 64)};
        const std::vector<uint8_t> bytes = encode_bmp(w, h, pixels, palette);
        EXPECT_EQ(bytes, library_encode_bmp(dir.path(), w, h, pixels, palette)) << w << "x" << h;
        // The last member, sets, marks the palette entries the file supplied. It starts out all
        // false and is filled with true below, since a written file carries all 256 entries.
        decoded_picture expected{w, h, pixels, palette, {}};
        expected.sets.fill(true);
        EXPECT_EQ(decode_bmp(bytes), expected) << w << "x" << h;
    }
}

// The encoder answers a mismatch with an empty result: 5 pixels where 3 x 2 needs 6, or a negative
// width. In the good case each row of 3 takes 4 bytes, so the file has 14 + 40 + 1024 + 8 = 1086
// bytes.
TEST(file_decoders, a_picture_is_not_written_from_pixels_of_another_size) {
    const std::array<picture_colour, 256> palette{};
    EXPECT_TRUE(encode_bmp(3, 2, std::vector<uint8_t>(5), palette).empty());
    EXPECT_TRUE(encode_bmp(-1, 2, std::vector<uint8_t>(), palette).empty());
    EXPECT_EQ(encode_bmp(3, 2, std::vector<uint8_t>(6), palette).size(), 14u + 40 + 1024 + 8);
}

// Both depths are stored unsigned with silence in the middle. An 8-bit value v becomes (v - 128) *
// 256, so 255 gives 127 * 256 = 32512 and 1 gives -32512. A 16-bit value becomes v - 32768, so
// 32767 gives -1 and 65535 gives 32767.
TEST(file_decoders, samples_become_signed_16_bit_frames) {
    decoded_sample eight{8, 2, 22050, 2, {0, 128, 255, 1}, {}};
    EXPECT_EQ(signed_16_frames(eight), (std::vector<int16_t>{-32768, 0, 32512, -32512}));
    decoded_sample sixteen{16, 1, 22050, 3, {}, {0, 32767, 32768, 65535}};
    EXPECT_EQ(signed_16_frames(sixteen), (std::vector<int16_t>{-32768, -1, 0, 32767}));
}

// Made-up files, each named for what it tries.
struct file_case {
    // Also used as the last part of the test's name, so within one table it must be unique and
    // made of letters, digits and underscores only.
    const char* name;
    std::vector<uint8_t> bytes;
    bool loads;  // by the library (and so by the decoder)
};

// Without this GoogleTest would print the raw bytes of the struct, pointers included, for every
// case.
void PrintTo(const file_case& c, std::ostream* os) { *os << c.name; }

// Copies exactly four characters and no terminator, so the text must have at least four: "BM"
// would not do, "fmt " with its space does.
void put_text(std::vector<uint8_t>& out, const char* four) { out.insert(out.end(), four, four + 4); }

// A BMP file of size bytes: the header, then a pattern of bytes to the end
// (the palette and the pixels, wherever they are said to be).
struct bmp_spec {
    // Cases name only the fields they change, with designated initializers. C++ wants those in the
    // order of declaration, so moving a field here breaks the cases that use it.
    uint32_t info_size = 40;  // 12: OS/2
    int32_t w = 3, h = 2;
    // Only what the file claims. It doesn't move any bytes, so a case may point into the header or
    // past the end of the file.
    uint32_t pixels_at = 14 + 40 + 1024;
    // The true length of the file, independent of w and h. The 8 bytes at the end are two rows of
    // 3 pixels, each filled up to 4.
    size_t size = 14 + 40 + 1024 + 8;
    uint16_t bits = 8;
    uint32_t compression = 0;
    std::vector<uint8_t> after_header = {};  // bytes of its own right after the header
    const char* magic = "BM";
};

// Writes the 14-byte file header, then one of two info headers, then the pattern, and finally cuts
// to the wanted size. Nothing is checked for consistency, so contradictory files can be made.
std::vector<uint8_t> bmp(const bmp_spec& s) {
    std::vector<uint8_t> out = {uint8_t(s.magic[0]), uint8_t(s.magic[1])};
    put_little_32(out, static_cast<uint32_t>(s.size));
    put_little_32(out, 0);
    put_little_32(out, s.pixels_at);
    put_little_32(out, s.info_size);
    // The short header holds its own size and four 16-bit fields, 12 bytes in all, so what follows
    // starts at byte 26. It has no field for compression, and s.compression is ignored here.
    if (s.info_size == 12) {
        put_little_16(out, static_cast<uint32_t>(s.w));
        put_little_16(out, static_cast<uint32_t>(s.h));
        put_little_16(out, 1);
        put_little_16(out, s.bits);
    } else {
        // A negative width or height goes out in two's complement, which is how the cases
        // "width_negative" and "top_row_first" get their values.
        put_little_32(out, static_cast<uint32_t>(s.w));
        put_little_32(out, static_cast<uint32_t>(s.h));
        put_little_16(out, 1);
        put_little_16(out, s.bits);
        put_little_32(out, s.compression);
        // Five zero fields complete the 40 bytes. For info_size 108 the loop below adds zeros up
        // to byte 122. For 11 and 13 it adds nothing: those files hold the 40-byte form and merely
        // state another size.
        for (int i = 0; i < 5; ++i) put_little_32(out, 0);
        while (out.size() < 14 + s.info_size) out.push_back(0);
    }
    // Counts towards s.size: three colour masks take 12 bytes after byte 54, which is why the
    // cases using them put the pixels at 66.
    out.insert(out.end(), s.after_header.begin(), s.after_header.end());
    // Each byte depends on its position, and as 37 is odd, 256 bytes in a row are all different. A
    // decoder reading from the wrong place therefore gets other values. Byte 54, for instance, is
    // 54 * 37 + 11 = 2009, which is 217 modulo 256.
    for (size_t i = out.size(); i < s.size; ++i) out.push_back(static_cast<uint8_t>(i * 37 + 11));
    // Shortens the file when the headers alone are longer than s.size. This makes the cut headers,
    // such as 25 bytes where the OS/2 form needs 26.
    out.resize(s.size);
    return out;
}

std::vector<file_case> bmp_cases() {
    auto masks = [](uint32_t r, uint32_t g, uint32_t b) {
        std::vector<uint8_t> out;
        put_little_32(out, r);
        put_little_32(out, g);
        put_little_32(out, b);
        return out;
    };
    // Where the pixels start after a full palette, byte 1078. Sizes are built on it: width 5 takes
    // 8 bytes a row, so three rows end at full + 24. With width 6 and three rows, full + 10 ends
    // two bytes into the second row.
    const uint32_t full = 14 + 40 + 1024;
    // Limits come in pairs, one case on each side: 4096 loads and 4097 does not; pixels starting
    // exactly at the end of the file load, one byte further they do not. Missing pixel bytes are
    // no reason to refuse. Palette length follows from pixels_at: 57 leaves 3 bytes after byte 54,
    // an entry short of its fourth byte, while OS/2 entries have 3 bytes, so 16 of them take 48.
    return {
        {"windows_3x2_full_palette", bmp({}), true},
        {"width_5_rows_of_two_groups", bmp({.w = 5, .h = 3, .size = full + 24}), true},
        {"width_4_no_padding", bmp({.w = 4, .h = 3, .size = full + 12}), true},
        {"width_0", bmp({.w = 0, .h = 4, .size = full}), true},
        {"height_0", bmp({.w = 7, .h = 0, .size = full}), true},
        {"width_0_height_0", bmp({.w = 0, .h = 0, .pixels_at = 54, .size = 54}), true},
        {"no_palette_pixels_at_54", bmp({.w = 4, .pixels_at = 54, .size = 54 + 8}), true},
        {"pixels_said_to_start_inside_the_header", bmp({.w = 4, .pixels_at = 20, .size = 54 + 8}), true},
        {"pixels_said_to_start_at_0", bmp({.w = 4, .pixels_at = 0, .size = 54 + 8}), true},
        {"one_entry_without_its_fourth_byte", bmp({.pixels_at = 57, .size = 57 + 8}), true},
        {"one_entry_and_three_bytes_more", bmp({.pixels_at = 60, .size = 60 + 8}), true},
        {"two_entries_the_second_without_its_fourth_byte", bmp({.pixels_at = 61, .size = 61 + 8}), true},
        {"more_than_256_entries_of_palette", bmp({.pixels_at = 54 + 1100, .size = 54 + 1100 + 8}), true},
        {"palette_of_255_and_a_half_entries", bmp({.pixels_at = full - 2, .size = full + 8}), true},
        {"os2_16_entries", bmp({.info_size = 12, .pixels_at = 26 + 48, .size = 26 + 48 + 8}), true},
        {"os2_an_entry_and_two_bytes", bmp({.info_size = 12, .pixels_at = 26 + 5, .size = 26 + 5 + 8}), true},
        {"os2_full_palette", bmp({.info_size = 12, .w = 9, .pixels_at = 26 + 768, .size = 26 + 768 + 24}), true},
        {"os2_more_than_256_entries", bmp({.info_size = 12, .pixels_at = 26 + 800, .size = 26 + 800 + 8}), true},
        {"os2_pixels_said_to_start_inside_the_header", bmp({.info_size = 12, .pixels_at = 10, .size = 26 + 8}), true},
        {"os2_width_4096", bmp({.info_size = 12, .w = 4096, .h = 1, .pixels_at = 26, .size = 26 + 4096}), true},
        {"os2_width_4097", bmp({.info_size = 12, .w = 4097, .h = 1, .pixels_at = 26, .size = 26 + 4100}), false},
        {"os2_width_65535", bmp({.info_size = 12, .w = 65535, .h = 1, .pixels_at = 26, .size = 26 + 8}), false},
        {"os2_header_cut_short", bmp({.info_size = 12, .pixels_at = 0, .size = 25}), false},
        {"file_ends_inside_a_group", bmp({.w = 6, .h = 3, .size = full + 8 + 2}), true},
        {"file_ends_after_the_first_byte_of_a_group", bmp({.w = 6, .h = 3, .size = full + 8 + 5}), true},
        {"file_ends_after_a_row", bmp({.w = 6, .h = 3, .size = full + 8}), true},
        {"file_ends_where_the_pixels_start", bmp({.w = 4, .h = 4, .size = full}), true},
        {"bytes_after_the_pixels", bmp({.size = full + 8 + 100}), true},
        {"width_4096", bmp({.w = 4096, .h = 2, .size = full + 8192}), true},
        {"height_4096", bmp({.w = 1, .h = 4096, .size = full + 4 * 4096}), true},
        {"width_4097", bmp({.w = 4097, .h = 1, .size = full + 4100}), false},
        {"height_4097", bmp({.w = 1, .h = 4097, .size = full + 4 * 4097}), false},
        {"width_negative", bmp({.w = -3}), false},
        {"top_row_first", bmp({.h = -2}), false},
        {"bit_fields_of_15_bits", bmp({.pixels_at = 66, .size = 66 + 8, .compression = 3, .after_header = masks(0x7C00, 0x3E0, 0x1F)}), false},
        {"bit_fields_of_32_bits", bmp({.pixels_at = 66, .size = 66 + 8, .compression = 3, .after_header = masks(0xFF0000, 0xFF00, 0xFF)}), false},
        {"bit_fields_unknown", bmp({.pixels_at = 66, .size = 66 + 8, .compression = 3, .after_header = masks(1, 2, 3)}), false},
        {"run_lengths_of_8_bits", bmp({.compression = 1}), false},
        {"run_lengths_of_4_bits", bmp({.bits = 4, .compression = 2}), false},
        {"unknown_coding", bmp({.compression = 4}), false},
        {"4_bits", bmp({.bits = 4}), false},
        {"24_bits", bmp({.pixels_at = 54, .size = 54 + 24, .bits = 24}), false},
        {"32_bits", bmp({.pixels_at = 54, .size = 54 + 24, .bits = 32}), false},
        {"os2_24_bits", bmp({.info_size = 12, .pixels_at = 26, .size = 26 + 24, .bits = 24}), false},
        {"header_of_108_bytes", bmp({.info_size = 108, .pixels_at = 122 + 64, .size = 122 + 64 + 8}), false},
        {"header_of_13_bytes", bmp({.info_size = 13, .pixels_at = 60, .size = 80}), false},
        {"header_of_11_bytes", bmp({.info_size = 11, .pixels_at = 60, .size = 80}), false},
        {"header_cut_short", bmp({.pixels_at = 0, .size = 50}), false},
        {"pixels_said_to_start_past_the_end", bmp({.pixels_at = full + 9, .size = full + 8}), false},
        {"not_bm", bmp({.magic = "BA"}), false},
        {"17_bytes", bmp({.pixels_at = 0, .size = 17}), false},
        {"empty", {}, false},
    };
}

class bmp_edge_cases : public ::testing::TestWithParam<file_case> {};

// The first check holds decoder and library together, in what they return and in whether they
// refuse. The second pins the outcome to the table, so a case that stops reaching its edge is
// noticed even when both still agree.
TEST_P(bmp_edge_cases, decode_as_the_library_loads_them) {
    temp_folder dir("test");
    const file_case& c = GetParam();
    const std::optional<decoded_picture> ours = decode_bmp(c.bytes);
    EXPECT_EQ(picture_difference(ours, library_decode_bmp(dir.path(), c.bytes)), "");
    EXPECT_EQ(ours.has_value(), c.loads);
}

// The generator replaces GoogleTest's running numbers by the case names, so a single case can be
// picked with a filter and keeps its name when others are added before it.
INSTANTIATE_TEST_SUITE_P(made_up, bmp_edge_cases, ::testing::ValuesIn(bmp_cases()),
                         [](const ::testing::TestParamInfo<file_case>& i) { return std::string(i.param.name); });

// A WAV file from its chunks, each with its own length unless given.
struct chunk {
    const char* id;
    std::vector<uint8_t> body;
    // Any value from 0 up is written as the chunk's length in place of the body's size, while the
    // body stays as it is. The type is 64 bits wide so that 0xFFFFFF00 fits beside the -1 that
    // means "not given".
    int64_t length = -1;
};

// Chunks follow each other directly, with no pad byte after an odd length; the case that wants one
// adds it by hand.
std::vector<uint8_t> riff(const std::vector<chunk>& chunks, const char* form = "WAVE", const char* riff_id = "RIFF") {
    std::vector<uint8_t> out;
    put_text(out, riff_id);
    put_little_32(out, 0);
    put_text(out, form);
    for (const chunk& c : chunks) {
        put_text(out, c.id);
        put_little_32(out, static_cast<uint32_t>(c.length >= 0 ? c.length : int64_t(c.body.size())));
        out.insert(out.end(), c.body.begin(), c.body.end());
    }
    // Known only now that the chunks are written, so it replaces the zero put at byte 4. It leaves
    // out the first 8 bytes: an 8-bit format chunk (24 bytes) and 10 bytes of data (18) after the
    // 12-byte start make 54 bytes, and the field says 46.
    const uint32_t riff_size = static_cast<uint32_t>(out.size() - 8);
    for (int k = 0; k < 4; ++k) out[4 + static_cast<size_t>(k)] = static_cast<uint8_t>(riff_size >> (8 * k));
    return out;
}

// Builds a format chunk of 16 bytes plus extra zeros, so extra 2 gives 18 and extra 24 gives 40.
// Values are not checked, which lets the cases ask for 0 or 3 channels or 12 bits.
chunk format(uint32_t channels, uint32_t frequency, uint32_t bits, uint32_t tag = 1, size_t extra = 0) {
    std::vector<uint8_t> b;
    put_little_16(b, tag);
    put_little_16(b, channels);
    put_little_32(b, frequency);
    // Bytes per second, for example 44100 * 2 * 16 / 8 = 176400. With the frequency of all ones
    // the unsigned product wraps round, which is well defined, and the field just gets a smaller
    // number.
    put_little_32(b, frequency * channels * bits / 8);
    put_little_16(b, channels * bits / 8);
    put_little_16(b, bits);
    b.insert(b.end(), extra, 0);
    return {"fmt ", b};
}

// n bytes of a pattern that never spells "data".
std::vector<uint8_t> sound(size_t n) {
    std::vector<uint8_t> out(n);
    // Neighbouring bytes differ by 73 modulo 256, but going from 'd' to 'a' is a step of 253, so
    // not even "da" can occur. This matters because a data chunk containing the bytes "data" is
    // refused, as a case below shows.
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i * 73 + 5);
    return out;
}

chunk data(size_t n) { return {"data", sound(n)}; }

std::vector<file_case> wav_cases() {
    const chunk mono_8 = format(1, 22050, 8);
    const chunk list = {"LIST", sound(10)};
    // A complete file of 54 bytes despite its name; the cases cut it. At 11 bytes it lacks the
    // last byte of the 12-byte start, and at 30 it stops after 10 of the 16 format bytes.
    std::vector<uint8_t> cut_format = riff({mono_8, data(10)});
    std::vector<uint8_t> two_data_ids = riff({mono_8, {"data", {'d', 'a', 't', 'a', 1, 2}}});
    std::vector<uint8_t> short_format = format(1, 22050, 8).body;
    // Drops the last two of the 16 bytes, the bits per sample, and the chunk then truthfully gives
    // its length as 14.
    short_format.resize(14);
    std::vector<uint8_t> padded = riff({mono_8, data(9)});
    padded.push_back(0);  // the pad byte the library does not know: it reads "\0LIS" as an id
    put_text(padded, "LIST");
    // Read one byte early, the length is made of 'T', 4, 0 and 0, that is 0x454 or 1108, with only
    // 5 bytes left in the file. The case still loads, because this comes after the data.
    put_little_32(padded, 4);
    put_little_32(padded, 0x01020304);
    // Of several formats before the data the last one counts, and it must be good. After the data
    // a bad or cut format or an overlong chunk does no harm, but a second data chunk does. Three
    // bytes of 16-bit stereo, less than one frame, are refused at the end of the file and taken
    // when another chunk follows.
    return {
        {"mono_8", riff({mono_8, data(10)}), true},
        {"stereo_8", riff({format(2, 11025, 8), data(10)}), true},
        {"stereo_8_odd_length", riff({format(2, 11025, 8), data(9)}), true},
        {"mono_16", riff({format(1, 44100, 16), data(10)}), true},
        {"mono_16_odd_length_then_a_chunk", riff({format(1, 44100, 16), data(9), list}), true},
        {"stereo_16", riff({format(2, 44100, 16), data(12)}), true},
        {"stereo_16_length_6_then_a_chunk", riff({format(2, 44100, 16), data(6), list}), true},
        {"stereo_16_length_3_at_the_end", riff({format(2, 44100, 16), data(3)}), false},
        {"stereo_16_length_3_then_a_chunk", riff({format(2, 44100, 16), data(3), list}), true},
        {"empty_data", riff({mono_8, data(0)}), true},
        {"empty_data_stereo_16", riff({format(2, 8000, 16), data(0)}), true},
        {"format_of_18_bytes", riff({format(1, 22050, 16, 1, 2), data(8)}), true},
        {"format_of_40_bytes", riff({format(2, 22050, 8, 1, 24), data(8)}), true},
        {"format_of_14_bytes", riff({{"fmt ", short_format}, data(8)}), false},
        {"format_of_0_bytes", riff({{"fmt ", {}}, data(8)}), false},
        {"chunk_before_the_format", riff({list, mono_8, data(10)}), true},
        {"chunk_of_odd_length_without_pad_byte", riff({{"LIST", sound(3)}, mono_8, data(10)}), true},
        {"data_of_odd_length_with_a_pad_byte", padded, true},
        {"chunk_after_the_data_longer_than_the_file", riff({mono_8, data(10), {"junk", sound(4), 0xFFFFFF00}}), true},
        {"bad_format_after_the_data", riff({mono_8, data(10), format(1, 22050, 8, 3)}), true},
        {"second_format_after_the_data", riff({mono_8, data(10), format(2, 8000, 16)}), true},
        {"format_cut_short_after_the_data", riff({mono_8, data(10), {"fmt ", {1, 0}}}), true},
        {"frequency_all_ones", riff({format(1, 0xFFFFFFFF, 8), data(4)}), true},
        {"frequency_0", riff({format(1, 0, 8), data(4)}), true},
        {"float_format", riff({format(1, 22050, 32, 3), data(8)}), false},
        {"3_channels", riff({format(3, 22050, 8), data(9)}), false},
        {"0_channels", riff({format(0, 22050, 8), data(9)}), false},
        {"24_bits", riff({format(1, 22050, 24), data(9)}), false},
        {"two_formats_the_second_bad", riff({mono_8, format(1, 22050, 12), data(9)}), false},
        {"two_formats_the_second_counts", riff({mono_8, format(2, 8000, 16), data(8)}), true},
        {"data_before_the_format", riff({data(10), mono_8}), false},
        {"no_format", riff({data(10)}), false},
        {"two_data_chunks", riff({mono_8, data(10), data(10)}), false},
        {"the_bytes_data_inside_the_data", two_data_ids, false},
        {"data_cut_short", riff({mono_8, {"data", sound(50), 100}}), false},
        {"chunk_before_the_data_cut_short", riff({mono_8, {"LIST", sound(50), 100}, data(10)}), false},
        {"no_data", riff({mono_8}), false},
        {"rifx", riff({mono_8, data(10)}, "WAVE", "RIFX"), false},
        {"not_wave", riff({mono_8, data(10)}, "AVI "), false},
        {"11_bytes", std::vector<uint8_t>(cut_format.begin(), cut_format.begin() + 11), false},
        {"cut_inside_the_format", std::vector<uint8_t>(cut_format.begin(), cut_format.begin() + 30), false},
        {"empty", {}, false},
    };
}

class wav_edge_cases : public ::testing::TestWithParam<file_case> {};

// Works as the picture test does: an empty difference also covers the case where both refuse, and
// the loads column then says which of the two outcomes is right.
TEST_P(wav_edge_cases, decode_as_the_library_loads_them) {
    temp_folder dir("test");
    const file_case& c = GetParam();
    const std::optional<decoded_sample> ours = decode_wav(c.bytes);
    EXPECT_EQ(sample_difference(ours, library_decode_wav(dir.path(), c.bytes)), "");
    EXPECT_EQ(ours.has_value(), c.loads);
}

INSTANTIATE_TEST_SUITE_P(made_up, wav_edge_cases, ::testing::ValuesIn(wav_cases()),
                         [](const ::testing::TestParamInfo<file_case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace sf::testing
