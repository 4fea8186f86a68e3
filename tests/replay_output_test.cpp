// The replay's outputs: sprite names in the trace and the frame delays of its GIF.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "replay/picture_files.h"
#include "recording/trace.h"

namespace sf {
namespace {

TEST(traced_picture_name, gives_the_games_names_of_the_sprites) {
    const std::pair<uint8_t, const char*> cases[] = {
        {ship_image(0), "ship_image[0]"},       {ship_image(2), "ship_image[2]"},
        {bullet_image(4), "bullet_image[4]"},   {explode_image(1), "explode_image[1]"},
        {explode_image(3), "explode_image[3]"}, {enemy_image(3), "enemy_image[3]"},
        {enemy_image(10), "enemy_image[10]"},   {back_image(7), "back_image[7]"},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(traced_picture_name(id), name) << name;
    // Every picture of the table has a name of its own.
    std::set<std::string> names;
    for (int i = 0; i < picture_count; ++i) names.insert(traced_picture_name(static_cast<uint8_t>(i)));
    EXPECT_EQ(names.size(), static_cast<size_t>(picture_count));
}

// Browsers show a GIF frame of 0 or 1 hundredths as 10, so no delay may be
// below 2; and the animation must keep 70 frames a second within 5%.
TEST(gif_delay, keeps_real_speed_with_delays_a_browser_honours) {
    for (int every : {2, 3, 4, 5, 6, 7, 10, 35}) {
        long total = 0;
        const int64_t kept = 7000 / every;  // 100 s of play
        for (int64_t n = 0; n < kept; ++n) {
            int d = gif_delay(n, every);
            ASSERT_GE(d, 2) << "every " << every << " frame " << n;
            total += d;
            // The shown time never drifts a whole hundredth from the game's.
            double exact = static_cast<double>((n + 1) * every) * 100.0 / 70.0;
            ASSERT_LE(std::abs(static_cast<double>(total) - exact), 0.5 + 1e-9) << "every " << every;
        }
        double shown_rate = static_cast<double>(kept * every) * 100.0 / static_cast<double>(total);
        EXPECT_NEAR(shown_rate, 70.0, 3.5) << "every " << every;
    }
}

TEST(gif_delay, alternates_for_every_second_frame) {
    // 2/70 s is 2.857 hundredths: six threes and a two in every seven frames.
    std::vector<int> delays;
    for (int n = 0; n < 7; ++n) delays.push_back(gif_delay(n, 2));
    EXPECT_EQ(delays, (std::vector<int>{3, 3, 3, 2, 3, 3, 3}));
}

}  // namespace
}  // namespace sf
