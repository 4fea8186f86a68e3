#include "level_survey.h"

#include <cstring>
#include <stdexcept>

#include "bench_game.h"
#include "replay/autopilot.h"
#include "enemies/enemies.h"
#include "level/level.h"
#include "player/player.h"
#include "shell/startup.h"

namespace sf::bench {

const char* const phase_names[phase_count] = {
    "clear", "level script", "background", "move ship", "enemies", "fire", "shots",
    "side shots", "fast shots", "enemy shots", "draw ship", "copy to screen",
};

image* image_at(const game& g, image_slot s) {
    switch (s.array) {
    case image_slot::ship: return g.ship_image.at(s.index);
    case image_slot::bullet: return g.bullet_image.at(s.index);
    case image_slot::explode: return g.explode_image.at(s.index);
    case image_slot::enemy: return g.enemy_image.at(s.index);
    case image_slot::back: return g.back_image.at(s.index);
    }
    return nullptr;
}

namespace {

template <size_t n>
bool find_in(const std::array<image*, n>& images, const image* img, image_slot::which_array which, image_slot& out) {
    for (size_t i = 0; i < n; ++i)
        if (images[i] == img) {
            out = {which, static_cast<uint8_t>(i)};
            return true;
        }
    return false;
}

image_slot slot_of(const game& g, const image* img) {
    image_slot s{};
    if (find_in(g.ship_image, img, image_slot::ship, s) || find_in(g.bullet_image, img, image_slot::bullet, s) ||
        find_in(g.explode_image, img, image_slot::explode, s) || find_in(g.enemy_image, img, image_slot::enemy, s) ||
        find_in(g.back_image, img, image_slot::back, s))
        return s;
    throw std::logic_error("a draw of an image the game did not load");
}

// The headless platform with every draw of the current frame written down,
// and the level script's stream kept in view to see when it has run out.
class recording_platform final : public platform {
public:
    explicit recording_platform(headless_platform& inner) : in_(inner) {}

    const game* g = nullptr;
    std::vector<draw_call> draws;  // of the frame under way
    std::FILE* script = nullptr;

    bool init() override { return in_.init(); }
    bool create_buffer() override { return in_.create_buffer(); }
    image* load_image(const char* f, palette_slot s) override { return in_.load_image(f, s); }
    bool set_graphics_mode() override { return in_.set_graphics_mode(); }
    void set_palette() override { in_.set_palette(); }
    void install_timer() override { in_.install_timer(); }
    void install_sound() override { in_.install_sound(); }
    tune* load_tune(const char* f) override { return in_.load_tune(f); }
    sample* load_sample(const char* f) override { return in_.load_sample(f); }
    std::FILE* open_data(const char* f) override {
        std::FILE* file = in_.open_data(f);
        if (std::strcmp(f, "data.dat") == 0) script = file;
        return file;
    }
    void destroy_image(image* i) override { in_.destroy_image(i); }
    void destroy_tune(tune* t) override { in_.destroy_tune(t); }
    void destroy_sample(sample* s) override { in_.destroy_sample(s); }
    void destroy_buffer() override { in_.destroy_buffer(); }

    void clear_frame() override {
        draws.clear();
        in_.clear_frame();
    }
    void blit_tile(image* i, int x, int y) override {
        if (i != nullptr) draws.push_back({true, slot_of(*g, i), x, y, 16, 16});
        in_.blit_tile(i, x, y);
    }
    void draw_sprite(image* i, int x, int y, int w, int h) override {
        if (i != nullptr) draws.push_back({false, slot_of(*g, i), x, y, w, h});
        in_.draw_sprite(i, x, y, w, h);
    }
    void play_sample(sample* s, int v) override { in_.play_sample(s, v); }
    void play_tune(tune* t) override { in_.play_tune(t); }
    bool key_held(key k) override { return in_.key_held(k); }
    void wait_retrace() override { in_.wait_retrace(); }
    void show_frame() override { in_.show_frame(); }

private:
    headless_platform& in_;
};

// The area of a draw that lies on the 320x200 buffer.
long visible_pixels(const draw_call& d) {
    long w = std::min(d.x + d.w, 320) - std::max(d.x, 0);
    long h = std::min(d.y + d.h, 200) - std::max(d.y, 0);
    return w > 0 && h > 0 ? w * h : 0;
}

// run_frame, phase by phase, with a clock read between the phases. It must
// make the very frame that run_frame makes: the survey checks that both
// plays end in the same state.
frame_result timed_frame(game& g, std::array<double, phase_count>& ns) {
    platform& p = g.plat;
    if (p.key_held(key::esc) || p.close_requested()) return frame_result::escape;
    int64_t t = now_ns();
    auto lap = [&](phase ph) {
        int64_t next = now_ns();
        ns[ph] += static_cast<double>(next - t);
        t = next;
    };
    p.clear_frame();
    lap(ph_clear);
    if ((g.counter & 7) == 0) run_level_script(g);
    lap(ph_script);
    update_background(g);
    lap(ph_background);
    move_ship(g);
    lap(ph_ship);
    update_enemies(g);
    lap(ph_enemies);
    fire_weapons(g);
    lap(ph_fire);
    update_shots(g);
    lap(ph_shots);
    update_side_shots(g);
    lap(ph_side_shots);
    update_fast_shots(g);
    lap(ph_fast_shots);
    update_enemy_shots(g);
    lap(ph_enemy_shots);
    draw_ship(g);
    lap(ph_draw_ship);
    g.counter = static_cast<int32_t>(static_cast<uint32_t>(g.counter) + 1u);
    p.wait_retrace();
    p.show_frame();
    lap(ph_show);
    if (g.death == 1) {
        g.your_life -= 1;
        g.death = 0;
        if (g.your_life < 0) return frame_result::no_lives_left;
    }
    return frame_result::go_on;
}

struct end_state {
    int32_t counter, posx, posy, your_life, enemies, enemy_shots, shots;
    bool operator==(const end_state&) const = default;
};
end_state state_of(const game& g) {
    return {g.counter, g.posx, g.posy, g.your_life, g.enemies.count(), g.enemy_shots.count(), g.shots.count()};
}

}  // namespace

level_survey survey_level(const std::string& name, const std::string& dir, int64_t max_frames) {
    level_survey s;
    s.name = name;
    s.dir = dir;

    // The first play: the length of the level, its tables and its draws.
    end_state recorded{};
    {
        headless_platform plat(dir);
        recording_platform rec(plat);
        game g(rec);
        rec.g = &g;
        std::string error = start_up(g);
        if (!error.empty()) throw std::runtime_error(dir + ": " + error);
        long busiest_pixels = -1;
        int64_t script_over_at = -1;
        s.ending = "frame limit";
        while (s.frames < max_frames) {
            hold_autopilot_keys(plat, g);
            frame_result r = run_frame(g);
            s.frames += 1;
            s.sprite_draws += static_cast<int64_t>(rec.draws.size()) - 280;
            long pixels = 0;
            for (const draw_call& d : rec.draws)
                if (!d.tile) pixels += visible_pixels(d);
            if (pixels > busiest_pixels) {
                busiest_pixels = pixels;
                s.busiest = rec.draws;
                s.busiest_frame = s.frames - 1;
            }
            s.most_enemies = std::max(s.most_enemies, g.enemies.count());
            s.most_enemy_shots = std::max(s.most_enemy_shots, g.enemy_shots.count());
            s.most_shots = std::max(s.most_shots, g.shots.count());
            s.most_side_shots = std::max(s.most_side_shots, g.side_shots.count());
            s.most_fast_shots = std::max(s.most_fast_shots, g.fast_shots.count());
            if (r == frame_result::no_lives_left) {
                s.ending = "the last life lost";
                break;
            }
            if (script_over_at < 0 && rec.script != nullptr && std::feof(rec.script) && g.wait_for_next_code == 0 &&
                g.wait_for_enemies == 0)
                script_over_at = s.frames;
            if (script_over_at >= 0 && g.enemies.count() == 0) {
                s.ending = "the script over and no enemy left";
                break;
            }
            if (script_over_at >= 0 && s.frames - script_over_at >= 20 * 70) {
                s.ending = "the script over 20 seconds before";
                break;
            }
        }
        s.lives_left = g.your_life;
        recorded = state_of(g);
        shut_down(g);
    }

    // The second play, with the plain platform: the share of each phase.
    started_game sg(dir);
    for (int64_t f = 0; f < s.frames; ++f) {
        hold_autopilot_keys(sg.plat, *sg.g);
        timed_frame(*sg.g, s.phase_ns);
    }
    if (!(state_of(*sg.g) == recorded)) throw std::logic_error("the phase-timed play went another way");
    return s;
}

}  // namespace sf::bench
