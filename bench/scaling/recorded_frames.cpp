/*
 * Plays skip + count frames with the autopilot at the keys, copies the canvas after each one past
 * the first skip, then packs the game's palette into one pixel value per index.
 */
#include "recorded_frames.h"

#include <stdexcept>

#include "autopilot/autopilot.h"
#include "game/game.h"
#include "game/palette.h"
#include "platform/null/null_platform.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"

namespace scaling {

recorded_frames record_frames(const std::string& game_dir, int skip, int count) {
    sf::null_platform plat(game_dir);
    sf::fixed_keys keys;
    sf::picture canvas(sf::screen_w, sf::screen_h);
    sf::game g;
    g.io.keys = &keys;
    g.io.canvas = &canvas;
    const std::string error = sf::start_up(g, plat);
    if (!error.empty()) throw std::runtime_error(game_dir + ": " + error);
    recorded_frames out;
    const size_t frame_bytes = static_cast<size_t>(sf::screen_w) * sf::screen_h;
    for (int f = 0; f < skip + count; ++f) {
        // Chosen from the state the previous frame left, so this comes before run_frame.
        keys.hold(sf::autopilot_keys(g));
        g.your_life = 5;  // as in the benchmark's game: the play goes on
        if (sf::run_frame(g) != sf::frame_result::go_on) throw std::runtime_error("the autopilot's game ended early");
        // Copied, since the next frame reuses the canvas; skip 700 and count 1400 keep f = 700 to
        // 2099.
        if (f >= skip) out.frames.emplace_back(canvas.pixels(), canvas.pixels() + frame_bytes);
    }
    const std::array<sf::rgb, 256> palette = sf::full_colours(g.files->game_palette);
    // Red 255, green 128, blue 0 gives 0x00ff8000.
    for (size_t i = 0; i < palette.size(); ++i)
        out.pixels[i] = static_cast<uint32_t>(palette[i].r) << 16 | static_cast<uint32_t>(palette[i].g) << 8 | palette[i].b;
    sf::shut_down(g);
    return out;
}

}  // namespace scaling
