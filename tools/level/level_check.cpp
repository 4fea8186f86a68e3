#include "level_check.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <map>

#include <set>

#include "game/screen.h"
#include "level/level_decoder.h"
#include "level_run.h"
#include "level_source.h"
#include "lone_enemy.h"

namespace sf::level {

namespace {

// Hits that the heaviest fire (all three weapons) lands in about a minute.
constexpr int hits_per_minute = 2000;

std::string kind_text(int kind) {
    const char* name = kind_name(kind);
    if (name) return name;
    if (kind == 255) return "explosion (kind 255)";
    return "kind " + std::to_string(kind);
}

class checker {
public:
    checker(const level_files& f, const study_limits& limits)
        : files_(f), max_frames(limits.max_frames), stuck_frames(limits.stuck_frames) {}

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
    const int64_t max_frames;
    const int64_t stuck_frames;

    static int file_rank(const std::string& f) { return f == script_name ? 0 : f == rows_name ? 1 : 2; }

    void error(const char* file, size_t offset, std::string m) {
        findings.push_back({severity::error, file, offset, std::move(m)});
    }
    void warning(const char* file, size_t offset, std::string m) {
        findings.push_back({severity::warning, file, offset, std::move(m)});
    }

    void check_patterns() {
        const bytes& p = files_.patterns;
        if (p.size() < static_cast<size_t>(pattern_table_bytes))
            error(patterns_name, p.size(),
                  "the file ends after " + std::to_string(p.size()) +
                      " bytes; the game reads 340 (17 patterns of 20 tiles): each missing tile reads as 255 and is "
                      "drawn as tile 0");
        if (p.size() > static_cast<size_t>(pattern_table_bytes))
            warning(patterns_name, pattern_table_bytes,
                    std::to_string(p.size() - pattern_table_bytes) + " bytes after the 17 patterns are never read");
        for (size_t i = 0; i < p.size() && i < static_cast<size_t>(pattern_table_bytes); ++i)
            if (p[i] >= back_tile_count)
                error(patterns_name, i,
                      "tile " + std::to_string(p[i]) + " (pattern " + std::to_string(i / row_tiles) + ", column " +
                          std::to_string(i % row_tiles) + ") is outside 0 to 7: it is drawn as tile 0");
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

    std::map<uint64_t, lone_enemy> lones_;
    std::set<const script_op*> still_judged_;

    static std::string script_text(const script_op& op) {
        switch (op.type) {
            case script_op_type::spawn: return "spawn " + kind_text(op.spawn.kind) + " x " + std::to_string(op.spawn.x);
            case script_op_type::speed: return "speed " + std::to_string(op.value);
            case script_op_type::wait: return "wait " + std::to_string(op.value);
            case script_op_type::wait_clear: return "wait clear";
            case script_op_type::tune:
                return op.value == 0 ? "tune intro" : op.value == 1 ? "tune main" : "tune " + std::to_string(op.value) + " (none)";
            case script_op_type::cue: return "cue moan";
            case script_op_type::end: return "end";
            default: return "";
        }
    }

    static std::string row_text(const row_op& op) {
        switch (op.type) {
            case row_op_type::end:
            case row_op_type::unread: return "end of the rows";
            case row_op_type::hold_for:
                return "hold pattern " + std::to_string(op.pattern) + " for " + std::to_string(hold_rows(op.count)) + " rows";
            case row_op_type::hold_while: return "hold pattern " + std::to_string(op.pattern) + " while enemies";
            default: return "";
        }
    }

    // What the game shows of each spawn, alone, from the frame it is read.
    const lone_enemy& lone(const script_op& op, int64_t frame) {
        const spawn_record& s = op.spawn;
        // Many spawns repeat: each is followed once per phase of the frame
        // counter that a kind may look at.
        const int32_t counter = static_cast<int32_t>(frame % 1024);
        const uint64_t key = (uint64_t{s.kind} << 56) | (uint64_t{s.x} << 40) |
                             (uint64_t{static_cast<uint8_t>(s.dx)} << 32) | (uint64_t{static_cast<uint8_t>(s.dy)} << 24) |
                             (uint64_t{s.energy} << 8) | static_cast<uint64_t>(counter / 8);
        auto known = lones_.find(key);
        if (known == lones_.end()) known = lones_.emplace(key, follow_lone(s, counter, static_cast<int>(std::min<int64_t>(lone_frames, max_frames)))).first;
        return known->second;
    }

    void judge_spawn(const script_op& op, int64_t frame) {
        const spawn_record& s = op.spawn;
        const lone_enemy& m = lone(op, frame);
        const std::string what = kind_text(s.kind) + " at x " + std::to_string(s.x);
        if (m.inert) {
            warning(script_name, op.offset + 1,
                    "kind " + std::to_string(s.kind) +
                        " is inert: no kind of the game (0 to 8, or 255) moves, draws or removes it, so the "
                        "enemy table is never empty again");
            return;
        }
        if (m.first_in_view < 0 && s.kind != 255) {
            const int widest = screen_w - m.width;
            if (s.x > widest)
                warning(script_name, op.offset + 2,
                        "x " + std::to_string(s.x) + " lies off the screen (0 to " + std::to_string(widest) + "): the " +
                            kind_text(s.kind) + " never comes into view");
            else
                warning(script_name, op.offset,
                        "the " + what + " never comes into view in " + std::to_string(lone_frames / frames_per_second / 60) +
                            " minutes of play (dx " + std::to_string(s.dx) + ", dy " + std::to_string(s.dy) + ")");
        }
        if (m.still_frame >= 0 && !still_judged_.count(&op)) {
            still_judged_.insert(&op);
            if (leaves_still_capsule(s, static_cast<int32_t>(frame % 1024), m.still_frame))
                warning(script_name, op.offset,
                        "a " + what + " can be destroyed while its dx and dy are both 0: its capsule would not move, "
                        "and a wait for an empty table would last until the ship collects it");
        }
        if (m.explodes_at_once)
            warning(script_name, op.offset,
                    "a " + kind_text(s.kind) + " with energy " + std::to_string(s.energy) +
                        " explodes in its first frame: give it an energy of 1 or more");
        if (s.kind == 255)
            warning(script_name, op.offset + 1, "kind 255 spawns an explosion, which becomes a capsule");
        if (!m.leaves && s.kind != 0 && s.energy > hits_per_minute)
            warning(script_name, op.offset,
                    "a " + what + " with energy " + std::to_string(s.energy) +
                        " never leaves by itself and takes more than a minute of the heaviest fire (at most " +
                        std::to_string(hits_per_minute) + " is a fair fight)");
    }

    // The spawn read so far that keeps the table from emptying: the first
    // that never leaves alone, of a kind still in the table if there is one.
    const script_op* blocker(const game& g, const std::vector<const script_op*>& spawned,
                             const std::map<const script_op*, int64_t>& when) {
        const script_op* any = nullptr;
        for (const script_op* op : spawned) {
            if (lone(*op, when.at(op)).leaves) continue;
            if (any == nullptr) any = op;
            for (int32_t i = 1; i <= g.enemies.count(); ++i)
                if (g.enemies[i].kind == op->spawn.kind) return op;
        }
        return any;
    }

    // Both streams as the game reads them, first under the autopilot, then
    // with the ship held still. The times are those of the autopilot; up to
    // the first frame where the two runs read differently, they do not
    // depend on the player.
    void follow() {
        const std::vector<script_op> ops = decode_script(files_.script);
        const std::vector<row_op> rows = decode_rows(files_.rows);
        size_t next_op = 0;
        size_t next_row = 0;
        while (next_row < rows.size() && rows[next_row].type == row_op_type::first) ++next_row;

        struct read_at {
            int64_t frame;
            bool is_script;
            size_t index;
            const char* ends = nullptr;  // not a read: the wait or hold read at index ends
        };
        std::vector<read_at> reads;
        // After each frame of the autopilot's run: how far each stream is read,
        // and whether each waits for an empty table.
        struct reading {
            size_t script, rows;
            bool waits, holds;
            bool operator==(const reading&) const = default;
        };
        std::vector<reading> positions;
        std::vector<const script_op*> spawned;
        std::map<const script_op*, int64_t> when;
        const script_op* last_wait = nullptr;
        const row_op* last_hold = nullptr;
        std::vector<std::pair<const row_op*, int64_t>> empty_holds;

        level_run autopilot(files_, pilot::autopilot);
        const game& g = autopilot.state();
        int64_t waiting_since = -1;
        bool was_waiting = false;
        bool was_holding = false;
        int64_t script_over_at = ops.empty() ? 0 : -1;
        int64_t rows_over_at = next_row >= rows.size() ? 0 : -1;
        bool stuck = false;
        while (autopilot.frames() < max_frames &&
               !(autopilot.script_over() && g.wait_for_enemies == 0 && autopilot.rows_over())) {
            const int64_t frame = autopilot.frames();
            // From here on the autopilot's keys change nothing: the rest is played faster without it.
            if (autopilot.player_done()) autopilot.set_pilot(pilot::still);
            autopilot.step();
            const size_t script_at = autopilot.script_read();
            const size_t rows_at = autopilot.rows_read();
            positions.push_back({script_at, rows_at, g.wait_for_enemies == 1, g.back_wait == enemy_hold});
            if (script_over_at < 0 && autopilot.script_over()) script_over_at = frame;
            if (rows_over_at < 0 && autopilot.rows_over()) rows_over_at = frame;
            for (; next_op < ops.size() && ops[next_op].offset < script_at; ++next_op) {
                const script_op& op = ops[next_op];
                reads.push_back({frame, true, next_op});
                if (op.type == script_op_type::spawn) {
                    spawned.push_back(&op);
                    when[&op] = frame;
                }
                if (op.type == script_op_type::wait_clear) last_wait = &op;
            }
            for (; next_row < rows.size() && rows[next_row].offset < rows_at; ++next_row) {
                const row_op& op = rows[next_row];
                reads.push_back({frame, false, next_row});
                if (op.type == row_op_type::hold_while) {
                    last_hold = &op;
                    if (g.back_wait != enemy_hold) empty_holds.emplace_back(&op, frame);
                }
            }
            if (was_waiting && g.wait_for_enemies == 0 && last_wait != nullptr)
                reads.push_back({frame, true, static_cast<size_t>(last_wait - ops.data()), "the table is empty: the wait ends"});
            if (was_holding && g.back_wait != enemy_hold && last_hold != nullptr)
                reads.push_back({frame, false, static_cast<size_t>(last_hold - rows.data()), "the table is empty: the hold ends"});
            was_waiting = g.wait_for_enemies == 1;
            was_holding = g.back_wait == enemy_hold;
            const bool waiting = (g.wait_for_enemies == 1) || g.back_wait == enemy_hold;
            if (!waiting) {
                waiting_since = -1;
            } else if (waiting_since < 0) {
                waiting_since = frame;
            } else if (frame - waiting_since > stuck_frames) {
                stuck = true;
                break;
            }
        }

        // The still ship, as long as it reads as the autopilot does.
        int64_t exact_until = autopilot.frames();
        {
            level_run still(files_, pilot::still);
            for (size_t f = 0; f < positions.size(); ++f) {
                still.step();
                const game& s = still.state();
                if (!(reading{still.script_read(), still.rows_read(), s.wait_for_enemies == 1, s.back_wait == enemy_hold} ==
                      positions[f])) {
                    exact_until = static_cast<int64_t>(f);
                    break;
                }
            }
        }

        for (const read_at& r : reads) {
            const bool exact = r.frame < exact_until;
            const std::string when_text = time_text(r.frame) + (exact ? "  " : "+ ");
            if (r.ends != nullptr) {
                const size_t offset = r.is_script ? ops[r.index].offset : rows[r.index].offset;
                timeline += when_text + (r.is_script ? script_name : rows_name) + " byte " + std::to_string(offset) + ": " +
                            r.ends + "\n";
            } else if (r.is_script) {
                const script_op& op = ops[r.index];
                const std::string what = script_text(op);
                if (op.type == script_op_type::spawn) judge_spawn(op, r.frame);
                if (what.empty()) continue;
                timeline += when_text + script_name + " byte " + std::to_string(op.offset) + ": " + what + "\n";
                times.script[op.offset] = time_text(r.frame) + (exact ? "" : "+");
            } else {
                const row_op& op = rows[r.index];
                const std::string what = row_text(op);
                if (what.empty()) continue;
                timeline += when_text + rows_name + " byte " + std::to_string(op.offset) + ": " + what + "\n";
                times.rows[op.offset] = time_text(r.frame) + (exact ? "" : "+");
            }
        }
        for (const auto& [op, frame] : empty_holds)
            if (frame < exact_until)
                warning(rows_name, op->offset,
                        "no enemy is alive when this hold is read (at " + time_text(frame) +
                            "): it gives one row and no hold; spawn its enemies before it");

        if (stuck) {
            const script_op* b = blocker(g, spawned, when);
            const bool in_rows = !(g.wait_for_enemies == 1 && last_wait != nullptr);
            const std::string who =
                b ? "the " + kind_text(b->spawn.kind) + " spawned at byte " + std::to_string(b->offset) +
                        (in_rows ? " of data.dat" : "") + " never leaves"
                  : "the enemy table never empties";
            const std::string how = " (" + std::to_string(stuck_frames / frames_per_second / 60) +
                                    " minutes, with the ship held still and under the autopilot)";
            if (g.wait_for_enemies == 1 && last_wait != nullptr)
                error(script_name, last_wait->offset,
                      "this wait for an empty enemy table can never end: " + who + how);
            else if (last_hold != nullptr)
                error(rows_name, last_hold->offset, "this hold can never end: " + who + how);
        }
        timeline += "script over at " + (script_over_at >= 0 ? time_text(script_over_at) : "never") +
                    ", rows over at " + (rows_over_at >= 0 ? time_text(rows_over_at) : "never") +
                    (exact_until < autopilot.frames() ? " ('+' marks times as the autopilot plays: they depend on the player)" : "") +
                    "\n";
    }
};

}  // namespace

level_report study_level(const level_files& files, const study_limits& limits) {
    checker c(files, limits);
    c.run();
    return {std::move(c.findings), std::move(c.timeline), std::move(c.times)};
}

std::vector<finding> check_level(const level_files& files) { return study_level(files).findings; }
std::string level_timeline(const level_files& files) { return study_level(files).timeline; }
level_times time_level(const level_files& files) { return study_level(files).times; }

std::string format_finding(const finding& f, const source_places* places) {
    const bool is_error = f.level == severity::error;
    if (places != nullptr) {
        const std::vector<source_place>& of = f.file == script_name ? places->script
                                              : f.file == rows_name  ? places->rows
                                                                     : places->patterns;
        if (f.offset < of.size() && of[f.offset].line > 0) {
            const source_place& at = of[f.offset];
            return at.file + ":" + std::to_string(at.line) + ":" + std::to_string(at.col) + ": " +
                   (is_error ? "" : "warning: ") + f.message;
        }
    }
    return f.file + ": byte " + std::to_string(f.offset) + ": " + (is_error ? "error: " : "warning: ") + f.message;
}

bool has_errors(const std::vector<finding>& findings) {
    return std::any_of(findings.begin(), findings.end(), [](const finding& f) { return f.level == severity::error; });
}

}  // namespace sf::level
