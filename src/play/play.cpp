#include "play/play.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "autopilot/flight.h"
#include "game/game.h"
#include "play/game_outputs.h"
#include "play/live_files.h"
#include "play/overlay.h"
#include "play/recorded_keys.h"
#include "recording/assist_lines.h"
#include "recording/key_script.h"
#include "recording/recording_header.h"
#include "shell/frame_loop.h"
#include "shell/play_listed.h"
#include "shell/startup.h"

#ifndef SCROLLFIRE_VERSION
#define SCROLLFIRE_VERSION "1.0"
#endif

namespace sf {
namespace {

constexpr int status_played = 1;
constexpr int status_refused = 2;
// The end of a game shown with the hud: two seconds.
constexpr int game_over_frames = 2 * static_cast<int>(frames_per_second);

int refuse(const std::string& message) {
    std::fprintf(stderr, "scrollfire: %s\n", message.c_str());
    return status_refused;
}

// The recording of --watch or --from, read and checked.
struct loaded_recording {
    std::vector<key_run> runs;
    int64_t frames = 0;
    chosen_assists assist;  // what it was played with
};

std::optional<loaded_recording> load_recording(const std::string& path, const game_file_path& where, int& status) {
    std::string text, why;
    if (!read_key_script_file(path, text, why)) {
        status = refuse("cannot read the recording " + path + ": " + why);
        return std::nullopt;
    }
    loaded_recording r;
    std::string error;
    if (!parse_key_script(text, r.runs, error)) {
        // "input:LINE: ..." names the file in the game's messages.
        status = refuse(path + error.substr(error.find(':')));
        return std::nullopt;
    }
    for (const key_run& run : r.runs) r.frames += run.frames;
    if (!read_assists(text, r.assist, error)) {
        status = refuse(path + ":" + error.substr(std::string("line ").size()));
        return std::nullopt;
    }
    std::string warning = changed_files_warning(changed_game_files(text, where, error));
    if (!error.empty()) {
        status = refuse(path + error.substr(error.find(':')));
        return std::nullopt;
    }
    if (!warning.empty()) std::fprintf(stderr, "scrollfire: %s\n", warning.c_str());
    return r;
}

// The tune a list starts last, if any.
std::optional<tune> last_tune(const frame_events& events) {
    std::optional<tune> t;
    for (const frame_event& e : events)
        if (e.type == event_type::tune) t = static_cast<tune>(e.id);
    return t;
}

// The autopilot's keys, for a level flown to a moment: its flight's, which
// a level played live takes again after an edit up to where the edit
// could change them.
class flight_keys final : public key_source {
public:
    flight_keys(const game& g, autopilot_flight& flight) : g_(g), flight_(flight) {}
    void start() { frame_ = 0; }
    void next_frame() override { keys_ = flight_.keys(g_, frame_++); }
    bool held(key k) override { return holds(keys_, k); }

private:
    const game& g_;
    autopilot_flight& flight_;
    int64_t frame_ = 0;
    key_set keys_ = 0;
};

// How a game played quietly up to a moment went.
struct seek_result {
    bool reached = false;      // the moment is reached; else the game ended first
    bool by_player = false;    // it ended by the player's own Escape
    int64_t frame = 0;         // the frames made
    std::optional<tune> playing;
};

// Plays g on quietly up to the frame, nothing drawn or played, as fast as
// it goes; each frame's keys go to the recording.
seek_result seek(game& g, int64_t frames, game_outputs& outputs, frame_events& events, const recorded_keys& keys) {
    seek_result s;
    s.playing = last_tune(events);
    for (; s.frame < frames; ++s.frame) {
        events.clear();
        const frame_result r = run_frame(g);
        if (r != frame_result::go_on) {
            s.by_player = r == frame_result::escape && keys.ended_by_player();
            return s;
        }
        outputs.add_frame(g.io.answered);
        if (std::optional<tune> t = last_tune(events)) s.playing = t;
    }
    s.reached = true;
    return s;
}

// The frame on the screen, with the hud over it when chosen.
void show(platform& real, const picture& canvas, const game& g, bool hud, picture& shown) {
    if (!hud) {
        real.show_frame(canvas);
        return;
    }
    show_hud(canvas, g, g.files->game_palette, shown);
    real.show_frame(shown);
}

// Until the player asks again (or ends the game): the frame dimmed, nothing
// made, the sound held.
void pause(platform& real, key_source& keyboard, const picture& canvas, const game& g, picture& shown) {
    real.pause_sound(true);
    show_paused(canvas, g.files->game_palette, shown);
    while (!real.pause_pressed() && !real.window_closed() && !keyboard.held(key::esc)) {
        real.wait_frame();
        real.show_frame(shown);
    }
    real.pause_sound(false);
}

// The last frame held for two seconds with the words of the end, unless the
// player ends it sooner.
void hold_game_over(platform& real, key_source& keyboard, const picture& canvas, const game& g, picture& shown) {
    show_game_over(canvas, g, g.files->game_palette, shown);
    for (int f = 0; f < game_over_frames && !real.window_closed() && !keyboard.held(key::esc); ++f) {
        real.wait_frame();
        real.show_frame(shown);
    }
}

// A live level's game over: its last frame until the level files change
// (true) or the player ends the game (false).
bool wait_for_change(platform& real, key_source& keyboard, live_files& watched, const picture& last) {
    for (int64_t f = 0; !real.window_closed() && !keyboard.held(key::esc); ++f) {
        real.wait_frame();
        real.show_frame(last);
        // Nothing plays here to pause: a P now must not pause the next start.
        real.pause_pressed();
        if (f % 7 == 0 && watched.changed()) return true;
    }
    return false;
}

// What the window's title adds: the test ship, a level played live.
std::string window_note(const chosen_assists& assist, bool live) {
    std::string note;
    if (assist.rules.invulnerable) note = "invulnerable";
    if (live) note += std::string(note.empty() ? "" : ", ") + "live";
    return note;
}

// A level played live, its files changed: read again, started anew and
// flown by the autopilot to the moment (the keys of the last flight taken
// where they hold), the tune of that moment started. False when the game
// is to end (the player quit during the flight); a level file that cannot
// be read leaves the game as it was.
struct live_level {
    platform& real;
    game& g;
    const chosen_assists& assist;
    autopilot_flight& flight;
    flight_keys& autopilot;
    recorded_keys& replayed;
    key_source& keyboard;
    frame_events& events;
    game_outputs& outputs;

    bool start_again(int64_t moment, int64_t& played) {
        const auto began = std::chrono::steady_clock::now();
        std::string error = start_level_again(g, real);
        if (!error.empty()) {
            std::fprintf(stderr, "scrollfire: the level changed, but %s: it plays on as it was\n", error.c_str());
            return true;
        }
        g.assist = assist.rules;
        autopilot_flight earlier = std::move(flight);
        flight = autopilot_flight();
        flight.take_from(earlier, g.files->level_data, g.assist);
        autopilot.start();
        g.io.keys = &replayed;
        picture* const drawn = g.io.canvas;
        g.io.canvas = nullptr;  // the flight is not seen
        const seek_result s = seek(g, moment, outputs, events, replayed);
        g.io.canvas = drawn;
        g.io.keys = &keyboard;
        if (!s.reached && s.by_player) return false;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (!s.reached) {
            // The autopilot lost the game before the moment: from the start, then.
            std::fprintf(stderr,
                         "scrollfire: the level changed; the autopilot's game ends at %s, before %s: it starts again "
                         "at 0:00.0\n",
                         moment_of(s.frame).c_str(), moment_of(moment).c_str());
            start_level_again(g, real);
            g.assist = assist.rules;
            played = 0;
            events.clear();
            list_event(g, {event_type::tune, static_cast<uint8_t>(tune::swintro)});
            play_listed(real, events);
            return true;
        }
        std::fprintf(stderr, "scrollfire: the level changed: it starts again at %s (flown in %.2f s, %lld of %lld frames taken from the last flight)\n",
                     moment_of(moment).c_str(), seconds, static_cast<long long>(flight.taken()),
                     static_cast<long long>(moment));
        played = moment;
        events.clear();
        if (s.playing) list_event(g, {event_type::tune, static_cast<uint8_t>(*s.playing)});
        play_listed(real, events);
        return true;
    }
};

}  // namespace

int play_game(platform& real, key_source& keyboard, const game_options& options) {
    const recording_options& o = options.recording;
    // Everything that can be wrong is found before the window opens.
    // The files the game reads, --data first: the header names those.
    const game_file_path where = [&options](const std::string& name) { return game_file(options, name); };
    std::optional<loaded_recording> recording;
    const std::string& source = !o.watch.empty() ? o.watch : o.from;
    if (!source.empty()) {
        int status = 0;
        recording = load_recording(source, where, status);
        if (!recording) return status;
    }
    if (!o.from.empty() && o.at_frame > recording->frames)
        return refuse(o.from + " holds " + std::to_string(recording->frames) + " frames (" +
                      moment_of(recording->frames) + "), fewer than --at asks for (" + std::to_string(o.at_frame) +
                      " frames, " + moment_of(o.at_frame) + ")");
    // A recording plays with the assists it was made with; else the player's.
    // (The hud changes nothing of the game: the player may show it over any.)
    chosen_assists assist;
    if (recording) {
        assist = recording->assist;
    } else {
        assist.rules.grace = options.grace.value_or(0);
        assist.rules.invulnerable = options.invulnerable;
    }
    if (options.hud) assist.hud = *options.hud;

    std::vector<std::string> where_read;
    for (const std::string& name : game_file_names()) where_read.push_back(where(name));
    game_outputs outputs;
    std::string error;
    const std::string header = recording_header(where, "scrollfire " SCROLLFIRE_VERSION) + assist_lines(assist);
    if (!outputs.open(o, header, files_read(where_read, source), error)) return refuse(error);

    // A recording watched, or played up to the moment of --from, gives the
    // keys (or the autopilot, flying the level to the moment of --at); the
    // player's Escape and the window's close button still end it.
    key_script_player script(recording ? recording->runs : std::vector<key_run>{});
    game g;
    autopilot_flight flight;
    flight_keys autopilot(g, flight);
    recorded_keys replayed(recording ? static_cast<key_source&>(script) : autopilot, keyboard);
    frame_events events;
    picture canvas(screen_w, screen_h);
    picture shown;
    const bool seeking = (!o.from.empty() || o.at) && o.watch.empty();
    g.io.keys = recording || seeking ? static_cast<key_source*>(&replayed) : &keyboard;
    g.io.events = &events;
    real.name_window(window_note(assist, options.live));
    error = start_up(g, real);
    if (!error.empty()) {
        outputs.drop();
        std::fprintf(stderr, "%s\n", error.c_str());
        return status_played;
    }
    g.assist = assist.rules;

    // --from or --at: the game is played quietly up to the moment; it then
    // goes on from there with the player's keys, and the tune the quiet
    // frames left playing starts.
    if (seeking) {
        const seek_result s = seek(g, o.at_frame, outputs, events, replayed);
        if (!s.reached) {
            shut_down(g);
            outputs.drop();
            // The player quit before the moment: the game ends as any quit does.
            if (s.by_player) return status_played;
            return refuse("the game " + (o.from.empty() ? std::string("the autopilot plays") : "of " + o.from) +
                          " ends at frame " + std::to_string(s.frame) + " (" + moment_of(s.frame) +
                          "), before the moment asked for");
        }
        events.clear();
        if (s.playing) list_event(g, {event_type::tune, static_cast<uint8_t>(*s.playing)});
        g.io.keys = &keyboard;
    }

    // Play starts: the outputs take the places of the files they name.
    if (!outputs.begin(error)) {
        shut_down(g);
        outputs.drop();
        return refuse(error);
    }

    // A level played live: its files looked at every tenth of a second.
    std::optional<live_files> watched;
    if (options.live) watched.emplace(options.data_dir);
    live_level live{real, g, assist, flight, autopilot, replayed, keyboard, events, outputs};
    constexpr int64_t frames_between_looks = 7;
    int64_t played = seeking ? o.at_frame : 0;  // frames of the game so far
    // Where a live level starts again: at --at, else at the moment reached.
    auto moment = [&] { return o.at ? o.at_frame : played; };

    // Each frame: the wait for the pace, the frame, what it played, and its
    // picture at once (a key read in the frame is on the screen as soon as
    // it can be, not a tick later).
    g.io.canvas = &canvas;
    play_listed(real, events);
    outputs.write(g, events);
    for (;;) {
        real.wait_frame();
        events.clear();
        const frame_result r = run_frame(g);
        if (r != frame_result::escape) {
            outputs.add_frame(g.io.answered);
            ++played;
        }
        play_listed(real, events);
        outputs.write(g, events);
        if (r == frame_result::escape) break;
        show(real, canvas, g, assist.hud, shown);
        if (r == frame_result::too_many_records)
            std::fprintf(stderr, "scrollfire: %s\n", too_many_records_message(g).c_str());
        if (r != frame_result::go_on) {
            if (assist.hud) hold_game_over(real, keyboard, canvas, g, shown);
            // Live, the last frame stays until the level changes again.
            if (!watched || !wait_for_change(real, keyboard, *watched, shown.width() > 0 && assist.hud ? shown : canvas))
                break;
            if (!live.start_again(moment(), played)) break;
            continue;
        }
        if (watched && played % frames_between_looks == 0 && watched->changed() && !live.start_again(moment(), played))
            break;
        if (real.pause_pressed()) pause(real, keyboard, canvas, g, shown);
    }
    shut_down(g);
    outputs.close();
    return status_played;
}

}  // namespace sf
