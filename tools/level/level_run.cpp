#include "level_run.h"

#include <cstdio>
#include <vector>

#include "platform/null_platform.h"
#include "replay/autopilot.h"
#include "shell/frame_loop.h"
#include "shell/startup.h"

namespace sf::level {
namespace {

// What the quiet platform hands out for a picture, sample or tune: only its
// file name, which is all the run reports. The game never looks inside.
struct quiet_handle {
    std::string file;
};

// The platform that draws nothing, handing out names and reporting what the
// game draws and plays. Unlike the look-ahead's, it lets the background draw
// its tiles, which the run reports.
class quiet_platform final : public null_platform {
public:
    quiet_platform(const level_files& files, run_listener* listener) : files_(files), listener_(listener) {}

    image* load_image(const char* file, palette_slot slot) override {
        if (listener_ != nullptr) listener_->image_loaded(file, slot);
        return reinterpret_cast<image*>(handle(file));
    }
    tune* load_tune(const char* file) override { return reinterpret_cast<tune*>(handle(file)); }
    sample* load_sample(const char* file) override { return reinterpret_cast<sample*>(handle(file)); }
    std::FILE* open_data(const char* file) override {
        const std::string name = file;
        const bytes& b = name == script_name ? files_.script : name == rows_name ? files_.rows : files_.patterns;
        // Start-up reads the bytes at once; an empty stream is one that ends at once.
        return b.empty() ? std::fopen("/dev/null", "rb") : fmemopen(const_cast<uint8_t*>(b.data()), b.size(), "rb");
    }

    void blit_tile(image* i, int x, int y) override {
        if (listener_ != nullptr && i != nullptr) listener_->tile_drawn(name_of(i), x, y);
    }
    void draw_sprite(image* i, int x, int y, int w, int h) override {
        if (listener_ != nullptr && i != nullptr) listener_->sprite_drawn(name_of(i), x, y, w, h);
    }
    void play_sample(sample* s, int) override {
        if (listener_ != nullptr && s != nullptr) listener_->sample_started(name_of(s));
    }
    void play_tune(tune* t) override {
        if (listener_ != nullptr && t != nullptr) listener_->tune_started(name_of(t));
    }
    bool shows_frames() const override { return true; }

private:
    quiet_handle* handle(const char* file) {
        handles_.push_back(std::make_unique<quiet_handle>(quiet_handle{file}));
        return handles_.back().get();
    }
    template <class T>
    static const std::string& name_of(T* h) { return reinterpret_cast<quiet_handle*>(h)->file; }

    const level_files& files_;
    run_listener* listener_;
    std::vector<std::unique_ptr<quiet_handle>> handles_;
};

}  // namespace

struct level_run::impl {
    impl(const level_files& f, run_listener* listener) : files(f), plat(files, listener), g(plat) {}
    level_files files;  // the run's own copy, which the streams read
    quiet_platform plat;
    game g;
};

level_run::level_run(const level_files& files, pilot who, run_listener* listener)
    : impl_(std::make_unique<impl>(files, listener)), who_(who) {
    // Nothing in start-up can fail here: every file is there.
    (void)start_up(impl_->g);
}

level_run::~level_run() { shut_down(impl_->g); }

void level_run::step() {
    game& g = impl_->g;
    key_set held = 0;
    if (who_ == pilot::fire_only) held = key_bit(key::space);
    if (who_ == pilot::autopilot) held = autopilot_keys(g);
    impl_->plat.hold_keys(held);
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
