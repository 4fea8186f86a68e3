// The game's tiles and sprites, drawn into its frame as a started game
// draws them: the pixels that land in the frame at every edge and beyond
// it, against a plain pixel-by-pixel reference and against the library's
// own blit, masked_blit and clear_to_color on its memory bitmaps. A tile
// covers what lies below; a sprite leaves colour 0 transparent; both are
// cut at the frame's edges and at the picture's own size.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "files/picture_file.h"
#include "library/library_loaders.h"
#include "test_support.h"

namespace sf {
namespace {

// No pixel of the tile is 0; about one in five of the sprite's is.
uint8_t tile_pixel(int x, int y) { return static_cast<uint8_t>(1 + (x * 16 + y) % 255); }
uint8_t sprite_pixel(int x, int y) {
    return (x * 7 + y * 3) % 5 == 0 ? uint8_t{0} : static_cast<uint8_t>(1 + (x + 32 * y) % 250);
}

std::vector<uint8_t> picture_of(int w, int h, uint8_t (*pixel)(int, int)) {
    std::vector<uint8_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(pixel(x, y));
    return out;
}

// The image's w x h corner at (x, y), into a frame kept as 320 x 200 indices.
void reference_draw(std::vector<uint8_t>& frame, bool tile, int64_t x, int64_t y, int w, int h) {
    int image_size = tile ? 16 : 32;
    for (int j = 0; j < std::min(h, image_size); ++j)
        for (int i = 0; i < std::min(w, image_size); ++i) {
            int64_t fx = x + i, fy = y + j;
            if (fx < 0 || fx >= screen_w || fy < 0 || fy >= screen_h) continue;
            uint8_t c = tile ? tile_pixel(i, j) : sprite_pixel(i, j);
            if (tile || c != 0) frame[static_cast<size_t>(fy * screen_w + fx)] = c;
        }
}

struct draw_case {
    const char* name;
    bool tile;
    int x, y, w, h;  // a tile is always drawn 16 x 16
};
void PrintTo(const draw_case& c, std::ostream* os) { *os << c.name; }

class platform_drawing : public ::testing::TestWithParam<draw_case> {};

// The ground of tiles over the whole frame, then the draw under test, as
// the game draws.
void draw_in_game(game& g, const draw_case& c) {
    clear_whole(g.io.canvas->view());
    for (int y = -4; y < screen_h; y += 16)
        for (int x = -4; x < screen_w; x += 16) draw_tile(g, back_image(0), x, y);
    if (c.tile) draw_tile(g, back_image(0), c.x, c.y);
    else draw_sprite(g, ship_image(0), c.x, c.y, c.w, c.h);
}

// The same with the library's own calls on its memory bitmaps.
std::vector<uint8_t> draw_by_library(const draw_case& c) {
    start_library_without_display();
    BITMAP* frame = create_bitmap_ex(8, screen_w, screen_h);
    BITMAP* tile = create_bitmap_ex(8, 16, 16);
    BITMAP* sprite = create_bitmap_ex(8, 32, 32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) tile->line[y][x] = tile_pixel(x, y);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) sprite->line[y][x] = sprite_pixel(x, y);
    clear_to_color(frame, 0);
    for (int y = -4; y < screen_h; y += 16)
        for (int x = -4; x < screen_w; x += 16) blit(tile, frame, 0, 0, x, y, 16, 16);
    if (c.tile) blit(tile, frame, 0, 0, c.x, c.y, 16, 16);
    else masked_blit(sprite, frame, 0, 0, c.x, c.y, c.w, c.h);
    std::vector<uint8_t> out;
    for (int y = 0; y < screen_h; ++y) out.insert(out.end(), frame->line[y], frame->line[y] + screen_w);
    destroy_bitmap(sprite);
    destroy_bitmap(tile);
    destroy_bitmap(frame);
    return out;
}

void expect_frame(const std::vector<uint8_t>& frame, const std::vector<uint8_t>& expected, const char* platform) {
    ASSERT_EQ(frame.size(), expected.size()) << platform;
    for (size_t i = 0; i < frame.size(); ++i)
        ASSERT_EQ(frame[i], expected[i]) << platform << " at x " << i % screen_w << ", y " << i / screen_w;
}

TEST_P(platform_drawing, pixels_match_a_plain_copy_cut_at_the_edges) {
    const draw_case& c = GetParam();
    testing::test_game t;
    const std::array<picture_colour, 256> palette{};
    std::string error;
    ASSERT_TRUE(write_bmp_file(t.dir.path() + "/back00.bmp", 16, 16, picture_of(16, 16, tile_pixel), palette, error));
    ASSERT_TRUE(write_bmp_file(t.dir.path() + "/ship_0.bmp", 32, 32, picture_of(32, 32, sprite_pixel), palette, error));

    std::vector<uint8_t> expected(screen_w * screen_h, 0);
    for (int y = -4; y < screen_h; y += 16)
        for (int x = -4; x < screen_w; x += 16) reference_draw(expected, true, x, y, 16, 16);
    reference_draw(expected, c.tile, c.x, c.y, c.w, c.h);

    ASSERT_EQ(t.start(), "");
    draw_in_game(*t.g, c);
    expect_frame(t.frame_pixels(), expected, "the game");
    expect_frame(draw_by_library(c), expected, "the library");
}

INSTANTIATE_TEST_SUITE_P(cases, platform_drawing, ::testing::Values(
    draw_case{"tile_inside", true, 100, 50, 16, 16},
    draw_case{"tile_past_the_top_left", true, -7, -9, 16, 16},
    draw_case{"tile_past_the_bottom_right", true, 311, 190, 16, 16},
    draw_case{"tile_just_off_the_left", true, -16, 30, 16, 16},
    draw_case{"tile_just_off_the_bottom", true, 30, 200, 16, 16},
    draw_case{"sprite_inside", false, 144, 100, 32, 32},
    draw_case{"sprite_past_the_left_and_top", false, -31, -20, 32, 32},
    draw_case{"sprite_past_the_right_and_bottom", false, 300, 185, 32, 32},
    draw_case{"sprite_just_off_the_right", false, 320, 10, 32, 32},
    draw_case{"sprite_just_off_the_top", false, 10, -32, 32, 32},
    draw_case{"sprite_drawn_wider_than_its_image", false, 200, 40, 64, 32},
    draw_case{"sprite_drawn_smaller_than_its_image", false, 50, 150, 16, 16},
    draw_case{"sprite_far_right_of_the_screen", false, INT_MAX - 10, 40, 32, 32},
    draw_case{"sprite_far_left_of_the_screen", false, INT_MIN + 10, 40, 32, 32},
    draw_case{"sprite_far_below_the_screen", false, 40, INT_MAX - 3, 32, 32}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace sf
