// screen-probe: a client of the X server that plays a game by its keys and
// watches what reaches the screen, for bench/play-cost.
//
//   screen-probe play [--seconds S] [--fire KEY] [--still] [--blind]
//   screen-probe key-to-picture --ship X,Y,W,H --scale N [--presses N] ...
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "key_to_picture.h"
#include "play.h"

namespace {

// The %c after the fourth number catches leftovers: "10,20,32,24" fills four fields and passes,
// "10,20,32,24x" fills five and is refused. X and Y may be negative. On false, r may already hold
// some of the numbers.
bool parse_rect(const std::string& text, probe::rect& r) {
    char end = 0;
    return std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &r.x, &r.y, &r.w, &r.h, &end) == 4 && r.w > 0 && r.h > 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays a game on the X server by its keys and watches what reaches the screen."};
    // Exactly one subcommand must be given, so after the parse a run that is not play is
    // key-to-picture, and main needs no third case.
    app.require_subcommand(1);

    probe::play_options play;
    bool still = false;
    CLI::App* play_command = app.add_subcommand("play", "fire held and the arrows' loop; the frames the server drew");
    play_command->add_option("--seconds", play.seconds, "how long")->check(CLI::Range(1.0, 3600.0));
    play_command->add_option("--fire", play.fire, "the key held all along (empty: none)");
    play_command->add_flag("--still", still, "no arrows");
    bool blind = false;
    play_command->add_flag("--blind", blind, "keys only, no frames watched");
    play_command->add_option("--stamps", play.stamps, "a file for the time of every change seen");

    probe::key_to_picture_options keys;
    std::string ship;
    CLI::App* keys_command = app.add_subcommand("key-to-picture", "the time from an arrow key to the ship moving");
    keys_command->add_option("--ship", ship, "X,Y,W,H: the ship at first, in screen pixels")->required();
    // The pixel thresholds grow with its square: at scale 3 a ship needs at least 16 * 3 * 3 = 144
    // pixels to be taken for one.
    keys_command->add_option("--scale", keys.scale, "screen pixels to a picture pixel")->check(CLI::Range(1, 16));
    keys_command->add_option("--presses", keys.presses, "how many")->check(CLI::Range(1, 100000));
    keys_command->add_option("--keys", keys.keys, "the keys, in turn")->delimiter(',');
    keys_command->add_option("--period-ms", keys.period_ms, "the frame period the presses fall in")
        ->check(CLI::Range(1.0, 1000.0));
    keys_command->add_option("--seed", keys.seed, "of the presses' random phases");
    keys_command->add_option("--table", keys.table, "a file for each trial's time");

    // On a bad option or --help this macro prints and returns from main itself, so below here the
    // ranges checked above hold.
    CLI11_PARSE(app, argc, argv);
    try {
        if (*play_command) {
            play.moves = !still;
            play.watch = !blind;
            return probe::play(play);
        }
        if (!parse_rect(ship, keys.ship)) {
            std::fprintf(stderr, "screen-probe: --ship takes X,Y,W,H, the width and height above 0\n");
            return 2;
        }
        return probe::key_to_picture(keys);
    } catch (const std::exception& e) {
        // Failures deeper down, such as no display or an unknown key name, arrive as exceptions
        // and end with 1; a bad rectangle ends with 2.
        std::fprintf(stderr, "screen-probe: %s\n", e.what());
        return 1;
    }
}
