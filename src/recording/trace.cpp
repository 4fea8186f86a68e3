/*
 * Turns the events of a frame into lines of text. trace_writer::write() and event_text() both go
 * through format_event(), which picks the line's form by event type and takes the values from the
 * event itself, or from the game for the background rows and the ship's state. Picture ids are
 * looked up in a table of names built on first use. Both callers cut a line at 159 characters, and
 * a failed write is remembered without stopping the lines after it.
 */
#include "recording/trace.h"

#include <array>

namespace sf {
namespace {

// The game's names of its pictures, made once from the table.
const std::array<std::string, picture_count>& picture_names() {
    static const std::array<std::string, picture_count> all = [] {
        std::array<std::string, picture_count> n;
        for (const game_file_row& row : game_files) {
            if (row.kind != file_kind::picture) continue;
            // The slot is the picture's id, the number in brackets its place in the row: with
            // first_of(row) at 5, the fourth picture goes to slot 8 with [3] in its name.
            for (int i = 0; i < row.count; ++i)
                n[static_cast<size_t>(first_of(row) + i)] = std::string(row.traced) + "[" + std::to_string(i) + "]";
        }
        return n;
    }();
    return all;
}

// The end's word: frame_result's order (1 Escape, 2 the last life, 3 a table too full).
const char* end_reason(uint8_t id) {
    switch (id) {
        case 2: return "lives";
        case 3: return "records";
        default: return "escape";
    }
}

}  // namespace

const std::string& traced_picture_name(uint8_t picture_id) {
    static const std::string none;
    return picture_id < picture_count ? picture_names()[picture_id] : none;
}

void format_event(const frame_event& e, const game& g, char* out, size_t size) {
    switch (e.type) {
        case event_type::frame: std::snprintf(out, size, "frame %d", static_cast<int>(e.x)); return;
        case event_type::background: {
            int n = std::snprintf(out, size, "background %d", static_cast<int>(e.x));
            // snprintf returns the length it wanted, so n can pass size; the check then stops
            // before size - n wraps round. With size 160 and n at 158, adding " 12" raises n to
            // 161 and the remaining values are skipped.
            for (uint8_t p : g.back_data)
                if (n >= 0 && static_cast<size_t>(n) < size)
                    n += std::snprintf(out + n, size - static_cast<size_t>(n), " %d", static_cast<int>(p));
            return;
        }
        case event_type::draw:
            std::snprintf(out, size, "draw %s %d %d",
                          traced_picture_name(e.id).c_str(), static_cast<int>(e.x),
                          static_cast<int>(e.y));
            return;
        case event_type::sound:
            std::snprintf(out, size, "sound %s %d", sample_file(static_cast<sample>(e.id)).c_str(), static_cast<int>(e.x));
            return;
        case event_type::tune: std::snprintf(out, size, "music %s", tune_file(static_cast<tune>(e.id)).c_str()); return;
        case event_type::drawn:
            std::snprintf(out, size, "state %d %d %d %d %d %d %d %d %d", static_cast<int>(g.posx),
                          static_cast<int>(g.posy), static_cast<int>(g.power), static_cast<int>(g.power_counter),
                          static_cast<int>(g.enemies.count()), static_cast<int>(g.enemy_shots.count()),
                          static_cast<int>(g.shots.count()), static_cast<int>(g.side_shots.count()),
                          static_cast<int>(g.fast_shots.count()));
            return;
        case event_type::life: std::snprintf(out, size, "life %d", static_cast<int>(e.x)); return;
        case event_type::end: std::snprintf(out, size, "end %s", end_reason(e.id)); return;
    }
    // Reached only by an event type that the switch does not handle; the line is then empty.
    if (size > 0) out[0] = '\0';
}

std::string event_text(const frame_event& e, const game& g) {
    char line[160];
    format_event(e, g, line, sizeof line);
    return line;
}

void trace_writer::write(const game& g, const frame_events& events) {
    if (out_ == nullptr) return;
    char line[160];
    for (const frame_event& e : events) {
        format_event(e, g, line, sizeof line);
        failed_ |= std::fputs(line, out_) < 0 || std::fputc('\n', out_) == EOF;
        // Lines after the drawn event may wait in the stdio buffer until the next flush.
        if (e.type == event_type::drawn && flush_each_frame_) failed_ |= std::fflush(out_) != 0;
    }
}

}  // namespace sf
