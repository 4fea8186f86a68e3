#include "recorded_frames.h"

#include <stdexcept>

#include "game/game.h"
#include "platform/headless_platform.h"
#include "replay/autopilot.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"

namespace scaling {

recorded_frames record_frames(const std::string& game_dir, int skip, int count) {
    sf::headless_platform plat(game_dir);
    sf::game g(plat);
    const std::string error = sf::start_up(g);
    if (!error.empty()) throw std::runtime_error(game_dir + ": " + error);
    recorded_frames out;
    for (int f = 0; f < skip + count; ++f) {
        plat.hold_keys(sf::autopilot_keys(g));
        g.your_life = 5;  // as in the benchmark's game: the play goes on
        if (sf::run_frame(g) != sf::frame_result::go_on) throw std::runtime_error("the autopilot's game ended early");
        if (f >= skip) out.frames.push_back(plat.frame_pixels());
    }
    const std::array<sf::rgb, 256> palette = plat.screen_palette();
    for (size_t i = 0; i < palette.size(); ++i)
        out.pixels[i] = static_cast<uint32_t>(palette[i].r) << 16 | static_cast<uint32_t>(palette[i].g) << 8 | palette[i].b;
    sf::shut_down(g);
    return out;
}

}  // namespace scaling
