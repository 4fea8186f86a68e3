// The WebAssembly module's face to the page (web/scrollfire.js): the page
// hands in the pack, the player's level files and recordings, starts games
// (played or watched) and makes one frame per call with the keys it holds;
// the module hands the page the samples start-up decoded and asks it to
// play them and the tunes. Every game is the desktop's start-up, frame and
// shutdown on the web platform, its recording the desktop's file and its
// assists the desktop's.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "play/overlay.h"
#include "play/recorded_keys.h"
#include "platform/web/web_platform.h"
#include "platform/web/web_recording.h"
#include "recording/trace.h"
#include "shell/frame_loop.h"
#include "shell/play_listed.h"
#include "shell/startup.h"

#define SF_EXPORT(name) extern "C" __attribute__((export_name(#name)))
#define SF_IMPORT(name) __attribute__((import_module("scrollfire"), import_name(#name)))

SF_IMPORT(add_sample)
void page_add_sample(const char* file, size_t length, int rate, int channels, const int16_t* frames, size_t count);
SF_IMPORT(play_sample) void page_play_sample(const char* file, size_t length, int volume);
SF_IMPORT(play_tune) void page_play_tune(const char* file, size_t length);

namespace sf {
namespace {

class page_sound final : public web_sound {
public:
    void add_sample(const std::string& file, int rate, int channels, const std::vector<int16_t>& frames) override {
        page_add_sample(file.data(), file.size(), rate, channels, frames.data(), frames.size());
    }
    void play_sample(const std::string& file, int volume) override {
        page_play_sample(file.data(), file.size(), volume);
    }
    void play_tune(const std::string& file) override { page_play_tune(file.data(), file.size()); }
};

// What sf_step answers.
enum step_result : int {
    step_go_on = 0,
    step_escape = 1,          // the player's Escape
    step_no_lives_left = 2,
    step_no_game = 3,
    step_too_many_records = 4,  // the message says which table
    step_recording_ended = 5,   // the watched recording's Escape, or its end
};

// One game: the trace (written to the standard output, which the page
// reads) when asked for, the platform, the keys the page holds (and, when a
// recording is watched, its keys, with Escape the player's too), the
// frame's picture, list and the picture shown, the play state and the
// recording of the keys played.
struct session {
    trace_writer trace;
    web_platform plat;
    fixed_keys keys;
    key_script_player script;
    recorded_keys watched_keys;
    picture canvas{screen_w, screen_h};
    picture shown;
    frame_events events;
    game g;
    chosen_assists assist;
    bool watching;
    web_recording recording;
    bool over = false;

    session(const game_pack& pack, web_sound* sound, bool traced, const std::vector<key_run>* watched)
        : trace(traced ? stdout : nullptr),
          plat(pack, sound),
          script(watched != nullptr ? *watched : std::vector<key_run>{}),
          watched_keys(script, keys),
          watching(watched != nullptr) {
        g.io.keys = watching ? static_cast<key_source*>(&watched_keys) : &keys;
        g.io.canvas = &canvas;
        g.io.events = &events;
    }
    // What the last frame (or start-up) listed goes to the page and the trace.
    void hand_over() {
        play_listed(plat, events);
        trace.write(g, events);
        events.clear();
    }
    // The frame to the page, with the hud over it when chosen.
    void show() {
        if (!assist.hud) {
            plat.show_frame(canvas);
            return;
        }
        show_hud(canvas, g, g.files->game_palette, shown);
        plat.show_frame(shown);
    }
};

std::vector<char> pack_bytes;
game_pack pack;
page_sound sound;
std::map<std::string, std::vector<uint8_t>> level_files;
std::set<std::string> unreadable_level_files;
bool own_level = false;
chosen_assists page_assists;
watched_recording to_watch;
std::unique_ptr<session> current;
std::string message;
std::string warning;
std::string refused_file;
std::string text_out;  // what the last call that returns a text's size made

void end_game() {
    if (current && !current->over) {
        shut_down(current->g);
        current->over = true;
    }
    std::fflush(stdout);
}

// The files a game now would read: the pack's, and the player's level when chosen.
void give_level(web_platform& plat) {
    if (!own_level) return;
    plat.use_level(level_files);
    for (const std::string& name : unreadable_level_files) plat.cannot_read(name);
}

std::string from_page(const char* text, size_t size) { return std::string(text, size); }

}  // namespace
}  // namespace sf

using namespace sf;

// Memory for the page to write into: the pack, level files, names.
SF_EXPORT(sf_alloc) void* sf_alloc(size_t size) { return std::malloc(size == 0 ? 1 : size); }
SF_EXPORT(sf_free) void sf_free(void* p) { std::free(p); }

// The message of the last call that failed, as the desktop prints it.
SF_EXPORT(sf_message) const char* sf_message() { return message.c_str(); }
// The text whose size the last call that makes one returned.
SF_EXPORT(sf_text) const char* sf_text() { return text_out.data(); }

// The largest level file and recording the game reads: the page hands in
// no larger one (it says the file cannot be read instead).
SF_EXPORT(sf_largest_level_file) double sf_largest_level_file() { return static_cast<double>(max_level_file_bytes); }
SF_EXPORT(sf_largest_recording) double sf_largest_recording() { return static_cast<double>(max_key_script_bytes); }

// Takes the pack (the module keeps its own copy); 0, or 1 with a message.
SF_EXPORT(sf_load_pack) int sf_load_pack(const char* bytes, size_t size) {
    current.reset();
    pack_bytes.assign(bytes, bytes + size);
    if (!pack.read(std::string_view(pack_bytes.data(), pack_bytes.size()), message)) return 1;
    return 0;
}

// The player's level: forget the files given so far, add one (or one the
// page could not read), play them (own != 0) or the packed level again.
SF_EXPORT(sf_level_clear) void sf_level_clear() {
    level_files.clear();
    unreadable_level_files.clear();
}
SF_EXPORT(sf_level_add) void sf_level_add(const char* name, size_t name_size, const uint8_t* bytes, size_t size) {
    level_files[from_page(name, name_size)].assign(bytes, bytes + size);
}
SF_EXPORT(sf_level_unreadable) void sf_level_unreadable(const char* name, size_t name_size) {
    unreadable_level_files.insert(from_page(name, name_size));
}
SF_EXPORT(sf_level_use) void sf_level_use(int own) { own_level = own != 0; }

// What the player's level holds that the game reads otherwise than its
// author may expect: a sentence a line, in sf_text; its size.
SF_EXPORT(sf_level_warnings) size_t sf_level_warnings() {
    web_platform plat(pack);
    give_level(plat);
    text_out.clear();
    for (const std::string& line : plat.level_warnings()) text_out += line + "\n";
    return text_out.size();
}

// The assists of the games the player plays from now on: a grace of so
// many frames after a lost life (0: none), and the hud over the picture.
SF_EXPORT(sf_assists) void sf_assists(int grace, int hud) {
    page_assists.rules.grace = grace > 0 ? grace : 0;
    page_assists.hud = hud != 0;
}

// Reads a recording to watch (too_large: the page found the file larger
// than sf_largest_recording and hands in no bytes). 0, with sf_warning the
// desktop's warning when it was made with other files than the game's now
// (or ""); or 1, with the desktop's message.
SF_EXPORT(sf_watch)
int sf_watch(const char* name, size_t name_size, const char* text, size_t size, int too_large) {
    const std::string file = from_page(name, name_size);
    if (too_large != 0) {
        message = "cannot read the recording " + file + ": larger than 64 MB";
        return 1;
    }
    web_platform plat(pack);
    give_level(plat);
    watched_recording read;
    if (!read_recording(std::string_view(text, size), file, plat, read, message)) return 1;
    to_watch = std::move(read);
    warning = to_watch.warning;
    return 0;
}
SF_EXPORT(sf_warning) const char* sf_warning() { return warning.c_str(); }

// The assists that change the game which the recording sf_watch read was
// made with, as the page names them ("grace 70, invulnerable"; nothing for
// none), in sf_text; its size.
SF_EXPORT(sf_watched_assists) size_t sf_watched_assists() {
    const assists& a = to_watch.assists.rules;
    text_out = a.grace > 0 ? "grace " + std::to_string(a.grace) : "";
    if (a.invulnerable) text_out += text_out.empty() ? "invulnerable" : ", invulnerable";
    return text_out.size();
}

// Starts a new game, ending the one before: played with the page's keys
// and assists, or (watch != 0) the recording sf_watch read, with its
// assists (and the hud also when the page shows it). With trace != 0 the
// game's trace goes to the standard output. 0, or 1 with the start-up's
// message and sf_refused_file the file it is about.
SF_EXPORT(sf_start) int sf_start(int trace, int watch) {
    end_game();
    current.reset();
    current = std::make_unique<session>(pack, &sound, trace != 0, watch != 0 ? &to_watch.runs : nullptr);
    session& s = *current;
    give_level(s.plat);
    if (s.watching) {
        s.assist = to_watch.assists;
        s.assist.hud = s.assist.hud || page_assists.hud;
    } else {
        s.assist = page_assists;
    }
    message = start_up(s.g, s.plat);
    s.hand_over();
    if (!message.empty()) {
        refused_file = s.plat.last_refused();
        end_game();
        return 1;
    }
    s.g.assist = s.assist.rules;
    if (!s.watching) s.recording.begin(s.plat, s.assist, "scrollfire " SCROLLFIRE_VERSION);
    return 0;
}
SF_EXPORT(sf_refused_file) const char* sf_refused_file() { return refused_file.c_str(); }

// Makes one frame with the keys held (bit i: key i of left, right, up,
// down, space, Escape): a step_result. A game played keeps the keys each
// frame made asked for, as the desktop's recording does.
SF_EXPORT(sf_step) int sf_step(unsigned keys) {
    if (!current || current->over) return step_no_game;
    session& s = *current;
    s.keys.hold(static_cast<key_set>(keys & 0x3F));
    const frame_result r = run_frame(s.g);
    if (r != frame_result::escape && !s.watching) s.recording.add_frame(s.g.io.answered);
    s.hand_over();
    if (r == frame_result::go_on) {
        s.show();
        return step_go_on;
    }
    if (r == frame_result::escape) {
        end_game();
        return s.watching && !s.watched_keys.ended_by_player() ? step_recording_ended : step_escape;
    }
    // The last frame stays on the page; with the hud, with the words of the end.
    if (s.assist.hud) {
        show_game_over(s.canvas, s.g, s.g.files->game_palette, s.shown);
        s.plat.show_frame(s.shown);
    } else {
        s.plat.show_frame(s.canvas);
    }
    if (r == frame_result::too_many_records) message = too_many_records_message(s.g);
    end_game();
    return r == frame_result::no_lives_left ? step_no_lives_left : step_too_many_records;
}

// The recording of the game played last (the one going on, or the one that
// ended), as the desktop writes it, in sf_text; its size, 0 when there is
// none (no game played, or a recording watched).
SF_EXPORT(sf_recording) size_t sf_recording() {
    text_out.clear();
    if (current && !current->watching && current->recording.frames() > 0) text_out = current->recording.text();
    return text_out.size();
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
