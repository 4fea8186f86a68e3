/*
 * Plays a level frame by frame inside the game code itself, with keys supplied from memory and
 * events recorded for the caller. The constructor starts the game, hooks up its keys and events,
 * then starts the first tune; each step picks the keys for the current pilot, runs one frame and
 * undoes a lost life. The queries read the game's own state, so a caller can repeat the step until
 * the script, the rows or the enemies are done.
 */
#include "level_run.h"

#include <cstdio>
#include <vector>

#include "shell/frame_loop.h"
#include "shell/startup.h"

namespace sf::level {

// The game comes last because it points to keys and events: members are destroyed in reverse
// order, so it goes before them.
struct level_run::impl {
    level_files files;  // the run's own copy
    fixed_keys keys;
    frame_events events;
    game g;
};

level_run::level_run(const level_files& files, pilot who, const autopilot_flight* earlier)
    : impl_(std::make_unique<impl>()), who_(who) {
    impl& m = *impl_;
    m.files = files;
    auto loaded = std::make_shared<loaded_files>();
    loaded->tunes.fill(true);
    loaded->samples.fill(true);
    start_level(m.g, std::move(loaded), m.files.patterns, m.files.script, m.files.rows);
    m.g.io.keys = &m.keys;
    m.g.io.events = &m.events;
    start_first_tune(m.g);
    if (earlier != nullptr) flight_.take_from(*earlier, m.g.files->level_data, m.g.assist);
}

level_run::~level_run() { shut_down(impl_->g); }

void level_run::step() {
    impl& m = *impl_;
    game& g = m.g;
    key_set held = 0;
    if (who_ == pilot::fire_only) held = key_bit(key::space);
    // The autopilot sees the state before this frame is made, and the frame's own number, counted
    // from 0.
    if (who_ == pilot::autopilot) held = flight_.keys(g, frames_);
    m.keys.hold(held);
    m.events.clear();
    const int32_t lives = g.your_life;
    (void)run_frame(g);
    lost_now_ = g.your_life < lives;
    if (lost_now_) {
        ++lives_lost_;
        g.your_life = lives;
    }
    ++frames_;
}

const game& level_run::state() const { return impl_->g; }
game& level_run::state() { return impl_->g; }
const frame_events& level_run::events() const { return impl_->events; }

size_t level_run::script_read() const { return impl_->g.level_file.position(); }
size_t level_run::rows_read() const { return impl_->g.background_file.position(); }

bool level_run::player_done() const {
    const game& g = impl_->g;
    return script_over() && g.wait_for_enemies == 0 && g.enemies.count() == 0 && g.enemy_shots.count() == 0;
}

bool level_run::script_over() const { return script_read() >= impl_->files.script.size(); }
bool level_run::rows_over() const {
    return impl_->g.end_of_background_data != 0 ||
           (rows_read() >= impl_->files.rows.size() && impl_->g.back_wait == no_hold);
}

std::string time_text(int64_t frame) {
    char buf[40];
    // Frame 4235 gives 423500 / 70 = 6050 hundredths: 1 minute, 0 seconds and 50 hundredths, so
    // "1:00.50". Fractions are cut, not rounded.
    const long long cs = static_cast<long long>(frame) * 100 / frames_per_second;
    std::snprintf(buf, sizeof buf, "%lld:%02lld.%02lld", cs / 6000, cs / 100 % 60, cs % 100);
    return buf;
}

std::string short_time(int64_t frame) {
    char buf[32];
    const long long s = static_cast<long long>(frame) / frames_per_second;
    std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
    return buf;
}

}  // namespace sf::level
