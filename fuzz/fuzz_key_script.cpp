// fuzz_key_script: the replay's key-script parser on any text. A script it
// accepts must give runs within the documented bounds; one it rejects must
// name a line of the input and leave no runs.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "recording/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::vector<sf::key_run> runs;
    std::string error;
    if (sf::parse_key_script(text, runs, error)) {
        for (const sf::key_run& r : runs) {
            if (r.frames < 1 || r.frames > sf::max_run_frames || (r.held & ~0x3F) != 0) {
                std::fprintf(stderr, "fuzz_key_script: accepted a run of %d frames, keys %#x\n", r.frames, r.held);
                std::abort();
            }
        }
        // The player hands out the keys of each run for its frames, then Escape.
        sf::key_script_player player(runs);
        int64_t budget = 4096;
        for (const sf::key_run& r : runs) {
            for (int32_t f = 0; f < r.frames && budget > 0; ++f, --budget) {
                if (player.next_keys() != r.held) {
                    std::fprintf(stderr, "fuzz_key_script: the player left its script\n");
                    std::abort();
                }
            }
        }
        if (budget > 0 && player.next_keys() != sf::key_bit(sf::key::esc)) {
            std::fprintf(stderr, "fuzz_key_script: no Escape after the script\n");
            std::abort();
        }
    } else if (!runs.empty() || error.rfind("input:", 0) != 0) {
        std::fprintf(stderr, "fuzz_key_script: bad rejection '%s' with %zu runs\n", error.c_str(), runs.size());
        std::abort();
    }
    return 0;
}
