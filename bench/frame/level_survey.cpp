/*
 * Plays a level twice with the autopilot, each time in a freshly started game. The first play
 * steps frame by frame, gathers table peaks and sprite draws, and decides when the level is over.
 * The second repeats that number of frames with a clock around the phases, and the two end states
 * must agree before the survey is returned.
 */
#include "level_survey.h"

#include <stdexcept>

#include "bench_game.h"
#include "autopilot/autopilot.h"
#include "shell/startup.h"

namespace sf::bench {

namespace {

// The area of a sprite that lies on the 320x200 buffer.
long visible_pixels(const frame_event& d) {
    // A sprite at x -8, 32 wide, keeps min(24, 320) - 0 = 24 columns; at y 190, 32 high, it keeps
    // 200 - 190 = 10 rows, so 240 pixels.
    long w = std::min(d.x + d.w, screen_w) - std::max(d.x, 0);
    long h = std::min(d.y + d.h, screen_h) - std::max(d.y, 0);
    // Both sides are tested because two negative sides would multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

// The frame loop's own frame, with a clock read after each phase.
frame_result timed_frame(game& g, std::array<double, phase_count>& ns) {
    if (!begin_frame(g)) return frame_result::escape;
    int64_t t = now_ns();
    for (size_t i = 0; i < phase_count; ++i) {
        frame_phases[i].run(g);
        const int64_t next = now_ns();
        ns[i] += static_cast<double>(next - t);
        // The reading that ends one phase starts the next; begin_frame and end_frame stay outside
        // the sums.
        t = next;
    }
    return end_frame(g);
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
        started_game sg(dir);
        game& g = *sg.g;
        frame_events events;
        g.io.events = &events;
        long busiest_pixels = -1;
        int64_t script_over_at = -1;
        s.ending = "frame limit";
        while (s.frames < max_frames) {
            hold_autopilot_keys(sg);
            // Copied before run_frame changes it, so that pixel_work can later start from the same
            // state.
            const play_state before = g.state();
            events.clear();
            frame_result r = run_frame(g);
            s.frames += 1;
            long pixels = 0;
            std::vector<frame_event> sprites;
            for (const frame_event& d : events)
                if (d.type == event_type::draw) {
                    pixels += visible_pixels(d);
                    sprites.push_back(d);
                }
            s.sprite_draws += static_cast<int64_t>(sprites.size());
            // The strict comparison keeps the earliest of equal frames, and the start at -1 takes
            // the first frame even if it draws nothing.
            if (pixels > busiest_pixels) {
                busiest_pixels = pixels;
                s.busiest = std::move(sprites);
                s.busiest_frame = s.frames - 1;
                s.before_busiest = before;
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
            // With the script over at frame 3000, the play stops at frame 4400 if enemies remain.
            if (script_over_at >= 0 && s.frames - script_over_at >= 20 * 70) {
                s.ending = "the script over 20 seconds before";
                break;
            }
        }
        s.lives_left = g.your_life;
        recorded = state_of(g);
    }

    // The second play, listing nothing: the share of each phase.
    started_game sg(dir);
    for (int64_t f = 0; f < s.frames; ++f) {
        hold_autopilot_keys(sg);
        timed_frame(*sg.g, s.phase_ns);
    }
    // A different end state would mean that phase_ns belongs to another play than the other
    // figures.
    if (!(state_of(*sg.g) == recorded)) throw std::logic_error("the phase-timed play went another way");
    return s;
}

}  // namespace sf::bench
