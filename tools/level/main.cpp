// scrollfire-level: compiles level sources into the game's three level
// files, writes those files back as a source, checks them, times them, and
// draws the level's map and each enemy kind's path. Check, timeline and map
// take a level as its folder or as its sources.
//
//   scrollfire-level build SRC... -o DIR
//   scrollfire-level watch SRC... -o DIR
//   scrollfire-level dump DIR [-o FILE]
//   scrollfire-level check DIR|SRC...
//   scrollfire-level timeline DIR|SRC...
//   scrollfire-level map DIR|SRC... -o PNG [--from T] [--to T] [--scale S] [--strip]
//   scrollfire-level kinds DIR -o FOLDER
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <tuple>
#include <filesystem>
#include <string>
#include <vector>

#include "level_check.h"
#include "level_dump.h"
#include "level_files.h"
#include "level_map.h"
#include "level_run.h"
#include "level_source.h"
#include "level_time.h"
#include "source_watch.h"
#include "cli/command_line.h"
#include "files/game_folder.h"
#include "files/os_files.h"
#include "files/output_file.h"
#include "files/regular_file.h"
#include "formats/user_text.h"

namespace {

using namespace sf;
using namespace sf::level;

// An output that cannot be written ends the tool with status 2 (1 is a
// level that cannot be read, built, or that has an error).
constexpr int cannot_write = 2;

// Gives back the status as well as printing, so a command can end with return write_failed(error).
// The message goes to standard error, which keeps it out of a dump or a timeline sent to standard
// output.
int write_failed(const std::string& message) {
    std::fprintf(stderr, "scrollfire-level: %s\n", message.c_str());
    return cannot_write;
}

// The counterpart of write_failed for input that cannot be used: status 1. In watch the two differ
// in effect, since a status of 1 from a build lets the watching go on and cannot_write ends it.
int complain(const std::string& message) {
    std::fprintf(stderr, "scrollfire-level: %s\n", message.c_str());
    return 1;
}


// The findings of a folder by file and byte; of sources, in the order of
// the sources and their lines, as a compiler gives them.
void print(const std::vector<finding>& findings, std::FILE* to, const source_places* places = nullptr,
           const std::vector<source_file>* sources = nullptr) {
    // The sort below reads its keys back from the formatted text, so the findings are turned into
    // lines first. Without sources the lines keep the order of the findings.
    std::vector<std::string> lines;
    for (const finding& f : findings) lines.push_back(format_finding(f, places));
    if (sources != nullptr) {
        // The key of a line is the index of its source, then row and column as numbers. With a.txt
        // as the second source, "a.txt:9:4" gives (1, 9, 4) and comes before "a.txt:10:1", which
        // plain text order would put first.
        auto rank = [sources](const std::string& line) {
            for (size_t i = 0; i < sources->size(); ++i) {
                const std::string& name = (*sources)[i].name;
                if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
                int row = 0, col = 0;
                // A number that is not there stays 0, so a line that names a source but no place
                // in it goes ahead of those that have one.
                std::sscanf(line.c_str() + name.size() + 1, "%d:%d", &row, &col);
                return std::tuple<size_t, int, int>(i, row, col);
            }
            // One past the last index: lines that start with no source's name go after the others.
            return std::tuple<size_t, int, int>(sources->size(), 0, 0);
        };
        // Stable, so that lines of equal rank keep the order of the findings. For a folder, check
        // passes an empty list of sources; every line then ranks (0, 0, 0) and nothing moves.
        std::stable_sort(lines.begin(), lines.end(),
                         [&rank](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    }
    for (const std::string& line : lines) std::fprintf(to, "%s\n", line.c_str());
}

// A level as the user names it: its folder, or its sources, compiled here.
struct named_level {
    std::string name;  // for the summary line
    level_files files;
    // Also the mark that tells the two cases apart: places_if_any, timeline and map test whether
    // it is empty, so load must leave it empty for a folder.
    std::vector<source_file> sources;  // empty for a folder
    source_places places;
    // Null for a folder, whose findings have no source lines to point to. The pointer leads into
    // this object and is good only while the object lives and stays where it is.
    const source_places* places_if_any() const { return sources.empty() ? nullptr : &places; }
};

// Stops at the first file that cannot be read, or that is over max_text_bytes, and then leaves the
// ones before it in sources. Each name is kept as the user typed it, because print later looks for
// it at the start of a finding's line.
bool read_sources(const std::vector<std::string>& files, std::vector<source_file>& sources) {
    sources.clear();
    for (const std::string& file : files) {
        source_file s{file, ""};
        read_failure why = read_failure::none;
        if (!read_regular(file, max_text_bytes, s.text, &why)) {
            std::fprintf(stderr, "scrollfire-level: %s\n", read_failure_message(file, why, max_text_bytes).c_str());
            return false;
        }
        sources.push_back(std::move(s));
    }
    return true;
}

// Compiles the sources, printing what the compiler finds; false on an error.
bool compile(const std::vector<std::string>& files, named_level& out) {
    // The sources stay in out even when the compile fails; files and places are filled only after
    // r.ok(), so a caller must not use them on false.
    if (!read_sources(files, out.sources)) return false;
    parse_result r = parse_level(out.sources);
    for (const std::string& w : r.warnings) std::fprintf(stderr, "%s\n", w.c_str());
    for (const std::string& e : r.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!r.ok()) {
        std::fprintf(stderr, "scrollfire-level: %zu error%s in the sources\n", r.errors.size(), r.errors.size() == 1 ? "" : "s");
        return false;
    }
    out.files = std::move(r.files);
    out.places = std::move(r.places);
    return true;
}

bool is_folder(const std::string& path) {
    return sf::kind_at(path) == sf::path_kind::folder;
}

// One folder: its three files; else the sources.
bool load(const std::vector<std::string>& names, named_level& out) {
    // A single name that is no folder, even one that does not exist, is taken as a source, and
    // read_sources then reports why it cannot be read. Several names are not tested here: main has
    // already refused a folder among them.
    if (names.size() == 1 && is_folder(names[0])) {
        out.name = names[0];
        std::string error;
        if (read_level_files(names[0], out.files, error)) return true;
        std::fprintf(stderr, "scrollfire-level: %s\n", error.c_str());
        return false;
    }
    out.name.clear();
    // The summary names all the sources: a.txt and b.txt give "a.txt, b.txt".
    for (const std::string& n : names) out.name += (out.name.empty() ? "" : ", ") + n;
    return compile(names, out);
}

// The files in dir are kept when the check finds an error. The check's
// autopilot takes the keys of the last build's where the edit left them.
int build_once(const std::vector<std::string>& files, const std::string& out_dir, const std::string& stamp = "",
               std::shared_ptr<const autopilot_flight>* last_flight = nullptr) {
    named_level level;
    level.name = out_dir;
    // A failed compile returns before last_flight is touched, so after a slip in the source the
    // next good build still starts from the flight of the last level that was checked.
    if (!compile(files, level)) return 1;
    // A plain pointer into the flight that last_flight owns. It must be used up before last_flight
    // is given the new one below, which may free the old.
    const autopilot_flight* earlier = last_flight != nullptr ? last_flight->get() : nullptr;
    const level_report report = study_level(level.files, {}, earlier);
    // Kept even when the check finds errors, as the next build is likely to be of nearly the same
    // level.
    if (last_flight != nullptr) *last_flight = report.flight;
    print(report.findings, stderr, &level.places, &level.sources);
    // Everything that can refuse the level comes before write_level_files, so a level with errors
    // leaves the folder as it was. The findings go to standard error and the summary to standard
    // output.
    if (has_errors(report.findings)) {
        std::printf("%s%s; nothing written\n", stamp.c_str(), summary_line(out_dir, report).c_str());
        return 1;
    }
    std::string error;
    if (!write_level_files(out_dir, level.files, error)) return write_failed(error);
    std::printf("%s%s\n", stamp.c_str(), summary_line(out_dir, report).c_str());
    return 0;
}

int build(const std::vector<std::string>& files, const std::string& out_dir) { return build_once(files, out_dir); }

// Builds, then again after every save of a source, until the tool is
// stopped (Ctrl+C).
int watch(const std::vector<std::string>& files, const std::string& out_dir) {
    // Opened before the first build, so that a save made while that build runs is still seen by
    // the wait after it.
    source_watch w;
    std::string error;
    if (!w.open(files, error)) return complain(error);
    std::fprintf(stderr, "scrollfire-level: watching %zu source%s; each save builds %s again (Ctrl+C stops)\n",
                 files.size(), files.size() == 1 ? "" : "s", out_dir.c_str());
    // The time of day put before each summary, with the space that parts them, as in "14:05:09 ".
    // That is 9 characters and the closing zero, within the 16 of text.
    auto clock = [] {
        char text[16];
        const std::time_t now = std::time(nullptr);
        std::strftime(text, sizeof text, "%H:%M:%S ", std::localtime(&now));
        return std::string(text);
    };
    // Lives across the rounds: each build reads the flight left by the one before and replaces it.
    // It is null for the first build.
    std::shared_ptr<const autopilot_flight> last_flight;
    for (;;) {
        const int status = build_once(files, out_dir, clock(), &last_flight);
        // An error in the level is no reason to stop, as the next save may mend it. A folder that
        // cannot be written ends the watch.
        if (status == cannot_write) return status;
        // The loop does not come back to main between builds, so without this a summary sent to a
        // pipe or a file could sit in the buffer until much later.
        std::fflush(stdout);
        std::fflush(stderr);
        if (!w.wait_for_change(50, error)) return complain(error);
    }
}

int dump(const std::string& dir, const std::string& out_file) {
    level_files files;
    std::string error;
    if (!read_level_files(dir, files, error)) return complain(error);
    const std::string text = dump_level(files);
    if (out_file.empty()) {
        // A failure to write here is not tested: main finds it when it closes standard output and
        // turns the status into 2.
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    return write_whole_file(out_file, text.data(), text.size(), error) ? 0 : write_failed(error);
}

int check(const std::vector<std::string>& names) {
    named_level level;
    if (!load(names, level)) return 1;
    const level_report report = study_level(level.files);
    // Here the findings are what the user asked for, so they go to standard output, unlike those
    // of a build. Only errors make the status 1; lesser findings leave it 0.
    print(report.findings, stdout, level.places_if_any(), &level.sources);
    std::printf("%s\n", summary_line(level.name, report).c_str());
    return has_errors(report.findings) ? 1 : 0;
}

int timeline(const std::vector<std::string>& names) {
    named_level level;
    if (!load(names, level)) return 1;
    const level_report report = study_level(level.files);
    // The findings do not change the status: a level with errors still gets its timeline and
    // status 0.
    const std::string text = format_timeline(report, level.places_if_any(), level.sources.empty() ? nullptr : &level.sources);
    std::fputs(text.c_str(), stdout);
    return 0;
}

int map(const std::vector<std::string>& names, const std::string& out, const map_options& o) {
    named_level level;
    if (!load(names, level)) return 1;
    // A folder's own pictures first; the sources have none.
    const std::string installed = tool_game_folder();
    // Empty sources mean that load took names[0] as a folder. For sources both arguments of the
    // load below name the game's folder, and an empty name becomes the current folder.
    const std::string dir = level.sources.empty() ? names[0] : installed;
    game_pictures pictures;
    std::string error;
    if (!pictures.load(dir.empty() ? "." : dir, installed, error)) return complain(error);
    const gd_picture p = draw_level_map(level.files, pictures, o);
    if (!p)
        return complain("the map is too large for one picture: show part of the level with --from and --to, or a "
                        "smaller --scale");
    if (!write_png_file(p.get(), out, error)) return write_failed(error);
    return 0;
}

int kinds(const std::string& dir, const std::string& out) {
    game_pictures pictures;
    std::string error;
    // Pictures that cannot be loaded are a fault of the input, status 1; a picture that cannot be
    // written gives 2, as in map.
    if (!pictures.load(dir, tool_game_folder(), error)) return complain(error);
    if (!draw_kind_pictures(pictures, out, error)) return write_failed(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before any command can start an output file; watch in particular is meant to be ended
    // by Ctrl+C, which may fall in the middle of a write.
    sf::remove_temporaries_on_signals();
    sf::command_line cli("scrollfire-level",
                         "Compiles level sources into the game's three level files (data.dat, back_set.dat,\n"
                         "back.dat), writes those files back as a source, checks them, times them and draws them.");
    CLI::App& app = cli.app();
    // Exactly one command must be given. The shared variables below and the last else of the
    // dispatch rely on it.
    app.require_subcommand(1);
    // The options of several commands write to the same variables, which cannot clash as only one
    // command is parsed. The parser holds references to them, so they must outlive cli.parse.
    std::vector<std::string> sources;
    std::vector<std::string> level;  // a folder or sources
    std::string dir;
    std::string out;
    const std::string level_help = "The level: its folder (data.dat, back.dat, back_set.dat) or its sources";

    CLI::App* build_command = app.add_subcommand(
        "build", "Compile the sources SRC... into the level files in DIR; status 1 on an error, nothing written then");
    build_command->add_option("SRC", sources, "Level sources, read in this order")->required();
    sf::add_path(*build_command, "-o", out, "The folder the level files are written to", "DIR")->required();

    CLI::App* watch_command =
        app.add_subcommand("watch", "Build the sources SRC... into DIR, and again every time one is saved");
    watch_command->add_option("SRC", sources, "Level sources, read in this order")->required();
    sf::add_path(*watch_command, "-o", out, "The folder the level files are written to", "DIR")->required();

    CLI::App* dump_command = app.add_subcommand("dump", "Write the level files in DIR back as a source");
    sf::add_path(*dump_command, "DIR", dir, "The folder of the level files", "DIR")->required();
    sf::add_path(*dump_command, "-o", out, "Write the source to FILE instead of the standard output");

    CLI::App* check_command = app.add_subcommand("check", "Check a level; status 1 on an error");
    check_command->add_option("LEVEL", level, level_help)->required();

    CLI::App* timeline_command = app.add_subcommand("timeline", "Show when each line of a level is read, as the autopilot plays it");
    timeline_command->add_option("LEVEL", level, level_help)->required();

    CLI::App* map_command =
        app.add_subcommand("map", "Draw a level as the autopilot flies it (a folder's own pictures, else the game's)");
    map_command->add_option("LEVEL", level, level_help)->required();
    sf::add_path(*map_command, "-o", out, "The PNG to write", "PNG")->required();
    map_options map_view;
    std::string from, to;
    auto moment = [](const std::string& name, std::string& text, int64_t& frame) {
        // The name is copied because the string made from "--from" or "--to" is gone once moment
        // returns, while this callback runs later, in cli.parse. The text and the frame are
        // references to main's own variables.
        return [name, &text, &frame](const std::string& value) {
            if (!parse_play_time(value, frame))
                throw CLI::ValidationError(name + " takes M:SS or a number of seconds, not " + quoted_word(value));
            // The word as typed is kept beside the frame, so that the message about --to before
            // --from can quote what the user wrote.
            text = value;
        };
    };
    sf::add_checked_option(*map_command, "--from", moment("--from", from, map_view.from),
                           "The first moment shown, as M:SS or seconds", "T");
    sf::add_checked_option(*map_command, "--to", moment("--to", to, map_view.to),
                           "The last moment shown, as M:SS or seconds", "T");
    sf::add_checked_option(
        *map_command, "--scale",
        [&map_view](const std::string& value) {
            if (!parse_number_between(value, 0.25, 4, map_view.scale))
                throw CLI::ValidationError("--scale takes a number from 0.25 to 4, not " + quoted_word(value));
        },
        "The size of the level's picture, 0.25 to 4 (the margins keep theirs)", "S");
    map_command->add_flag("--strip", map_view.strip,
                          "The level as one tall strip, instead of columns side by side that fit 16384 pixels");

    CLI::App* kinds_command = app.add_subcommand("kinds", "Draw each enemy kind alone, with the pictures in DIR");
    sf::add_path(*kinds_command, "DIR", dir, "The game folder with the pictures (the game's own for those it lacks)", "DIR")->required();
    sf::add_path(*kinds_command, "-o", out, "The folder the pictures are written to", "FOLDER")->required();

    const sf::cli_outcome outcome = cli.parse(argc, argv);
    // A status of 0 or more means that the run ends here; a negative one lets the command go on.
    if (outcome.status >= 0) return sf::report(outcome);
    // An empty word is easily passed by a script, as "$SRC" with the variable unset. It is refused
    // here, before it can be taken for a path.
    for (const std::string& s : sources)
        if (s.empty()) return sf::report(cli.usage_error("SRC needs a name, not an empty word"));
    for (const std::string& s : level)
        if (s.empty()) return sf::report(cli.usage_error("LEVEL needs a name, not an empty word"));
    // A folder is a whole level: it goes alone.
    if (level.size() > 1)
        for (const std::string& s : level)
            if (sf::kind_at(s) == sf::path_kind::folder)
                return sf::report(cli.usage_error("the folder " + sf::quoted_path(s) +
                                                  " is a level by itself; LEVEL is one folder or the sources of one"));
    // A negative to means that no end was given, and the test is skipped. The times are compared
    // as frames: --from 1:30 --to 0:45 is refused, while equal times pass.
    if (map_view.to >= 0 && map_view.to < map_view.from)
        return sf::report(cli.usage_error("--to " + quoted_word(to) + " comes before --from " + quoted_word(from)));
    int status = 0;
    // One command is sure to have been parsed, so the last else can only be timeline.
    if (build_command->parsed()) status = build(sources, out);
    else if (watch_command->parsed()) status = watch(sources, out);
    else if (dump_command->parsed()) status = dump(dir, out);
    else if (check_command->parsed()) status = check(level);
    else if (map_command->parsed()) status = map(level, out, map_view);
    else if (kinds_command->parsed()) status = kinds(dir, out);
    else status = timeline(level);
    // Output is buffered, so a full disk may show only when the stream is closed. The status is
    // then 2, whatever the command itself returned.
    std::string error;
    return sf::close_standard_output(error) ? status : write_failed(error);
}
