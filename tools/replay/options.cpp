#include <cstdlib>
#include <string_view>

#include "replay.h"

namespace sf {

const char* const replay_usage =
    "usage: scrollfire-replay [--dir DIR] [--input FILE | --autopilot] [--frames N]\n"
    "                         [--trace FILE] [--gif FILE] [--png FILE] [--every K]\n"
    "                         [--from N]\n";

namespace {

// A whole decimal number from low to high, or false.
bool parse_number(std::string_view text, int64_t low, int64_t high, int64_t& value) {
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= low && value <= high;
}

}  // namespace

bool parse_replay_options(int argc, const char* const* argv, replay_options& o, std::string& error) {
    bool have_input = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--autopilot") {
            o.autopilot = true;
            continue;
        }
        bool takes_value = arg == "--dir" || arg == "--input" || arg == "--frames" || arg == "--trace" ||
                           arg == "--gif" || arg == "--png" || arg == "--every" || arg == "--from";
        if (!takes_value) {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        std::string value = argv[++i];
        int64_t n = 0;
        if (arg == "--dir") {
            o.dir = value;
        } else if (arg == "--input") {
            o.input = value;
            have_input = true;
        } else if (arg == "--trace") {
            o.trace = value;
        } else if (arg == "--gif") {
            o.gif = value;
        } else if (arg == "--png") {
            o.png = value;
        } else if (arg == "--frames") {
            if (!parse_number(value, 0, INT64_C(1) << 40, n)) {
                error = "--frames takes a whole number of frames, 0 or more, not '" + value + "'";
                return false;
            }
            o.frames = n;
        } else if (arg == "--from") {
            if (!parse_number(value, 0, INT64_C(1) << 40, n)) {
                error = "--from takes a frame number, 0 or more, not '" + value + "'";
                return false;
            }
            o.from = n;
        } else {
            // A browser shows no GIF frame for less than 2/100 s, so one frame
            // in every 70th of a second cannot be shown at its real speed.
            if (!parse_number(value, 2, 1000, n)) {
                error = "--every takes a whole number from 2 to 1000, not '" + value +
                        "' (a GIF frame cannot be shown for less than 1/50 s)";
                return false;
            }
            o.every = static_cast<int>(n);
        }
    }
    if (o.from > 0 && o.gif.empty() && o.png.empty()) {
        error = "--from goes with --gif or --png";
        return false;
    }
    if (have_input && o.autopilot) {
        error = "--input and --autopilot cannot be used together";
        return false;
    }
    return true;
}

}  // namespace sf
