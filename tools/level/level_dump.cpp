/*
 * Writes a level back as source text: patterns first, then rows, then script, each appended to one
 * string. The decoders supply the operations, and a run of the level supplies the times, which
 * appear only in comments. Whatever a statement could not give back exactly is written by `raw`
 * from the operation's offset and size. `pattern_label` decides both how a pattern is defined and
 * how the rows refer to it, so the two agree.
 */
#include "level_dump.h"

#include "level_check.h"
#include "level/level_decoder.h"
#include "level_source.h"

namespace sf::level {

namespace {

// Stops at the end of the data, so a caller may ask for a full row of tiles where the last pattern
// is short.
void raw(std::string& out, const bytes& b, size_t offset, size_t size) {
    out += "bytes";
    for (size_t i = offset; i < offset + size && i < b.size(); ++i) out += " " + std::to_string(b[i]);
    out += "\n";
}

// Patterns are named p0 to p16; a pattern with a tile above 7, or a short
// last one, is written as raw bytes and referred to by its number.
std::string pattern_label(const bytes& patterns, int p, bool& named) {
    const size_t start = static_cast<size_t>(p) * row_tiles;
    // The size test must come first: the loop below reads tiles only while `named` holds, and so
    // never indexes past the end.
    named = start + row_tiles <= patterns.size() && p < pattern_count;
    for (size_t i = start; named && i < start + row_tiles; ++i)
        if (patterns[i] >= back_tile_count) named = false;
    return named ? "p" + std::to_string(p) : std::to_string(p);
}

std::string ref(const bytes& patterns, int p) {
    bool named = false;
    return pattern_label(patterns, p, named);
}

void dump_patterns(std::string& out, const bytes& patterns) {
    out += "patterns\n";
    for (size_t start = 0; start < patterns.size(); start += row_tiles) {
        const int p = static_cast<int>(start / row_tiles);
        bool named = false;
        const std::string label = pattern_label(patterns, p, named);
        if (!named) {
            raw(out, patterns, start, row_tiles);
            continue;
        }
        out += "pattern " + label + " ";
        // One character per tile is enough because a named pattern has only tiles 0 to 7.
        for (size_t i = start; i < start + row_tiles; ++i) out += static_cast<char>('0' + patterns[i]);
        out += "\n";
    }
}

// Appends " # m:ss.cc" to the line just written, when the time is known.
void stamp(std::string& out, const std::map<size_t, std::string>& times, size_t offset) {
    const auto t = times.find(offset);
    if (t == times.end() || out.empty() || out.back() != '\n') return;
    // The newline is taken off and put back after the time, so this must directly follow the line
    // it belongs to.
    out.pop_back();
    out += "  # " + t->second + "\n";
}

void dump_rows(std::string& out, const bytes& rows, const bytes& patterns, const std::map<size_t, std::string>& times) {
    out += "rows\n";
    const std::vector<row_op> ops = decode_rows(rows);
    for (size_t i = 0; i < ops.size(); ++i) {
        const row_op& op = ops[i];
        if (op.offset == 0 && op.type == row_op_type::first)
            out += "# bytes 0 to 14: byte 0 is dropped, 1 to 14 fill the screen from the bottom up\n";
        // A run of equal rows stops at this boundary, so the first operation of the stream is
        // never swallowed by one and the heading is not missed.
        if (op.offset == static_cast<size_t>(first_rows_size)) out += "# the stream\n";
        const bool plain = (op.type == row_op_type::first || op.type == row_op_type::row) && op.pattern < pattern_count;
        if (plain) {
            // A run of the same row, within the same part of the file.
            size_t j = i + 1;
            while (j < ops.size() && ops[j].type == op.type && ops[j].pattern == op.pattern &&
                   (ops[j].offset < static_cast<size_t>(first_rows_size)) ==
                       (op.offset < static_cast<size_t>(first_rows_size)))
                ++j;
            out += "row " + ref(patterns, op.pattern);
            // Three equal rows of pattern 4 become "row p4 x3".
            if (j - i > 1) out += " x" + std::to_string(j - i);
            out += "\n";
            // The loop's own `++i` then moves on to the first operation after the run.
            i = j - 1;
            continue;
        }
        // A hold cut short can still have a valid pattern with only its count missing. As a
        // statement it would build to more bytes than the file has.
        if (!op.cut_short && op.pattern < pattern_count) {
            if (op.type == row_op_type::hold_while) {
                out += "hold " + ref(patterns, op.pattern) + " while enemies\n";
                stamp(out, times, op.offset);
                continue;
            }
            if (op.type == row_op_type::hold_for) {
                // The text gives the rows shown, not the count byte: 4 is written as 5, and 0 as
                // 257.
                out += "hold " + ref(patterns, op.pattern) + " for " + std::to_string(hold_rows(op.count)) + "\n";
                stamp(out, times, op.offset);
                continue;
            }
        }
        if (op.type == row_op_type::end) {
            out += "end\n";
            stamp(out, times, op.offset);
            continue;
        }
        if (op.type == row_op_type::unread) out += "# never read: after the end code\n";
        // What arrives here is a pattern number out of range, a hold cut short, or the bytes after
        // the end code.
        raw(out, rows, op.offset, op.size);
    }
}

void dump_script(std::string& out, const bytes& script, const std::map<size_t, std::string>& times) {
    out += "script\n";
    for (const script_op& op : decode_script(script)) {
        // The time goes on a line of its own before the statement, so it also fits codes written
        // as raw bytes. Spawns get none.
        if (op.type != script_op_type::spawn) {
            const auto t = times.find(op.offset);
            if (t != times.end()) out += "# " + t->second + "\n";
        }
        // Tested before the type, since the type alone hides the difference: 250 251 decodes as a
        // cue, but "cue moan" would lose the 250.
        if (op.cut_short || op.via_tune) {
            raw(out, script, op.offset, op.size);
            continue;
        }
        switch (op.type) {
            case script_op_type::speed:
                if (op.value == 0) raw(out, script, op.offset, op.size);
                else out += "speed " + std::to_string(op.value) + "\n";
                break;
            case script_op_type::tune:
                if (op.value > 1) raw(out, script, op.offset, op.size);
                else out += op.value == 0 ? "tune intro\n" : "tune main\n";
                break;
            case script_op_type::cue: out += "cue moan\n"; break;
            case script_op_type::wait_clear: out += "wait clear\n"; break;
            case script_op_type::wait:
                if (op.value == 0) raw(out, script, op.offset, op.size);
                else out += "wait " + std::to_string(op.value) + "\n";
                break;
            case script_op_type::spawn: {
                const spawn_record& s = op.spawn;
                // A kind without a name gives null here and is written as its number.
                const char* name = kind_name(s.kind);
                out += "spawn " + (name ? std::string(name) : std::to_string(s.kind)) + " x=" + std::to_string(s.x) +
                       " dx=" + std::to_string(s.dx) + " dy=" + std::to_string(s.dy) +
                       " energy=" + std::to_string(s.energy) + "\n";
                break;
            }
            case script_op_type::end: out += "end\n"; break;
            case script_op_type::nothing: raw(out, script, op.offset, op.size); break;
        }
    }
}

}  // namespace

std::string dump_level(const level_files& files, const study_limits& limits) {
    std::string out = "# The level, written back from data.dat, back.dat and back_set.dat.\n";
    dump_patterns(out, files.patterns);
    // Times as the check's run of the level has them, for the reader.
    const level_times times = study_level(files, limits).times;
    // The patterns are needed again here, because a row is called p4 or plain 4 depending on the
    // tiles of that pattern.
    dump_rows(out, files.rows, files.patterns, times.rows);
    dump_script(out, files.script, times.script);
    return out;
}

}  // namespace sf::level
