#include "level_survey.h"

#include <stdexcept>

#include "bench_game.h"
#include "replay/autopilot.h"
#include "platform/forwarding_platform.h"
#include "shell/startup.h"

namespace sf::bench {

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

// The headless platform with every draw of the current frame written down.
class recording_platform final : public forwarding_platform {
public:
    explicit recording_platform(headless_platform& inner) : forwarding_platform(inner) {}

    const game* g = nullptr;
    std::vector<draw_call> draws;  // of the frame under way

    void clear_frame() override {
        draws.clear();
        inner().clear_frame();
    }
    void blit_tile(image* i, int x, int y) override {
        if (i != nullptr) draws.push_back({true, slot_of(*g, i), x, y, 16, 16});
        inner().blit_tile(i, x, y);
    }
    void draw_sprite(image* i, int x, int y, int w, int h) override {
        if (i != nullptr) draws.push_back({false, slot_of(*g, i), x, y, w, h});
        inner().draw_sprite(i, x, y, w, h);
    }
};

// The area of a draw that lies on the 320x200 buffer.
long visible_pixels(const draw_call& d) {
    long w = std::min(d.x + d.w, 320) - std::max(d.x, 0);
    long h = std::min(d.y + d.h, 200) - std::max(d.y, 0);
    return w > 0 && h > 0 ? w * h : 0;
}

// The frame loop's own frame, with a clock read after each phase.
class phase_timer final : public phase_watcher {
public:
    explicit phase_timer(std::array<double, phase_count>& ns) : ns_(ns) {}
    void start() { t_ = now_ns(); }
    void phase_done(size_t phase) override {
        int64_t next = now_ns();
        ns_[phase] += static_cast<double>(next - t_);
        t_ = next;
    }

private:
    std::array<double, phase_count>& ns_;
    int64_t t_ = 0;
};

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
            if (script_over_at < 0 && g.level_file.at_end() && g.wait_for_next_code == 0 && g.wait_for_enemies == 0)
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
    phase_timer timer(s.phase_ns);
    for (int64_t f = 0; f < s.frames; ++f) {
        hold_autopilot_keys(sg.plat, *sg.g);
        timer.start();
        run_frame(*sg.g, &timer);
    }
    if (!(state_of(*sg.g) == recorded)) throw std::logic_error("the phase-timed play went another way");
    return s;
}

}  // namespace sf::bench
