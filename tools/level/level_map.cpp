#include "level_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "enemies/kinds.h"
#include "files/utf8_path.h"
#include "game/screen.h"
#include "level/level.h"
#include "level/level_decoder.h"
#include "level_run.h"
#include "lone_enemy.h"

namespace sf::level {
namespace {

constexpr int row_h = tile_size;
// The rows the game keeps, slot 0 above the top edge.
constexpr int slots = static_cast<int>(std::tuple_size_v<decltype(play_state::back_data)>);
constexpr int margin_w = 270;  // times, tunes, cues and holds, left of the level
constexpr int lane_w = 150;               // counts and the autopilot's moments, right of it
constexpr int header_h = 2 * text_height + 6;
constexpr int path_frames = 4 * frames_per_second;  // a spawn's path is drawn for its first seconds
constexpr int64_t max_frames = 60 * 60 * frames_per_second;
constexpr int64_t tail_frames = 3 * frames_per_second;  // shown after the level is over
// A gigabyte of true colour; a larger map is refused rather than attempted.
constexpr int64_t max_map_pixels = int64_t{1} << 28;

const int ink = gdTrueColor(230, 230, 230);
const int dim_ink = gdTrueColor(140, 140, 140);
const int paper = gdTrueColor(24, 24, 32);
const int enemy_colour = gdTrueColor(230, 70, 60);
const int shot_colour = gdTrueColor(250, 170, 40);
const int hold_colour = gdTrueColor(90, 160, 250);
const int enemy_hold_colour = gdTrueColor(200, 110, 250);
const int weapon_colour = gdTrueColor(80, 220, 110);
const int life_colour = gdTrueColor(255, 40, 40);
const int path_colour = gdTrueColor(255, 255, 120);
const int speed_colour = gdTrueColor(90, 230, 230);

// What one frame of the autopilot's run leaves for the map.
struct frame_facts {
    int64_t steps = 0;  // rows the background has moved on since start-up
    int offset = 0;     // how far the rows have slid down since the last step
    int enemies = 0;
    int shots = 0;
};

struct spawn_seen {
    spawn_record spawn;
    int64_t frame;
    ship_place ship;
};

constexpr int64_t open_hold = -2;

struct margin_note {
    int64_t frame;
    int64_t until;  // for a hold: the frame it ends, or open_hold while it lasts; else -1
    int colour;
    std::string text;
};

// Follows the autopilot's game frame by frame: the background's rows as
// the game draws them, the counts, and what the map marks.
class map_recorder {
public:
    std::vector<frame_facts> frames;
    std::vector<std::array<std::string, row_tiles>> rows;  // row r, from the bottom of the first screen
    std::vector<margin_note> notes;
    int64_t now = 0;

    // What a frame (or start-up) listed.
    void take(const game& g, const frame_events& events) {
        for (const frame_event& e : events) {
            if (e.type == event_type::tune)
                notes.push_back({now, -1, ink, std::string("tune ") + (static_cast<tune>(e.id) == tune::swintro ? "intro" : "main")});
            if (e.type == event_type::sound && static_cast<sample>(e.id) == sample::moan1)
                notes.push_back({now, -1, ink, "cue moan"});
            if (e.type == event_type::background) background_drawn(g, e.x);
        }
    }

    // The rows as the game draws them: each slot's pattern, its tiles.
    void background_drawn(const game& g, int offset) {
        const int speed = g.background_speed == 0 ? 256 : g.background_speed;
        // The picture jumps back a row when the rows move on.
        const bool stepped = offset == 0 && (speed <= row_h || last_offset_ != 0 || frames.empty());
        last_offset_ = offset;
        if (stepped) ++steps_;
        const size_t needed = static_cast<size_t>(slots - 1 + steps_ + 1);
        if (rows.size() < needed) rows.resize(needed);
        // Slot s holds row slots - 1 + steps - s; a new top row, or at the
        // start every row, is taken as drawn.
        for (int s = 0; s < slots; ++s) {
            const int64_t r = slots - 1 + steps_ - s;
            if (r < 0 || (s > 0 && !rows[static_cast<size_t>(r)][0].empty())) continue;
            const row_pattern& pattern = row_pattern_of(*g.files, g.back_data[static_cast<size_t>(s)]);
            for (int c = 0; c < row_tiles; ++c)
                rows[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                    file_name(file_kind::picture, back_image(tile_picture(pattern[static_cast<size_t>(c)])));
        }
        current_ = {steps_, offset, 0, 0};
    }
    frame_facts current() const { return current_; }

private:
    int64_t steps_ = 0;
    int last_offset_ = 0;
    frame_facts current_;
};

struct level_flight {
    std::vector<frame_facts> frames;
    std::vector<std::array<std::string, row_tiles>> rows;
    std::vector<margin_note> notes;
    std::vector<spawn_seen> spawns;
    std::vector<std::pair<int64_t, int>> weapon_levels;  // frame, level reached
    std::vector<int64_t> lives_lost;
};

level_flight fly(const level_files& files, int64_t last_frame) {
    map_recorder rec;
    level_run run(files, pilot::autopilot);
    game& g = run.state();
    rec.take(g, run.events());
    const std::vector<script_op> ops = decode_script(files.script);
    const std::vector<row_op> row_ops = decode_rows(files.rows);
    size_t next_op = 0, next_row = 0;
    level_flight out;
    int8_t power = g.power;
    uint8_t holding = no_hold;  // the background's hold
    int64_t over_at = -1;
    while (run.frames() < max_frames && (last_frame < 0 || run.frames() <= last_frame)) {
        const int64_t frame = run.frames();
        rec.now = frame;
        if (run.player_done()) run.set_pilot(pilot::still);  // the autopilot's keys change nothing now
        run.step();
        rec.take(g, run.events());
        frame_facts f = rec.current();
        f.enemies = g.enemies.count();
        f.shots = g.enemy_shots.count();
        rec.frames.push_back(f);
        for (; next_op < ops.size() && ops[next_op].offset < run.script_read(); ++next_op) {
            const script_op& op = ops[next_op];
            if (op.type == script_op_type::spawn) out.spawns.push_back({op.spawn, frame, {g.posx, g.posy}});
            // A change of speed changes how many rows a second of play takes.
            if (op.type == script_op_type::speed)
                rec.notes.push_back({frame, -1, speed_colour,
                                     "speed " + std::to_string(op.value) + " (a row every " +
                                         std::to_string(op.value == 0 ? 256 : op.value) + " frames)"});
        }
        for (; next_row < row_ops.size() && row_ops[next_row].offset < run.rows_read(); ++next_row) {
            const row_op& op = row_ops[next_row];
            if (op.type == row_op_type::hold_for)
                rec.notes.push_back({frame, open_hold, hold_colour, "hold " + std::to_string(hold_rows(op.count)) + " rows"});
            if (op.type == row_op_type::hold_while && g.back_wait == enemy_hold)
                rec.notes.push_back({frame, open_hold, enemy_hold_colour, "hold while enemies"});
        }
        if (holding != no_hold && g.back_wait != holding) {
            for (auto it = rec.notes.rbegin(); it != rec.notes.rend(); ++it)
                if (it->until == open_hold) {
                    it->until = frame;
                    if (holding == enemy_hold) {
                        char buf[64];
                        std::snprintf(buf, sizeof buf, "hold while enemies: %.1f s (autopilot)",
                                      static_cast<double>(frame - it->frame) / frames_per_second);
                        it->text = buf;
                    }
                    break;
                }
        }
        holding = g.back_wait;
        if (g.power != power) out.weapon_levels.emplace_back(frame, g.power);
        power = g.power;
        if (run.life_lost_in_last_frame()) out.lives_lost.push_back(frame);
        if (over_at < 0 && run.script_over() && g.wait_for_enemies == 0 && run.rows_over()) over_at = frame;
        if (over_at >= 0 && frame >= over_at + tail_frames) break;
    }
    out.frames = std::move(rec.frames);
    out.rows = std::move(rec.rows);
    out.notes = std::move(rec.notes);
    return out;
}

// Where the map puts things: world height u counts pixels up from the
// bottom of the first screen; the picture's y counts down from its top.
class map_frame {
public:
    map_frame(const level_flight& f, int64_t from, int64_t to, double scale)
        : flight_(f), scale_(scale) {
        top_ = screen_top(to);
        bottom_ = screen_top(from) - screen_h;
    }
    // The top edge of the screen at frame t.
    int64_t screen_top(int64_t t) const {
        const frame_facts& f = at(t);
        return row_h * (slots - 1 + f.steps) + f.offset;
    }
    // Screen row y at frame t, as a height.
    int64_t height(int64_t t, int y) const { return screen_top(t) - y; }
    int y_of(int64_t u) const { return header_h + static_cast<int>(std::lround(static_cast<double>(top_ - u) * scale_)); }
    int x_of(int x) const { return margin_w + static_cast<int>(std::lround(x * scale_)); }
    int picture_h() const { return y_of(bottom_) + text_height + 4; }
    int world_w() const { return static_cast<int>(std::lround(screen_w * scale_)); }
    int64_t top() const { return top_; }
    int64_t bottom() const { return bottom_; }
    double scale() const { return scale_; }

private:
    const frame_facts& at(int64_t t) const {
        const size_t i = static_cast<size_t>(std::clamp<int64_t>(t, 0, static_cast<int64_t>(flight_.frames.size()) - 1));
        return flight_.frames[i];
    }
    const level_flight& flight_;
    double scale_;
    int64_t top_ = 0, bottom_ = 0;
};

void copy_scaled(gdImagePtr to, gdImagePtr from, int x0, int y0, int x1, int y1) {
    if (from == nullptr || x1 <= x0 || y1 <= y0) return;
    gdImageCopyResampled(to, from, x0, y0, 0, 0, x1 - x0, y1 - y0, gdImageSX(from), gdImageSY(from));
}

void draw_rows(gdImagePtr p, const map_frame& m, const level_flight& f, const game_pictures& pictures) {
    for (size_t r = 0; r < f.rows.size(); ++r) {
        const int64_t low = row_h * static_cast<int64_t>(r);
        if (low + row_h <= m.bottom() || low >= m.top()) continue;
        const int y0 = m.y_of(low + row_h), y1 = m.y_of(low);
        for (int c = 0; c < row_tiles; ++c) {
            const std::string& tile = f.rows[r][static_cast<size_t>(c)];
            copy_scaled(p, pictures[tile], m.x_of(16 * c), y0, m.x_of(16 * c + 16), y1);
        }
    }
}

void draw_spawns(gdImagePtr p, const map_frame& m, const level_flight& f, const game_pictures& pictures) {
    for (const spawn_seen& s : f.spawns) {
        const lone_enemy lone = follow_lone(s.spawn, static_cast<int32_t>(s.frame), path_frames, s.ship);
        if (lone.trail.empty()) continue;
        const int half = lone.width / 2;
        // Its path: the middle of its sprite, frame by frame.
        for (size_t i = 1; i < lone.trail.size(); ++i) {
            const enemy_record& a = lone.trail[i - 1];
            const enemy_record& b = lone.trail[i];
            const int64_t ta = s.frame + static_cast<int64_t>(i) - 1, tb = ta + 1;
            const int64_t ua = m.height(ta, a.y + 16), ub = m.height(tb, b.y + 16);
            if (std::max(ua, ub) < m.bottom() || std::min(ua, ub) > m.top()) continue;
            gdImageLine(p, m.x_of(a.x + half), m.y_of(ua), m.x_of(b.x + half), m.y_of(ub), path_colour);
        }
        // Its sprite where it comes into view (or where it starts, if never).
        const size_t at = static_cast<size_t>(std::max(0, lone.first_in_view));
        if (at >= lone.trail.size()) continue;
        const enemy_record& e = lone.trail[at];
        const int64_t u = m.height(s.frame + static_cast<int64_t>(at), e.y);
        if (u - 32 > m.top() || u < m.bottom()) continue;
        gdImagePtr sprite = pictures[lone.image.empty() ? "tile00.bmp" : lone.image];
        if (sprite == nullptr) continue;
        copy_scaled(p, sprite, m.x_of(e.x), m.y_of(u), m.x_of(e.x + gdImageSX(sprite)), m.y_of(u - gdImageSY(sprite)));
    }
}

// A note in the margin, moved up if the one below is in the way.
class margin_writer {
public:
    explicit margin_writer(gdImagePtr p) : p_(p) {}
    void write(int y, const std::string& text, int colour) {
        int top = y - text_height / 2;
        if (top + text_height > lowest_free_) top = lowest_free_ - text_height;
        draw_text(p_, 4, top, text, colour);
        gdImageLine(p_, 4 + text_width * static_cast<int>(text.size()) + 2, top + text_height / 2, margin_w - 14, y, dim_ink);
        lowest_free_ = top;
    }

private:
    gdImagePtr p_;
    int lowest_free_ = 1 << 30;
};

void draw_margin(gdImagePtr p, const map_frame& m, const level_flight& f, int64_t from, int64_t to) {
    margin_writer w(p);
    std::vector<margin_note> notes = f.notes;
    std::stable_sort(notes.begin(), notes.end(), [](const margin_note& a, const margin_note& b) { return a.frame < b.frame; });
    for (const margin_note& n : notes) {
        if (n.frame < from || n.frame > to) continue;
        const int y = m.y_of(m.screen_top(n.frame));
        if (n.until >= 0 || n.until == open_hold) {
            const int64_t end = n.until >= 0 ? n.until : to;
            const int x = margin_w - (n.colour == enemy_hold_colour ? 6 : 10);
            gdImageFilledRectangle(p, x, m.y_of(m.screen_top(std::min(end, to))), x + 3, y, n.colour);
        }
        w.write(y, short_time(n.frame) + " " + n.text, n.colour);
    }
}

void draw_lane(gdImagePtr p, const map_frame& m, const level_flight& f, int64_t from, int64_t to) {
    const int x0 = margin_w + m.world_w();
    const int count_x = x0 + 40;
    const int bar = (lane_w - 48) / 2;  // enemies, then enemy shots
    constexpr int per_record = 6;
    const int64_t second = frames_per_second;
    for (int64_t s = from / second * second; s <= to; s += second) {
        const int64_t end = std::min(s + second, static_cast<int64_t>(f.frames.size()));
        if (end <= s) break;
        double enemies = 0, shots = 0;
        for (int64_t t = s; t < end; ++t) {
            enemies += f.frames[static_cast<size_t>(t)].enemies;
            shots += f.frames[static_cast<size_t>(t)].shots;
        }
        enemies /= static_cast<double>(end - s);
        shots /= static_cast<double>(end - s);
        const int y_top = m.y_of(m.screen_top(end - 1)), y_bottom = m.y_of(m.screen_top(s));
        const int e = std::min(bar - 2, static_cast<int>(std::lround(enemies * per_record)));
        const int h = std::min(bar - 2, static_cast<int>(std::lround(shots * per_record)));
        if (e > 0) gdImageFilledRectangle(p, count_x, y_top, count_x + e - 1, y_bottom - 1, enemy_colour);
        if (h > 0) gdImageFilledRectangle(p, count_x + bar, y_top, count_x + bar + h - 1, y_bottom - 1, shot_colour);
        if (s % (10 * second) == 0) {
            gdImageLine(p, x0, y_bottom, x0 + 36, y_bottom, dim_ink);
            draw_text(p, x0 + 4, y_bottom - text_height, short_time(s), dim_ink);
        }
    }
    auto mark = [&](int64_t frame, int colour, const std::string& text) {
        if (frame < from || frame > to) return;
        const int y = m.y_of(m.screen_top(frame));
        gdImageLine(p, margin_w, y, x0 + lane_w - 1, y, colour);
        draw_text(p, x0 + 40, y - text_height, text, colour);
    };
    for (const auto& [frame, level] : f.weapon_levels)
        mark(frame, weapon_colour, short_time(frame) + " weapon " + std::to_string(level));
    for (int64_t frame : f.lives_lost) mark(frame, life_colour, short_time(frame) + " life lost");
}

// The frames whose screen tops lie at or below height u: the last one.
int64_t last_frame_below(const map_frame& m, int64_t frames, int64_t u) {
    int64_t lo = 0, hi = frames - 1;
    if (m.screen_top(0) > u) return 0;
    while (lo < hi) {
        const int64_t mid = (lo + hi + 1) / 2;
        if (m.screen_top(mid) <= u) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

// The strip cut into columns side by side, the start at the bottom of the
// first, each column going on at the bottom of the next, like a printed
// sheet; each headed by the times it shows.
gd_picture as_columns(gdImagePtr strip, const map_frame& m, int64_t frames, int columns) {
    const int w = gdImageSX(strip);
    const int body_top = header_h;
    const int body_bottom = m.y_of(m.bottom());
    const int body_h = body_bottom - body_top;
    const int column_h = (body_h + columns - 1) / columns;
    constexpr int gap = 12;
    const int sheet_w = columns * w + (columns - 1) * gap;
    const int sheet_h = 2 * header_h + column_h + text_height + 4;
    gd_picture sheet = new_picture(sheet_w, sheet_h, paper);
    if (!sheet) return sheet;
    // The sheet's heading, then each column under a heading of its own.
    gdImageCopy(sheet.get(), strip, 0, 0, 0, 0, w, header_h);
    for (int c = 0; c < columns; ++c) {
        const int y1 = body_bottom - c * column_h;  // the slice's bottom in the strip
        const int y0 = std::max(body_top, y1 - column_h);
        const int x = c * (w + gap);
        const int into = 2 * header_h + column_h - (y1 - y0);
        gdImageCopy(sheet.get(), strip, x, into, 0, y0, w, y1 - y0);
        // The times at the slice's two ends.
        const double unit = 1 / m.scale();
        const int64_t u_low = m.bottom() + static_cast<int64_t>(std::lround((body_bottom - y1) * unit)) + screen_h;
        const int64_t u_high = m.bottom() + static_cast<int64_t>(std::lround((body_bottom - y0) * unit));
        const std::string from = short_time(last_frame_below(m, frames, u_low));
        const std::string to = short_time(last_frame_below(m, frames, u_high));
        draw_text(sheet.get(), x + 4, header_h + 4,
                  "column " + std::to_string(c + 1) + " of " + std::to_string(columns) + ": " + from + " to " + to +
                      " (start at its bottom)",
                  ink);
        if (c > 0) gdImageFilledRectangle(sheet.get(), x - gap / 2 - 1, header_h, x - gap / 2, sheet_h - 1, dim_ink);
    }
    draw_text(sheet.get(), 4, sheet_h - text_height - 2, "columns left to right, each from its bottom up", dim_ink);
    return sheet;
}

}  // namespace

gd_picture draw_level_map(const level_files& files, const game_pictures& pictures, const map_options& o) {
    const level_flight f = fly(files, o.to);
    const int64_t last = static_cast<int64_t>(f.frames.size()) - 1;
    const int64_t to = o.to < 0 ? last : std::min(o.to, last);
    const int64_t from = std::clamp<int64_t>(o.from, 0, to);
    const map_frame m(f, from, to, o.scale);
    const int w = margin_w + m.world_w() + lane_w;
    if (static_cast<int64_t>(w) * m.picture_h() > max_map_pixels) return {};
    gd_picture p = new_picture(w, m.picture_h(), paper);
    if (!p) return p;
    draw_rows(p.get(), m, f, pictures);
    draw_spawns(p.get(), m, f, pictures);
    // The sides of the level, so that nothing drawn beyond them is mistaken for it.
    gdImageFilledRectangle(p.get(), 0, 0, margin_w - 1, m.picture_h() - 1, paper);
    gdImageFilledRectangle(p.get(), margin_w + m.world_w(), 0, w - 1, m.picture_h() - 1, paper);
    gdImageFilledRectangle(p.get(), 0, 0, w - 1, header_h - 1, paper);
    gdImageFilledRectangle(p.get(), 0, m.y_of(m.bottom()), w - 1, m.picture_h() - 1, paper);
    draw_margin(p.get(), m, f, from, to);
    draw_lane(p.get(), m, f, from, to);

    const int lane_x = margin_w + m.world_w();
    draw_text(p.get(), 4, 2, "level map " + short_time(from) + " to " + short_time(to) + ", flown by the autopilot",
              ink);
    draw_text(p.get(), 4, 2 + text_height, "start at the bottom; yellow: each spawn's first 4 s", dim_ink);
    draw_text(p.get(), lane_x + 40, 2, "enemies", enemy_colour);
    draw_text(p.get(), lane_x + 40 + (lane_w - 48) / 2, 2, "shots", shot_colour);
    draw_text(p.get(), 4, m.y_of(m.bottom()) + 2, short_time(from) + " start", ink);
    if (o.strip || m.picture_h() <= largest_side) return p;

    // Too tall for common viewers: columns, about as many as make the
    // sheet as wide as it is tall, none taller than largest_side.
    const int body_h = m.y_of(m.bottom()) - header_h;
    const int tallest_column = largest_side - 2 * header_h - text_height - 4;
    const int needed = (body_h + tallest_column - 1) / tallest_column;
    const int square = static_cast<int>(std::lround(std::sqrt(static_cast<double>(body_h) / (w + 12))));
    const int columns = std::max(needed, square);
    if (columns * (w + 12) - 12 > largest_side) return {};
    return as_columns(p.get(), m, last + 1, columns);
}

namespace {

// Values a designer would start from, one spawn of each kind in the order
// of the kinds' table.
struct kind_example {
    spawn_record spawn;
    int seconds;  // shown
};
constexpr std::array<kind_example, kinds.size()> kind_examples = {{
    {{kind::capsule, 144, 1, 2, 0}, 4},
    {{kind::bouncer, 40, 3, 2, 1}, 4},
    {{kind::hoverer, 100, 2, 1, 3}, 6},
    {{kind::diver, 144, 1, 0, 1}, 4},
    {{kind::twin_gun, 40, 1, 0, 20}, 3},
    {{kind::sweeper, 60, 0, 2, 3}, 6},
    {{kind::weaver, 100, 0, 2, 2}, 5},
    {{kind::looper, 60, 0, 0, 4}, 4},
    {{kind::escort, 100, 2, -2, 0}, 5},
    {{kind::explosion, 144, 0, 1, 0}, 3},
}};
constexpr int sprite_every = frames_per_second / 2;
constexpr int shot_every = 14;

// One spawn alone for its first frames: its path, its sprites and shots as
// the game draws them, every half second (shots more often).
gd_picture draw_kind_picture(const game_pictures& pictures, const spawn_record& spawn, int frames, const std::string& caption) {
    constexpr int caption_h = text_height + 4;
    gd_picture p = new_picture(screen_w, screen_h + caption_h, gdTrueColor(0, 0, 0));
    gdImageSetClip(p.get(), 0, 0, screen_w - 1, screen_h - 1);
    const ship_place ship;
    if (gdImagePtr s = pictures["ship_0.bmp"]) gdImageCopy(p.get(), s, ship.x, ship.y, 0, 0, sprite_size, sprite_size);
    level_run run(lone_level(spawn), pilot::still);
    place_lone(run, 0, ship);
    const game& g = run.state();
    std::vector<std::pair<int, int>> path;
    for (int f = 0; f < frames; ++f) {
        run.step();
        if (g.enemies.count() > 0) path.emplace_back(g.enemies[1].x, g.enemies[1].y);
        // Every sprite but the ship's, which stands still throughout.
        for (const frame_event& d : run.events()) {
            if (d.type != event_type::draw || picture_of(d.id, file_row("ship_"))) continue;
            const bool shot = picture_of(d.id, file_row("bullet_"));
            if (f % (shot ? shot_every : sprite_every) != 0) continue;
            gdImagePtr img = pictures[file_name(file_kind::picture, d.id)];
            if (img != nullptr) gdImageCopy(p.get(), img, d.x, d.y, 0, 0, gdImageSX(img), gdImageSY(img));
        }
        if (g.enemies.count() == 0 && g.enemy_shots.count() == 0 && g.shots.count() == 0) break;
    }
    // The path runs through the middle of the kind's own picture.
    const int half = follow_lone(spawn, 0, frames).width / 2;
    for (size_t i = 1; i < path.size(); ++i)
        gdImageLine(p.get(), path[i - 1].first + half, path[i - 1].second + 16, path[i].first + half, path[i].second + 16,
                    path_colour);
    gdImageSetClip(p.get(), 0, 0, screen_w - 1, screen_h + caption_h - 1);
    draw_text(p.get(), 4, screen_h + 2, caption, ink);
    return p;
}

}  // namespace

bool draw_kind_pictures(const game_pictures& pictures, const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(utf8_path(dir), ec);
    for (const kind_example& k : kind_examples) {
        const spawn_record& s = k.spawn;
        const std::string name = kind_of(s.kind)->name;
        const std::string caption = name + " x=" + std::to_string(s.x) + " dx=" + std::to_string(s.dx) +
                                    " dy=" + std::to_string(s.dy) + " energy=" + std::to_string(s.energy) + ", " + std::to_string(k.seconds) + " s";
        const gd_picture p = draw_kind_picture(pictures, s, k.seconds * frames_per_second, caption);
        const std::string file = dir + "/kind-" + std::to_string(s.kind) + "-" + name + ".png";
        if (!write_png_file(p.get(), file, error)) return false;
    }
    return true;
}

}  // namespace sf::level
