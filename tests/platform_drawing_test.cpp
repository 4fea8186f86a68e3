// The tiles and sprites of the headless platform (Allegro's bitmaps) and of
// the web platform (plain bitmaps, from a pack of the same folder): the
// pixels that land in the frame at every edge and beyond it, against a
// plain pixel-by-pixel reference. A tile covers what lies below; a sprite
// leaves colour 0 transparent; both are cut at the buffer's edges and at
// the image's own size.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/image_file.h"
#include "platform/pack_files.h"
#include "platform/web_platform.h"
#include "test_support.h"

namespace sf {
namespace {

constexpr int screen_w = 320, screen_h = 200;

// No pixel of the tile is 0; about one in five of the sprite's is.
uint8_t tile_pixel(int x, int y) { return static_cast<uint8_t>(1 + (x * 16 + y) % 255); }
uint8_t sprite_pixel(int x, int y) {
    return (x * 7 + y * 3) % 5 == 0 ? uint8_t{0} : static_cast<uint8_t>(1 + (x + 32 * y) % 250);
}

std::vector<uint8_t> picture(int w, int h, uint8_t (*pixel)(int, int)) {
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

// The ground of tiles over the whole frame, then the draw under test, on
// one platform whose game has started.
void draw_on(platform& p, const game& g, const draw_case& c) {
    image* tile = g.back_image[0];
    image* sprite = g.ship_image[0];
    p.clear_frame();
    for (int y = -4; y < screen_h; y += 16)
        for (int x = -4; x < screen_w; x += 16) p.blit_tile(tile, x, y);
    if (c.tile) p.blit_tile(tile, c.x, c.y);
    else p.draw_sprite(sprite, c.x, c.y, c.w, c.h);
}

void expect_frame(const std::vector<uint8_t>& frame, const std::vector<uint8_t>& expected, const char* platform) {
    ASSERT_EQ(frame.size(), expected.size()) << platform;
    for (size_t i = 0; i < frame.size(); ++i)
        ASSERT_EQ(frame[i], expected[i]) << platform << " at x " << i % screen_w << ", y " << i / screen_w;
}

TEST_P(platform_drawing, pixels_match_a_plain_copy_cut_at_the_edges) {
    const draw_case& c = GetParam();
    testing::test_game t;
    std::array<rgb, 256> palette{};
    ASSERT_TRUE(save_bmp(t.dir.path() + "/back00.bmp", 16, 16, picture(16, 16, tile_pixel), palette));
    ASSERT_TRUE(save_bmp(t.dir.path() + "/ship_0.bmp", 32, 32, picture(32, 32, sprite_pixel), palette));

    std::vector<uint8_t> expected(screen_w * screen_h, 0);
    for (int y = -4; y < screen_h; y += 16)
        for (int x = -4; x < screen_w; x += 16) reference_draw(expected, true, x, y, 16, 16);
    reference_draw(expected, c.tile, c.x, c.y, c.w, c.h);

    ASSERT_EQ(t.start(), "");
    draw_on(t.plat, *t.g, c);
    expect_frame(t.plat.frame_pixels(), expected, "headless");

    pack_builder builder;
    std::vector<std::string> left_out;
    std::string error;
    ASSERT_TRUE(pack_game_folder(t.dir.path(), "", builder, left_out, error)) << error;
    const std::vector<uint8_t> bytes = builder.bytes();
    game_pack pack;
    ASSERT_TRUE(pack.read({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error)) << error;
    web_platform web(pack);
    game g(web);
    ASSERT_EQ(start_up(g), "");
    draw_on(web, g, c);
    expect_frame(web.frame_pixels(), expected, "web");
    shut_down(g);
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
