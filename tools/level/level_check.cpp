#include "level_check.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <map>

#include "enemy_motion.h"
#include "level_decode.h"
#include "level_source.h"

namespace sf::level {

namespace {

constexpr int frames_per_second = 70;
constexpr int default_speed = 4;
// Hits that the heaviest fire (all three weapons) lands in about a minute.
constexpr int hits_per_minute = 2000;
// How far the joint run of script and rows is followed: an hour of play.
constexpr int max_frames = 70 * 60 * 60;

std::string kind_text(int kind) {
    const char* name = kind_name(kind);
    if (name) return name;
    if (kind == 255) return "explosion (kind 255)";
    return "kind " + std::to_string(kind);
}

std::string time_text(int frame) {
    char buf[32];
    const int cs = frame * 100 / frames_per_second;
    std::snprintf(buf, sizeof buf, "%d:%02d.%02d", cs / 6000, cs / 100 % 60, cs % 100);
    return buf;
}

class checker {
public:
    explicit checker(const level_files& f) : files_(f) {}

    std::vector<finding> findings;
    std::string timeline;
    level_times times;

    void run() {
        check_patterns();
        check_first_rows();
        check_script_values();
        check_row_values();
        follow();
        std::stable_sort(findings.begin(), findings.end(), [](const finding& a, const finding& b) {
            if (a.file != b.file) return file_rank(a.file) < file_rank(b.file);
            return a.offset < b.offset;
        });
    }

private:
    const level_files& files_;
    std::map<uint64_t, motion_summary> motions_;

    static int file_rank(const std::string& f) { return f == script_name ? 0 : f == rows_name ? 1 : 2; }

    void error(const char* file, size_t offset, std::string m) {
        findings.push_back({severity::error, file, offset, std::move(m)});
    }
    void warning(const char* file, size_t offset, std::string m) {
        findings.push_back({severity::warning, file, offset, std::move(m)});
    }

    void check_patterns() {
        const bytes& p = files_.patterns;
        if (p.size() < static_cast<size_t>(patterns_size))
            error(patterns_name, p.size(),
                  "the file ends after " + std::to_string(p.size()) +
                      " bytes; the game reads 340 (17 patterns of 20 tiles): each missing tile reads as 255 and is "
                      "drawn as tile 0");
        if (p.size() > static_cast<size_t>(patterns_size))
            warning(patterns_name, patterns_size,
                    std::to_string(p.size() - patterns_size) + " bytes after the 17 patterns are never read");
        for (size_t i = 0; i < p.size() && i < static_cast<size_t>(patterns_size); ++i)
            if (p[i] >= tile_count)
                error(patterns_name, i,
                      "tile " + std::to_string(p[i]) + " (pattern " + std::to_string(i / pattern_width) + ", column " +
                          std::to_string(i % pattern_width) + ") is outside 0 to 7: it is drawn as tile 0");
    }

    void check_first_rows() {
        const bytes& r = files_.rows;
        if (r.size() < static_cast<size_t>(first_rows_size))
            error(rows_name, r.size(),
                  "the file ends after " + std::to_string(r.size()) +
                      " bytes; start-up reads 15 (a dropped byte and the 14 rows of the first screen): each missing "
                      "row reads as 255, drawn as pattern 0, and the stream ends at the first step");
        for (size_t i = 1; i < r.size() && i < static_cast<size_t>(first_rows_size); ++i)
            if (r[i] >= pattern_count)
                error(rows_name, i,
                      "row pattern " + std::to_string(r[i]) +
                          " is outside 0 to 16: it is drawn as pattern 0 (the first 15 bytes are plain rows: no hold or "
                          "end code is read there)");
    }

    void check_row_values() {
        for (const row_op& op : decode_rows(files_.rows)) {
            const std::string p = std::to_string(op.pattern);
            switch (op.type) {
                case row_op_type::first: break;
                case row_op_type::row:
                    if (op.pattern >= pattern_count)
                        error(rows_name, op.offset, "row pattern " + p + " is outside 0 to 16: it is drawn as pattern 0");
                    break;
                case row_op_type::hold_while:
                    if (op.cut_short)
                        error(rows_name, op.offset,
                              "a hold (253) cut short by the end of the file: it holds pattern 255 (drawn as pattern 0) "
                              "while enemies remain");
                    else if (op.pattern >= pattern_count)
                        error(rows_name, op.offset + 1, "hold pattern " + p + " is outside 0 to 16: it is drawn as pattern 0");
                    break;
                case row_op_type::hold_for:
                    if (op.cut_short)
                        error(rows_name, op.offset,
                              "a timed hold (254) cut short by the end of the file: the missing pattern or count reads "
                              "as 255 (pattern 255 is drawn as pattern 0; count 255 gives 256 rows), then the rows end");
                    else if (op.pattern >= pattern_count)
                        error(rows_name, op.offset + 1, "hold pattern " + p + " is outside 0 to 16: it is drawn as pattern 0");
                    if (!op.cut_short && op.count == 0)
                        warning(rows_name, op.offset + 2, "a timed hold with count 0 lasts 257 rows");
                    break;
                case row_op_type::end: break;
                case row_op_type::unread:
                    warning(rows_name, op.offset,
                            std::to_string(op.size) + " bytes after the end code are never read");
                    break;
            }
        }
    }

    void check_script_values() {
        for (const script_op& op : decode_script(files_.script)) {
            const size_t at = op.offset;
            if (op.via_tune && !op.cut_short)
                warning(script_name, at + 1,
                        "tune byte " + std::to_string(files_.script[at + 1]) + " is not 0 or 1: the game acts on it as code " +
                            std::to_string(files_.script[at + 1]));
            switch (op.type) {
                case script_op_type::nothing:
                    warning(script_name, at,
                            "code " + std::to_string(op.value) + " does nothing (one run passes): a lost byte?");
                    break;
                case script_op_type::speed:
                    if (op.cut_short)
                        error(script_name, at, "a speed code (249) cut short by the end of the file: the speed reads as 255");
                    else if (op.value == 0)
                        error(script_name, at + 1,
                              "speed 0: the background moves one row every 'speed' frames; the game takes 0 as 256");
                    break;
                case script_op_type::tune:
                    if (op.value > 1)
                        warning(script_name, at + 1, "tune " + std::to_string(op.value) + " starts no tune (0 intro, 1 main)");
                    break;
                case script_op_type::wait:
                    if (op.cut_short)
                        error(script_name, at, "a wait (253) cut short by the end of the file: it waits 65535 runs");
                    else if (op.value == 0)
                        warning(script_name, at + 1, "wait 0 waits 65536 runs (about two hours)");
                    break;
                case script_op_type::spawn:
                    if (op.cut_short)
                        error(script_name, at,
                              "a spawn (254) cut short by the end of the file: each missing byte reads as 255 (kind 255, "
                              "dx and dy -1, x or energy 65535)");
                    break;
                case script_op_type::end:
                    if (op.via_tune && op.cut_short)
                        error(script_name, at, "a tune code (250) cut short by the end of the file: no tune starts");
                    break;
                default: break;
            }
        }
    }

    // One spawned enemy in the joint run below.
    struct alive {
        const script_op* op;
        int from;      // frame of the spawn
        int until;     // last frame in the table if it leaves by itself, else INT_MAX
        bool forever;  // can neither leave nor be destroyed: the table is never empty again
        bool certain;  // cannot leave before `until` (the player cannot end it sooner)
    };

    void judge_spawn(const script_op& op, int frame, std::vector<alive>& enemies) {
        const spawn_record& s = op.spawn;
        // Many spawns repeat: follow each movement once (a diver's also
        // depends on the frame counter modulo 16).
        const uint64_t key = (uint64_t{s.kind} << 56) | (uint64_t{s.x} << 40) | (uint64_t{static_cast<uint8_t>(s.dx)} << 32) |
                             (uint64_t{static_cast<uint8_t>(s.dy)} << 24) | (uint64_t{s.energy} << 8) |
                             static_cast<uint64_t>(frame & 15);
        auto known = motions_.find(key);
        if (known == motions_.end()) known = motions_.emplace(key, follow_enemy(s, frame)).first;
        const motion_summary& m = known->second;
        const std::string what = kind_text(s.kind) + " at x " + std::to_string(s.x);
        alive a{&op, frame, m.leaves ? frame + m.frames - 1 : INT_MAX, false, !m.in_reach};
        if (is_inert(s.kind)) {
            warning(script_name, op.offset + 1,
                    "kind " + std::to_string(s.kind) +
                        " is inert: never moved, drawn or removed, so the enemy table is never empty again");
            a.forever = true;
        } else if (!m.leaves && !m.in_reach) {
            a.forever = true;
            warning(script_name, op.offset,
                    "a " + what + " never leaves and can never be reached by the player: the enemy table is never empty again");
        } else if (!m.in_view) {
            if (s.kind == 8 && s.dy >= 0)
                warning(script_name, op.offset, "an escort enters below the screen and, with dy " + std::to_string(s.dy) +
                                                    ", never comes up into view");
            else if (s.kind != 255)
                warning(script_name, op.offset, "a " + what + " never comes into view");
        }
        if (m.still_capsule)
            warning(script_name, op.offset,
                    "a " + what + " can be destroyed while its dx and dy are both 0: its capsule would not move, and a "
                    "wait for an empty table would last until the ship collects it");
        if ((s.kind == 6 || s.kind == 7) && s.energy == 0)
            warning(script_name, op.offset, "a " + kind_text(s.kind) + " with energy 0 explodes in its first frame");
        if (s.kind == 255) warning(script_name, op.offset + 1, "kind 255 spawns an explosion, which becomes a capsule");
        if (!m.leaves && s.kind >= 1 && s.kind <= 7 && s.energy > hits_per_minute)
            warning(script_name, op.offset, "a " + what + " with energy " + std::to_string(s.energy) +
                                                " never leaves by itself and takes more than a minute of the heaviest fire");
        enemies.push_back(a);
    }

    // Frame by frame, the script and the row stream together, with each
    // enemy alive until it leaves by itself, and those that never leave by
    // themselves alive until the script next waits for an empty table. The
    // player may destroy enemies sooner, so the times are exact only until
    // the first wait that depends on the player.
    void follow() {
        const std::vector<script_op> ops = decode_script(files_.script);
        const std::vector<row_op> rows = decode_rows(files_.rows);
        std::vector<alive> enemies;
        size_t next_op = 0;
        size_t next_row = 0;
        while (next_row < rows.size() && rows[next_row].type == row_op_type::first) ++next_row;
        int wait_count = 0;
        bool wait_enemies = false;
        bool script_over = ops.empty();
        int speed = default_speed;
        int back_wait = 0;
        int back_wait_time = 0;
        bool rows_over = next_row >= rows.size();
        bool exact = true;  // times so far do not depend on the player
        int last_script = 0;
        int last_rows = 0;

        // present: someone may be in the table; held: someone surely is.
        auto table = [&](int frame, bool after_script, bool& present, bool& held, const alive*& stuck) {
            present = held = false;
            stuck = nullptr;
            for (const alive& a : enemies) {
                const bool in = (after_script ? a.from <= frame : a.from < frame) && frame <= a.until;
                if (!in) continue;
                present = true;
                if (a.forever && !stuck) stuck = &a;
                // The endless ones are reported on their own; one that only
                // the player can end is taken to be ended at the next wait.
                if ((a.certain || a.until == INT_MAX) && !a.forever) held = true;
            }
        };
        auto add_line = [&](int frame, const char* file, size_t offset, const std::string& what) {
            const std::string when = time_text(frame) + (exact ? "" : "+");
            timeline += when + (exact ? "  " : " ") + file + " byte " + std::to_string(offset) + ": " + what + "\n";
            (file == script_name ? times.script : times.rows)[offset] = when;
        };

        for (int frame = 0; frame < max_frames; ++frame) {
            if (script_over && rows_over) break;
            if ((frame & 7) == 0 && !script_over) {
                bool present = false, held = false;
                const alive* stuck = nullptr;
                if (wait_count > 0) {
                    --wait_count;
                } else if (wait_enemies) {
                    table(frame, false, present, held, stuck);
                    if (!held) wait_enemies = false;
                } else {
                    while (true) {
                        if (next_op >= ops.size()) {
                            script_over = true;
                            last_script = frame;
                            break;
                        }
                        const script_op& op = ops[next_op++];
                        if (op.type == script_op_type::spawn) {
                            add_line(frame, script_name, op.offset, "spawn " + kind_text(op.spawn.kind) + " x " +
                                                                         std::to_string(op.spawn.x));
                            judge_spawn(op, frame, enemies);
                            continue;
                        }
                        if (op.type == script_op_type::speed) {
                            add_line(frame, script_name, op.offset, "speed " + std::to_string(op.value));
                            speed = op.value == 0 ? 256 : op.value;  // as the game takes it
                        } else if (op.type == script_op_type::wait) {
                            wait_count = (op.value + 65535) % 65536;
                            add_line(frame, script_name, op.offset, "wait " + std::to_string(op.value));
                        } else if (op.type == script_op_type::wait_clear) {
                            add_line(frame, script_name, op.offset, "wait clear");
                            // The player clears what only the player can end.
                            for (alive& a : enemies) {
                                if (a.until != INT_MAX || a.forever || a.from > frame) continue;
                                a.until = frame;
                                exact = false;
                            }
                            table(frame + 8, false, present, held, stuck);
                            if (stuck) {
                                error(script_name, op.offset,
                                      "this wait for an empty enemy table can never end: the " +
                                          kind_text(stuck->op->spawn.kind) + " spawned at byte " +
                                          std::to_string(stuck->op->offset) + " never leaves");
                                // Go on as if it ended, to judge the rest.
                                exact = false;
                            } else if (present) {
                                exact = false;
                            }
                            wait_enemies = stuck == nullptr;
                        } else if (op.type == script_op_type::tune) {
                            add_line(frame, script_name, op.offset,
                                     op.value == 0   ? "tune intro"
                                     : op.value == 1 ? "tune main"
                                                     : "tune " + std::to_string(op.value) + " (none)");
                        } else if (op.type == script_op_type::cue) {
                            add_line(frame, script_name, op.offset, "cue moan");
                        } else if (op.type == script_op_type::end) {
                            add_line(frame, script_name, op.offset, "end");
                        }
                        break;
                    }
                }
            }
            if (rows_over || frame % speed != 0) continue;
            if (back_wait == 1) {
                back_wait_time = (back_wait_time + 255) % 256;
                if (back_wait_time == 0) back_wait = 0;
                continue;
            }
            if (back_wait == 2) {
                bool present = false, held = false;
                const alive* stuck = nullptr;
                table(frame, true, present, held, stuck);
                if (!held) back_wait = 0;
                continue;
            }
            if (next_row >= rows.size()) {
                rows_over = true;
                last_rows = frame;
                continue;
            }
            const row_op& op = rows[next_row++];
            switch (op.type) {
                case row_op_type::row: break;
                case row_op_type::end:
                case row_op_type::unread:
                    add_line(frame, rows_name, op.offset, "end of the rows");
                    rows_over = true;
                    last_rows = frame;
                    break;
                case row_op_type::hold_for:
                    add_line(frame, rows_name, op.offset,
                             "hold pattern " + std::to_string(op.pattern) + " for " + std::to_string(hold_rows(op.count)) + " rows");
                    back_wait = 1;
                    back_wait_time = op.count;
                    break;
                case row_op_type::hold_while: {
                    add_line(frame, rows_name, op.offset, "hold pattern " + std::to_string(op.pattern) + " while enemies");
                    bool present = false, held = false;
                    const alive* stuck = nullptr;
                    table(frame, true, present, held, stuck);
                    if (stuck) {
                        const std::string m = "this hold can never end: the " + kind_text(stuck->op->spawn.kind) +
                                              " spawned at byte " + std::to_string(stuck->op->offset) +
                                              " of data.dat never leaves";
                        if (exact) error(rows_name, op.offset, m);
                        else warning(rows_name, op.offset, "likely: " + m + " (if the script is no later than it can be)");
                        exact = false;  // go on as if it ended, to judge the rest
                    } else if (!present && exact) {
                        warning(rows_name, op.offset,
                                "no enemy is alive when this hold is read (at " + time_text(frame) +
                                    "): it gives one row and no hold");
                    } else if (present) {
                        if (!held) exact = false;
                        back_wait = 2;
                    }
                    break;
                }
                case row_op_type::first: break;
            }
        }
        timeline += "script over at " + time_text(last_script) + ", rows over at " + time_text(last_rows) +
                    (exact ? "" : " (at the earliest: '+' marks times that depend on the player)") + "\n";
    }
};

}  // namespace

std::vector<finding> check_level(const level_files& files) {
    checker c(files);
    c.run();
    return std::move(c.findings);
}

std::string level_timeline(const level_files& files) {
    checker c(files);
    c.run();
    return c.timeline;
}

level_times time_level(const level_files& files) {
    checker c(files);
    c.run();
    return std::move(c.times);
}

std::string format_finding(const finding& f) {
    return f.file + ": byte " + std::to_string(f.offset) + ": " + (f.level == severity::error ? "error: " : "warning: ") +
           f.message;
}

bool has_errors(const std::vector<finding>& findings) {
    return std::any_of(findings.begin(), findings.end(), [](const finding& f) { return f.level == severity::error; });
}

}  // namespace sf::level
