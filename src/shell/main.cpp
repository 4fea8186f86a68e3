// scrollfire: the game. Reads its files from the working directory and
// ends with exit status 1 on every path, the normal end included.
#include <cstdio>
#include <new>
#include <string>
#include <string_view>

#include "platform/allegro_platform.h"
#include "shell/recorded_play.h"

namespace {

const char* const usage =
    "usage: scrollfire [--record FILE [--force]] [--trace FILE]\n"
    "       scrollfire --watch FILE [--trace FILE]\n"
    "       scrollfire --from FILE --at TIME [--record FILE [--force]] [--trace FILE]\n";

int usage_error(const std::string& message) {
    std::fprintf(stderr, "scrollfire: %s\n%s", message.c_str(), usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    sf::recording_options o;
    bool have_at = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--force") {
            o.force = true;
            continue;
        }
        if (arg != "--record" && arg != "--trace" && arg != "--watch" && arg != "--from" && arg != "--at")
            return usage_error("unknown option '" + std::string(arg) + "'");
        if (i + 1 >= argc) return usage_error(std::string(arg) + " needs a value");
        std::string value = argv[++i];
        if (value.empty()) return usage_error(std::string(arg) + " needs a value");
        if (arg == "--record") o.record = value;
        else if (arg == "--trace") o.trace = value;
        else if (arg == "--watch") o.watch = value;
        else if (arg == "--from") o.from = value;
        else if (!sf::parse_moment(value, o.at_frame))
            return usage_error("--at takes seconds (95), minutes and seconds (1:35) or a frame (6650f), not '" +
                               value + "'");
        else have_at = true;
    }
    if (!o.watch.empty() && (!o.from.empty() || !o.record.empty()))
        return usage_error("--watch cannot be used with --from or --record");
    if (o.from.empty() != !have_at) return usage_error("--from and --at go together");
    if (o.force && o.record.empty()) return usage_error("--force goes with --record");
    try {
        sf::allegro_platform platform;
        return sf::play_game(platform, o);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Out of memory!\n");
    }
    return 1;
}
