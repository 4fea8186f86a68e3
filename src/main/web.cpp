// The WebAssembly module's face to the page (web/scrollfire.js): the page
// hands in the pack and the player's level files, starts games and makes
// one frame per call with the keys it holds; the module asks the page to
// play samples and tunes. Every game is the desktop's start-up, frame and
// shutdown on the web platform.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/web_platform.h"
#include "recording/trace.h"
#include "shell/frame_loop.h"
#include "shell/play_listed.h"
#include "shell/startup.h"

#define SF_EXPORT(name) extern "C" __attribute__((export_name(#name)))
#define SF_IMPORT(name) __attribute__((import_module("scrollfire"), import_name(#name)))

SF_IMPORT(play_sample) void page_play_sample(const char* file, size_t length, int volume);
SF_IMPORT(play_tune) void page_play_tune(const char* file, size_t length);

namespace sf {
namespace {

class page_sound final : public web_sound {
public:
    void play_sample(const std::string& file, int volume) override {
        page_play_sample(file.data(), file.size(), volume);
    }
    void play_tune(const std::string& file) override { page_play_tune(file.data(), file.size()); }
};

// One game: the trace (written to the standard output, which the page
// reads) when asked for, the platform, the keys the page holds, the frame's
// picture and list, and the play state.
struct session {
    trace_writer trace;
    web_platform plat;
    fixed_keys keys;
    picture canvas{screen_w, screen_h};
    frame_events events;
    game g;
    bool over = false;

    session(const game_pack& pack, web_sound* sound, bool traced) : trace(traced ? stdout : nullptr), plat(pack, sound) {
        g.io.keys = &keys;
        g.io.canvas = &canvas;
        g.io.events = &events;
    }
    // What the last frame (or start-up) listed goes to the page and the trace.
    void hand_over() {
        play_listed(plat, events);
        trace.write(g, events);
        events.clear();
    }
};

std::vector<char> pack_bytes;
game_pack pack;
page_sound sound;
std::map<std::string, std::vector<uint8_t>> level_files;
bool own_level = false;
std::unique_ptr<session> current;
std::string message;

void end_game() {
    if (current && !current->over) {
        shut_down(current->g);
        current->over = true;
    }
    std::fflush(stdout);
}

}  // namespace
}  // namespace sf

using namespace sf;

// Memory for the page to write into: the pack, level files, names.
SF_EXPORT(sf_alloc) void* sf_alloc(size_t size) { return std::malloc(size == 0 ? 1 : size); }
SF_EXPORT(sf_free) void sf_free(void* p) { std::free(p); }

// The message of the last call that failed, as the desktop prints it.
SF_EXPORT(sf_message) const char* sf_message() { return message.c_str(); }

// Takes the pack (the module keeps its own copy); 0, or 1 with a message.
SF_EXPORT(sf_load_pack) int sf_load_pack(const char* bytes, size_t size) {
    current.reset();
    pack_bytes.assign(bytes, bytes + size);
    if (!pack.read(std::string_view(pack_bytes.data(), pack_bytes.size()), message)) return 1;
    return 0;
}

// The player's level: forget the files given so far, add one, play them
// (own != 0) or the packed level again.
SF_EXPORT(sf_level_clear) void sf_level_clear() { level_files.clear(); }
SF_EXPORT(sf_level_add) void sf_level_add(const char* name, size_t name_size, const uint8_t* bytes, size_t size) {
    level_files[std::string(name, name_size)].assign(bytes, bytes + size);
}
SF_EXPORT(sf_level_use) void sf_level_use(int own) { own_level = own != 0; }

// Starts a new game, ending the one before; with trace != 0 the game's
// trace goes to the standard output. 0, or 1 with the start-up's message.
SF_EXPORT(sf_start) int sf_start(int trace) {
    end_game();
    current.reset();
    current = std::make_unique<session>(pack, &sound, trace != 0);
    if (own_level) current->plat.use_level(level_files);
    message = start_up(current->g, current->plat);
    current->hand_over();
    if (!message.empty()) {
        end_game();
        return 1;
    }
    return 0;
}

// Makes one frame with the keys held (bit i: key i of left, right, up,
// down, space, Escape). 0: the game goes on; 1: it ended by Escape; 2: by
// the last life; 3: no game is running; 4: it ended with a table too full
// (the message says which).
SF_EXPORT(sf_step) int sf_step(unsigned keys) {
    if (!current || current->over) return 3;
    session& s = *current;
    s.keys.hold(static_cast<key_set>(keys & 0x3F));
    const frame_result r = run_frame(s.g);
    s.hand_over();
    if (r != frame_result::escape) s.plat.show_frame(s.canvas);
    if (r == frame_result::go_on) return 0;
    if (r == frame_result::too_many_records) message = too_many_records_message(s.g);
    end_game();
    return r == frame_result::escape ? 1 : r == frame_result::no_lives_left ? 2 : 4;
}

// The last frame shown, as 320x200 RGBA pixels in the screen palette.
SF_EXPORT(sf_frame_rgba) const uint8_t* sf_frame_rgba() {
    if (!current || current->plat.shown_rgba().empty()) return nullptr;
    return current->plat.shown_rgba().data();
}

// The darkest colour of the screen palette as 0xRRGGBB, for the page's border.
SF_EXPORT(sf_border_colour) unsigned sf_border_colour() {
    if (!current) return 0;
    const rgb c = full_colours(current->plat.screen_palette())[darkest_entry(current->plat.screen_palette())];
    return static_cast<unsigned>(c.r) << 16 | static_cast<unsigned>(c.g) << 8 | c.b;
}

// The trace written so far, out to the page.
SF_EXPORT(sf_flush) void sf_flush() { std::fflush(stdout); }

// The play state the page shows beside the canvas: the lives left, the
// weapon level and the frames made (70 a second); 0 with no game.
SF_EXPORT(sf_lives) int sf_lives() { return current ? static_cast<int>(current->g.your_life) : 0; }
SF_EXPORT(sf_power) int sf_power() { return current ? static_cast<int>(current->g.power) : 0; }
SF_EXPORT(sf_frames) int sf_frames() { return current ? static_cast<int>(current->g.counter) : 0; }
