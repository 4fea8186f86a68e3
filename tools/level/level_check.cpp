/*
 * Judges a level's three files (script, rows, patterns) and works out when each of their codes is
 * read in play. Checks of the plain byte values come first. The level is then flown frame by frame
 * under an autopilot, and flown again with the ship held still, to learn which times hold whoever
 * plays. What the flight reads is first collected, then turned into findings, timeline entries and
 * times, because exactness is known only after the second run. study_level() packs it all into one
 * report; the functions after it turn byte offsets into source places and format timelines,
 * findings and a summary line.
 */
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

// Names 255 itself because kind_name() may return null; other kinds without a name fall back to
// their number, so a message has text for whatever byte the script holds.
std::string kind_text(int kind) {
    const char* name = kind_name(kind);
    if (name) return name;
    if (kind == 255) return "explosion (kind 255)";
    return "kind " + std::to_string(kind);
}

// Made for a single run(): the results pile up in the public members, and the caller moves them
// out afterwards. Calling run() twice would add each finding of the value checks a second time.
class checker {
public:
    checker(const level_files& f, const study_limits& limits, const autopilot_flight* earlier)
        : files_(f), max_frames(limits.max_frames), stuck_frames(limits.stuck_frames), earlier_(earlier) {}

    // In the order found until run() sorts them at its end.
    std::vector<finding> findings;
    std::vector<timeline_entry> entries;
    level_times times;
    // The frames at which the script and the rows were used up; -1 means that this did not happen
    // in the time flown.
    int64_t script_over = -1, rows_over = -1;
    bool depends_on_player = false;

    // The value checks look at bytes alone; follow() then plays the level. The sort must come last
    // and be stable: findings on the same byte keep the order in which they were made, so a value
    // check's message stays ahead of one from the flight.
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
    // A reference, not a copy: the caller's files must outlive the checker.
    const level_files& files_;
    const int64_t max_frames;
    const int64_t stuck_frames;
    // May be null, when no earlier flight is at hand; it is only handed on to the autopilot's run.
    const autopilot_flight* earlier_;

public:
    // The autopilot's flight of this study, set by follow() and kept for a later study to pass in
    // as its earlier one.
    std::shared_ptr<const autopilot_flight> flown;

private:

    // Sorts script findings first, then rows; every other name ranks last, with the patterns.
    static int file_rank(const std::string& f) { return f == script_name ? 0 : f == rows_name ? 1 : 2; }

    // The offset may equal the file's size when the finding is about bytes that are not there;
    // place_of() copes with such an offset.
    void error(const char* file, size_t offset, std::string m) {
        findings.push_back({severity::error, file, offset, std::move(m)});
    }
    void warning(const char* file, size_t offset, std::string m) {
        findings.push_back({severity::warning, file, offset, std::move(m)});
    }

    // A short table gets one error at its end instead of one per absent tile. The tiles present
    // are still checked: with 20 tiles to a pattern, byte 47 is pattern 2, column 7.
    void check_patterns() {
        const bytes& p = files_.patterns;
        if (p.size() < static_cast<size_t>(pattern_table_bytes))
            error(patterns_name, p.size(),
                  "the file ends after " + std::to_string(p.size()) + " bytes (" + std::to_string(p.size() / row_tiles) +
                      " whole patterns); the game reads 340 (17 patterns of 20 tiles): each missing tile reads as 255 "
                      "and is drawn as tile 0 ('fill NAME' in the patterns makes the rest copies of one)");
        if (p.size() > static_cast<size_t>(pattern_table_bytes))
            warning(patterns_name, pattern_table_bytes,
                    std::to_string(p.size() - pattern_table_bytes) + " bytes after the 17 patterns are never read");
        // Bounded by both the file and the table, so that neither a short file is read past its
        // end nor the unread bytes after the table are judged.
        for (size_t i = 0; i < p.size() && i < static_cast<size_t>(pattern_table_bytes); ++i)
            if (p[i] >= back_tile_count)
                error(patterns_name, i,
                      "tile " + std::to_string(p[i]) + " (pattern " + std::to_string(i / row_tiles) + ", column " +
                          std::to_string(i % row_tiles) + ") is outside 0 to 7: it is drawn as tile 0");
    }

    // Start-up takes these bytes as plain pattern numbers, so a value such as 253, a hold later in
    // the stream, is simply out of range here.
    void check_first_rows() {
        const bytes& r = files_.rows;
        if (r.size() < static_cast<size_t>(first_rows_size))
            error(rows_name, r.size(),
                  "the file ends after " + std::to_string(r.size()) +
                      " bytes; start-up reads 15 (a dropped byte and the 14 rows of the first screen): each missing "
                      "row reads as 255, drawn as pattern 0, and the stream ends at the first step");
        // Starts at 1 because byte 0 is dropped at start-up, and its value therefore does not
        // matter.
        for (size_t i = 1; i < r.size() && i < static_cast<size_t>(first_rows_size); ++i)
            if (r[i] >= pattern_count)
                error(rows_name, i,
                      "row pattern " + std::to_string(r[i]) +
                          " is outside 0 to 16: it is drawn as pattern 0 (the first 15 bytes are plain rows: no hold or "
                          "end code is read there)");
    }

    // Works on decoded codes, not raw bytes, so that a count is not mistaken for a pattern. In a
    // hold the pattern lies at offset + 1 and the count at offset + 2; cut_short is tested first
    // because those bytes may be absent.
    void check_row_values() {
        for (const row_op& op : decode_rows(files_.rows)) {
            const std::string p = std::to_string(op.pattern);
            switch (op.type) {
                // Left to check_first_rows(); reporting these here too would double the errors.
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
                    // A test of its own, not an else: one hold can have both a bad pattern and a
                    // zero count. Zero is the longest hold, not the shortest: 255 gives 256 rows,
                    // 0 gives 257.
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

    // Looks at every decoded code, including those that play may not reach, since decoding does
    // not depend on waits or enemies.
    void check_script_values() {
        for (const script_op& op : decode_script(files_.script)) {
            const size_t at = op.offset;
            // Here the code was reached through a tune code whose next byte is no tune. The
            // cut_short test keeps the read at at + 1 inside the file. The switch below still
            // judges the code that the byte stands for.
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
                    // An ordinary end needs no finding; only a tune code with its byte missing is
                    // decoded as an end with both flags set.
                    if (op.via_tune && op.cut_short)
                        error(script_name, at, "a tune code (250) cut short by the end of the file: no tune starts");
                    break;
                default: break;
            }
        }
    }

    // Results of lone(), by packed spawn and counter phase. A std::map keeps its elements in place
    // as it grows, which lone() relies on to hand out references.
    std::map<uint64_t, lone_enemy> lones_;
    // Holds addresses inside follow()'s list of codes, so a spawn is known by its place in the
    // script and not by its values: two equal spawns are two entries.
    std::set<const script_op*> still_judged_;

    // A code as a source would write it (patterns by their dump names).
    static std::string script_text(const script_op& op) {
        // An empty text means that the code gets no timeline entry; follow() skips it.
        switch (op.type) {
            case script_op_type::spawn: {
                const spawn_record& s = op.spawn;
                std::string text = "spawn " + kind_text(s.kind) + " x=" + std::to_string(s.x);
                if (s.dx != 0) text += " dx=" + std::to_string(s.dx);
                if (s.dy != 0) text += " dy=" + std::to_string(s.dy);
                if (s.energy != 0) text += " energy=" + std::to_string(s.energy);
                return text;
            }
            case script_op_type::speed: return "speed " + std::to_string(op.value);
            case script_op_type::wait: {
                char seconds[32];
                // A run of the script comes every 8 frames, so a wait of 100 is 800 frames,
                // divided here by the frame rate.
                std::snprintf(seconds, sizeof seconds, " (%.1fs)", op.value * 8.0 / frames_per_second);
                return "wait " + std::to_string(op.value) + seconds;
            }
            case script_op_type::wait_clear: return "wait clear";
            case script_op_type::tune:
                return op.value == 0 ? "tune intro" : op.value == 1 ? "tune main" : "tune " + std::to_string(op.value) + " (none)";
            case script_op_type::cue: return "cue moan";
            case script_op_type::end: return "end";
            default: return "";
        }
    }

    // Only holds and the end get a text. Plain rows return an empty one, which keeps the timeline
    // from listing each row of background.
    static std::string row_text(const row_op& op) {
        const std::string p = "p" + std::to_string(op.pattern);
        switch (op.type) {
            case row_op_type::end:
            case row_op_type::unread: return "end";
            case row_op_type::hold_for: return "hold " + p + " for " + std::to_string(hold_rows(op.count));
            case row_op_type::hold_while: return "hold " + p + " while enemies";
            default: return "";
        }
    }

    // What the game shows of each spawn, alone, from the frame it is read.
    const lone_enemy& lone(const script_op& op, int64_t frame) {
        const spawn_record& s = op.spawn;
        // Many spawns repeat: each is followed once per phase of the frame
        // counter that a kind may look at.
        const int32_t counter = static_cast<int32_t>(frame % 1024);
        // Packs the whole spawn into 64 bits: kind in the top 8, x in 16, dx and dy in 8 each,
        // energy in 16, and the phase in the lowest 8. The casts to uint8_t matter: a negative dx
        // would otherwise extend its sign over x and kind. Frame 1500 gives counter 476 and phase
        // 59; counters 472 to 479 share that phase, and so one result.
        const uint64_t key = (uint64_t{s.kind} << 56) | (uint64_t{s.x} << 40) |
                             (uint64_t{static_cast<uint8_t>(s.dx)} << 32) | (uint64_t{static_cast<uint8_t>(s.dy)} << 24) |
                             (uint64_t{s.energy} << 8) | static_cast<uint64_t>(counter / 8);
        auto known = lones_.find(key);
        // Following an enemy means playing many frames, so it is done on a miss only. The caller's
        // frame limit shortens it too, when that is below lone_frames.
        if (known == lones_.end()) known = lones_.emplace(key, follow_lone(s, counter, static_cast<int>(std::min<int64_t>(lone_frames, max_frames)))).first;
        return known->second;
    }

    // Judges a spawn by its flight alone, without the rest of the level. Several findings may come
    // from one spawn, except for an inert one, about which nothing further can be said. Only
    // spawns that the autopilot's run has read get here.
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
        // Kind 255 is left out, as it has a warning of its own below.
        if (m.first_in_view < 0 && s.kind != 255) {
            // The largest x at which the whole enemy still fits on the screen. Beyond it the
            // starting place is to blame; otherwise the movement is, and the message gives dx and
            // dy instead.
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
        // A negative still_frame means that it was never seen without movement, and then there is
        // no capsule to try out. The counter passed on is the same frame % 1024 that lone() uses,
        // so both look at the enemy in step with the level.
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
        // Kind 0 is exempt, being the capsule, which is collected and not shot down. The limit
        // itself passes: energy 2000 gives no warning, 2001 does.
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
        // The fallback when no such kind is in the table any more. It stays null if every spawn
        // leaves by itself, and the caller then blames the table in general.
        const script_op* any = nullptr;
        for (const script_op* op : spawned) {
            // The frame must be the one at which the spawn was read, as the counter's phase can
            // change the outcome. follow() fills the list and the map together, so at() finds each
            // entry.
            if (lone(*op, when.at(op)).leaves) continue;
            if (any == nullptr) any = op;
            // The enemy table counts from 1, so the last valid index is count() itself.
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
        // These two lists must not change from here on: the code below keeps pointers into them
        // and turns some back into indexes by subtracting data().
        const std::vector<script_op> ops = decode_script(files_.script);
        const std::vector<row_op> rows = decode_rows(files_.rows);
        size_t next_op = 0;
        size_t next_row = 0;
        while (next_row < rows.size() && rows[next_row].type == row_op_type::first) ++next_row;

        // Something to report later, in the order of play. It keeps an index and not a finished
        // text, since whether its time is exact is not yet known.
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
            // The four values that decide whether the two runs are still reading alike. Enemies,
            // shots and the ship may differ without making a time inexact.
            size_t script, rows;
            bool waits, holds;
            bool operator==(const reading&) const = default;
        };
        // One entry per frame flown, so that the index of the first mismatch serves as its frame
        // number.
        std::vector<reading> positions;
        std::vector<const script_op*> spawned;
        std::map<const script_op*, int64_t> when;
        const script_op* last_wait = nullptr;
        // The latest wait and hold read, so that their end, or a hang, can be reported at the code
        // that caused it.
        const row_op* last_hold = nullptr;
        // Each hold while enemies as it is read: the frame, and whether the
        // table then holds no enemy at all, or only capsules and explosions.
        struct hold_read {
            const row_op* op;
            int64_t frame;
            bool table_empty;
            bool no_enemy;
            bool enemy_lately;  // an enemy was alive in the second before: the hold ends a fight
        };
        int64_t enemy_seen = -1;  // the last frame with an enemy alive (capsules and explosions are none)
        std::vector<hold_read> hold_reads;

        level_run autopilot(files_, pilot::autopilot, earlier_);
        const game& g = autopilot.state();
        int64_t waiting_since = -1;
        bool was_waiting = false;
        bool was_holding = false;
        // An empty script is over before the first frame, and so are rows that hold nothing beyond
        // the first screen; neither would otherwise be seen to end in the loop.
        int64_t script_over_at = ops.empty() ? 0 : -1;
        int64_t rows_over_at = next_row >= rows.size() ? 0 : -1;
        bool stuck = false;
        // Runs until both streams are used up, the frame limit is reached or the level hangs. A
        // script that is over is not enough: its last code may be a wait for an empty table, and
        // leaving at once would miss one that does not end.
        while (autopilot.frames() < max_frames &&
               !(autopilot.script_over() && g.wait_for_enemies == 0 && autopilot.rows_over())) {
            // Taken before the step, so that everything this step reads carries the number of the
            // frame that read it.
            const int64_t frame = autopilot.frames();
            // From here on the autopilot's keys change nothing: the rest is played faster without it.
            if (autopilot.player_done()) autopilot.set_pilot(pilot::still);
            autopilot.step();
            const size_t script_at = autopilot.script_read();
            const size_t rows_at = autopilot.rows_read();
            positions.push_back({script_at, rows_at, g.wait_for_enemies == 1, g.back_wait == enemy_hold});
            if (script_over_at < 0 && autopilot.script_over()) script_over_at = frame;
            if (rows_over_at < 0 && autopilot.rows_over()) rows_over_at = frame;
            // One step can read several codes, so this catches up with everything that starts
            // before the new read position. The index only moves forward, and each code is
            // recorded once.
            for (; next_op < ops.size() && ops[next_op].offset < script_at; ++next_op) {
                const script_op& op = ops[next_op];
                reads.push_back({frame, true, next_op});
                if (op.type == script_op_type::spawn) {
                    spawned.push_back(&op);
                    when[&op] = frame;
                }
                if (op.type == script_op_type::wait_clear) last_wait = &op;
            }
            // Must come before the rows are looked at: a hold read in this frame compares
            // enemy_seen with the current frame to tell whether an enemy is alive now.
            for (int32_t i = 1; i <= g.enemies.count(); ++i)
                if (g.enemies[i].kind != 0 && g.enemies[i].kind != 255) enemy_seen = frame;
            for (; next_row < rows.size() && rows[next_row].offset < rows_at; ++next_row) {
                const row_op& op = rows[next_row];
                reads.push_back({frame, false, next_row});
                if (op.type == row_op_type::hold_while) {
                    last_hold = &op;
                    // The state after the step tells the outcome: if the game is not holding
                    // although a hold was just read, the table was empty. The test for enemy_seen
                    // >= 0 keeps the starting -1 from passing as a recent enemy in the first
                    // second. An enemy last seen exactly frames_per_second ago still counts as
                    // lately; one frame more does not.
                    hold_reads.push_back({&op, frame, g.back_wait != enemy_hold, enemy_seen < frame,
                                          enemy_seen >= 0 && frame - enemy_seen <= frames_per_second});
                }
            }
            // Catches the change from waiting to not waiting, so it needs last frame's flags;
            // these are renewed only after both tests.
            if (was_waiting && g.wait_for_enemies == 0 && last_wait != nullptr)
                reads.push_back({frame, true, static_cast<size_t>(last_wait - ops.data()), "the table is empty: the wait ends"});
            if (was_holding && g.back_wait != enemy_hold && last_hold != nullptr)
                reads.push_back({frame, false, static_cast<size_t>(last_hold - rows.data()), "the table is empty: the hold ends"});
            was_waiting = g.wait_for_enemies == 1;
            was_holding = g.back_wait == enemy_hold;
            // A wait and a hold share one clock, which restarts only after a frame in which
            // neither is on. With stuck_frames at 1000 and waiting since frame 200, frame 1201 is
            // the first to count as stuck.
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

        // Taken before anything else is done with the run, and whether it ended, hung or met the
        // frame limit.
        flown = std::make_shared<const autopilot_flight>(autopilot.flight());
        // The still ship, as long as it reads as the autopilot does.
        int64_t exact_until = autopilot.frames();
        {
            level_run still(files_, pilot::still);
            for (size_t f = 0; f < positions.size(); ++f) {
                // Steps before comparing, because each entry of positions describes the state
                // after its frame.
                still.step();
                const game& s = still.state();
                if (!(reading{still.script_read(), still.rows_read(), s.wait_for_enemies == 1, s.back_wait == enemy_hold} ==
                      positions[f])) {
                    // The differing frame is itself no longer exact: with the first mismatch at
                    // 500, frames 0 to 499 are exact and 500 gets a '+'. Later agreement would
                    // prove nothing, so the run stops here.
                    exact_until = static_cast<int64_t>(f);
                    break;
                }
            }
        }

        // Ascending, because reads is filled in the order of play; the search for a hold's next
        // enemy depends on that.
        std::vector<int64_t> spawn_frames;  // every spawn's, in order
        const script_op* first_after_rows = nullptr;  // the first spawn read after the rows ended
        int64_t first_after_rows_frame = 0;
        int spawns_after_rows = 0;
        for (const read_at& r : reads) {
            const bool exact = r.frame < exact_until;
            // The end of a wait or hold is an entry at the byte of the code that began it. It is
            // not put into times, where it would replace the time at which that code was read.
            if (r.ends != nullptr) {
                const size_t offset = r.is_script ? ops[r.index].offset : rows[r.index].offset;
                entries.push_back({r.frame, exact, r.is_script, offset, r.ends});
            } else if (r.is_script) {
                const script_op& op = ops[r.index];
                const std::string what = script_text(op);
                if (op.type == script_op_type::spawn) {
                    judge_spawn(op, r.frame);
                    spawn_frames.push_back(r.frame);
                    // Strictly later: a spawn read in the very frame in which the rows end is not
                    // counted as flying after them.
                    if (rows_over_at >= 0 && r.frame > rows_over_at) {
                        if (first_after_rows == nullptr) first_after_rows = &op, first_after_rows_frame = r.frame;
                        ++spawns_after_rows;
                    }
                }
                // Comes after judge_spawn(), but skips only codes without a text, and a spawn has
                // one.
                if (what.empty()) continue;
                entries.push_back({r.frame, exact, true, op.offset, what});
                times.script[op.offset] = time_text(r.frame) + (exact ? "" : "+");
            } else {
                const row_op& op = rows[r.index];
                const std::string what = row_text(op);
                if (what.empty()) continue;
                entries.push_back({r.frame, exact, false, op.offset, what});
                times.rows[op.offset] = time_text(r.frame) + (exact ? "" : "+");
            }
        }
        for (const hold_read& h : hold_reads) {
            const bool exact = h.frame < exact_until;
            // For certain, whoever plays; else as the autopilot plays, when
            // no enemy has been alive for a second (a hold that ends a fight
            // the autopilot won quickly is where it should be).
            if (exact ? !h.table_empty : !h.no_enemy || h.enemy_lately) continue;
            // The first spawn strictly after the hold. With spawns at frames 100 and 400 and a
            // hold read at 100, that is 400.
            const auto next = std::upper_bound(spawn_frames.begin(), spawn_frames.end(), h.frame);
            const std::string wave = next == spawn_frames.end() ? "; no enemy comes after it"
                                                                : "; the next enemy comes at " + time_text(*next);
            const std::string read_at =
                "at " + time_text(h.frame) +
                (exact ? "" : " as the autopilot plays");
            // Two different outcomes: with an empty table the game does not hold at all, while
            // leftover capsules or explosions make it hold until they are gone.
            if (h.table_empty)
                warning(rows_name, h.op->offset,
                        "no enemy is alive when this hold is read (" + read_at + "): it gives one row and no hold" + wave +
                            "; spawn its enemies before it");
            else
                warning(rows_name, h.op->offset,
                        "no enemy of its wave is alive yet when this hold is read (" + read_at +
                            "): it holds only until the capsules and explosions are gone" + wave +
                            "; spawn its enemies before it");
        }
        // The rows and the script side by side: after the rows' end the
        // background is pattern 0, row after row.
        if (rows_over_at >= 0 && !spawn_frames.empty() && spawn_frames.back() > rows_over_at) {
            // The finding goes to the first end code; rows that just run out have none, and then
            // it goes to the last code, or to byte 0 if there are no codes.
            size_t end_at = rows.empty() ? 0 : rows.back().offset;
            for (const row_op& op : rows)
                if (op.type == row_op_type::end) {
                    end_at = op.offset;
                    break;
                }
            warning(rows_name, end_at,
                    "the rows end at " + time_text(rows_over_at) + ", before the script's last wave at " +
                        time_text(spawn_frames.back()) + ": from then on pattern 0 scrolls on; add rows or hold the last "
                        "ones longer");
        }
        // One warning for the first such spawn stands for all of them. The count includes that
        // first one, so 4 reads as "the 3 spawns after it" and 1 adds nothing.
        if (first_after_rows != nullptr)
            warning(script_name, first_after_rows->offset,
                    "this wave comes at " + time_text(first_after_rows_frame) + ", after the rows ended at " +
                        time_text(rows_over_at) + ": it flies over pattern 0, which the background shows from the "
                        "rows' end on" +
                        (spawns_after_rows == 2   ? std::string(" (and so does the spawn after it)")
                         : spawns_after_rows > 2 ? " (and so do the " + std::to_string(spawns_after_rows - 1) + " spawns after it)"
                                                 : std::string()));

        if (stuck) {
            // The game state is still that of the frame where the loop broke off, as the autopilot
            // has not been stepped since; the blocker is looked up in that table.
            const script_op* b = blocker(g, spawned, when);
            // A script wait takes precedence over a row hold if both are on. For a hold the
            // finding lies in the rows file while the spawn's byte counts in the script, hence the
            // added file name.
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
        script_over = script_over_at;
        rows_over = rows_over_at;
        // True if the still ship made the streams read differently at some frame the autopilot
        // flew.
        depends_on_player = exact_until < autopilot.frames();
    }
};

}  // namespace

// The timeline is formatted last, as it is built from the report's entries, end frames and player
// flag, which must be in place by then. The earlier flight may be null.
level_report study_level(const level_files& files, const study_limits& limits, const autopilot_flight* earlier) {
    checker c(files, limits, earlier);
    c.run();
    level_report r;
    r.findings = std::move(c.findings);
    r.entries = std::move(c.entries);
    r.times = std::move(c.times);
    r.script_over = c.script_over;
    r.rows_over = c.rows_over;
    r.depends_on_player = c.depends_on_player;
    r.flight = std::move(c.flown);
    r.timeline = format_timeline(r);
    return r;
}

// Each of these three plays the whole level anew and keeps one part; a caller that wants several
// should call study_level() once.
std::vector<finding> check_level(const level_files& files) { return study_level(files).findings; }
std::string level_timeline(const level_files& files) { return study_level(files).timeline; }
level_times time_level(const level_files& files) { return study_level(files).times; }

// The level lasts as long as its longer stream: ends at frames 3000 and 4200 give 4200. If either
// did not end there is no length, and the result is -1.
int64_t level_report::length() const { return script_over < 0 || rows_over < 0 ? -1 : std::max(script_over, rows_over); }

namespace {

// Any name other than the script's and the rows' means the patterns, as in file_rank(). The result
// refers into places, which must outlive it.
const std::vector<source_place>& places_of(const source_places& places, const std::string& file) {
    return file == script_name ? places.script : file == rows_name ? places.rows : places.patterns;
}

// The place of a byte: the byte's own, else (a finding past the end of a
// file cut short) the file's last byte's, else where its section opens,
// else the first source's first line.
source_place place_of(const source_places& places, const std::string& file, size_t offset) {
    const std::vector<source_place>& of = places_of(places, file);
    // A line of 0 marks a byte that has no place in a source.
    if (offset < of.size() && of[offset].line > 0) return of[offset];
    // Walks back to the nearest earlier byte with a place. For 10 bytes and offset 10 it begins at
    // byte 9. Counting i down to 1 and reading i - 1 avoids wrapping below zero, and an empty list
    // skips the loop.
    for (size_t i = std::min(offset, of.size()); i > 0; --i)
        if (of[i - 1].line > 0) return of[i - 1];
    const source_place& section = file == script_name ? places.script_section
                                  : file == rows_name  ? places.rows_section
                                                       : places.patterns_section;
    if (section.line > 0) return section;
    return {places.first_file, 1, 1};
}

// The statement on a source's line, without its comment and blanks.
std::string line_text(const std::vector<source_file>& sources, const source_place& at) {
    // Sources are matched by name; an unknown name, a line past the end or a line with only a
    // comment gives an empty text, and the caller keeps its own wording.
    for (const source_file& s : sources) {
        if (s.name != at.file) continue;
        size_t start = 0;
        for (int n = 1; n < at.line && start != std::string::npos; ++n) {
            start = s.text.find('\n', start);
            if (start != std::string::npos) ++start;
        }
        if (start == std::string::npos) return {};
        // On a last line without a newline find() gives npos; the length is then larger than what
        // is left, and substr() stops at the end of the text.
        std::string line = s.text.substr(start, s.text.find('\n', start) - start);
        // Cuts at the first '#' wherever it stands in the line, and before trimming, so that the
        // blanks ahead of a comment go as well.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) return {};
        line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
        // Inner runs of blanks become one space.
        std::string out;
        for (char c : line) {
            const bool blank = c == ' ' || c == '\t' || c == '\r';
            // Drops a blank that follows one already written: a space, a tab and another space
            // between two words come out as a single space.
            if (blank && (out.empty() || out.back() == ' ')) continue;
            out += blank ? ' ' : c;
        }
        return out;
    }
    return {};
}

}  // namespace

// Works in two passes, since the widest place must be known before the first line can be padded.
// Both pointers may be null: without places the lines show file and byte, and sources are used
// only along with places.
std::string format_timeline(const level_report& r, const source_places* places, const std::vector<source_file>* sources) {
    struct line {
        std::string when, where, what;
    };
    std::vector<line> lines;
    size_t widest = 0;
    for (const timeline_entry& e : r.entries) {
        const std::string file = e.in_script ? script_name : rows_name;
        line l{time_text(e.frame) + (e.exact ? "" : "+"), file + " byte " + std::to_string(e.offset), e.what};
        if (places != nullptr) {
            const source_place at = place_of(*places, file, e.offset);
            l.where = at.file + ":" + std::to_string(at.line);
            // The line as written; what the game does at its end is said as before.
            const bool an_end = e.what.rfind("the table is empty", 0) == 0;
            if (sources != nullptr && !an_end) {
                const std::string text = line_text(*sources, at);
                if (!text.empty()) l.what = text;
            }
        }
        widest = std::max(widest, l.where.size());
        lines.push_back(std::move(l));
    }
    std::string out;
    for (const line& l : lines) {
        // A time with a '+' gets one space less, so the next column lines up for times of equal
        // length.
        out += l.when + std::string(l.when.back() == '+' ? 2 : 3, ' ') + l.where +
               std::string(widest - l.where.size() + 2, ' ') + l.what + "\n";
    }
    out += "script over at " + (r.script_over >= 0 ? time_text(r.script_over) : "never") + ", rows over at " +
           (r.rows_over >= 0 ? time_text(r.rows_over) : "never") +
           (r.depends_on_player ? " ('+' marks times as the autopilot plays: they depend on the player)" : "") + "\n";
    return out;
}

// Gives file:line:col when places are known. A place without a file name would be of no use, so
// that case falls back to the byte offset.
std::string format_finding(const finding& f, const source_places* places) {
    const std::string tag = f.level == severity::error ? "error: " : "warning: ";
    if (places != nullptr) {
        const source_place at = place_of(*places, f.file, f.offset);
        if (!at.file.empty())
            return at.file + ":" + std::to_string(at.line) + ":" + std::to_string(at.col) + ": " + tag + f.message;
    }
    return f.file + ": byte " + std::to_string(f.offset) + ": " + tag + f.message;
}

// Warnings alone do not count, and an empty list gives false.
bool has_errors(const std::vector<finding>& findings) {
    return std::any_of(findings.begin(), findings.end(), [](const finding& f) { return f.level == severity::error; });
}

std::string summary_line(const std::string& name, const level_report& r) {
    size_t errors = 0, warnings = 0;
    // The conditional picks one of the two counters itself, not a copy, so the addition lands in
    // it.
    for (const finding& f : r.findings) (f.level == severity::error ? errors : warnings) += 1;
    auto count = [](size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    // Leaves out a part that is zero: 1 error and 2 warnings give "1 error, 2 warnings", and 2
    // warnings alone give "2 warnings".
    std::string found = errors + warnings == 0 ? "no findings"
                        : errors == 0          ? count(warnings, "warning")
                        : warnings == 0        ? count(errors, "error")
                                               : count(errors, "error") + ", " + count(warnings, "warning");
    const int64_t length = r.length();
    // A negative length means that a stream did not end in the time flown.
    return name + ": 3 files, " + (length >= 0 ? short_time(length) + " long" : "never over") + ", " + found;
}

}  // namespace sf::level
