// scrollfire-level: compiles level sources into the game's three level
// files, writes those files back as a source, checks them, and draws the
// level's map and each enemy kind's path.
//
//   scrollfire-level build SRC... -o DIR
//   scrollfire-level dump DIR [-o FILE]
//   scrollfire-level check DIR
//   scrollfire-level timeline DIR
//   scrollfire-level map DIR -o PNG [--from T] [--to T] [--scale S]
//   scrollfire-level kinds DIR -o FOLDER
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "level_check.h"
#include "level_dump.h"
#include "level_files.h"
#include "level_map.h"
#include "level_run.h"
#include "level_source.h"
#include "level_time.h"
#include "cli/command_line.h"
#include "files/output_file.h"
#include "files/regular_file.h"
#include "formats/user_text.h"

namespace {

using namespace sf;
using namespace sf::level;

// An output that cannot be written ends the tool with status 2 (1 is a
// level that cannot be read or built).
constexpr int cannot_write = 2;

int write_failed(const std::string& message) {
    std::fprintf(stderr, "scrollfire-level: %s\n", message.c_str());
    return cannot_write;
}

bool load(const std::string& dir, level_files& files) {
    std::string error;
    if (read_level_files(dir, files, error)) return true;
    std::fprintf(stderr, "scrollfire-level: %s\n", error.c_str());
    return false;
}

void print(const std::vector<finding>& findings, std::FILE* to, const source_places* places = nullptr) {
    for (const finding& f : findings) std::fprintf(to, "%s\n", format_finding(f, places).c_str());
}

int build(const std::vector<std::string>& files, const std::string& out_dir) {
    std::vector<source_file> sources;
    for (const std::string& file : files) {
        source_file s{file, ""};
        read_failure why = read_failure::none;
        if (!read_regular(file, max_text_bytes, s.text, &why)) {
            std::fprintf(stderr, "scrollfire-level: %s\n", read_failure_message(file, why, max_text_bytes).c_str());
            return 1;
        }
        sources.push_back(std::move(s));
    }
    const parse_result r = parse_level(sources);
    for (const std::string& w : r.warnings) std::fprintf(stderr, "%s: warning\n", w.c_str());
    for (const std::string& e : r.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!r.ok()) return 1;
    std::string error;
    if (!write_level_files(out_dir, r.files, error)) return write_failed(error);
    // What the check finds is shown, but only a source error stops the build.
    print(check_level(r.files), stderr, &r.places);
    return 0;
}

int dump(const std::string& dir, const std::string& out_file) {
    level_files files;
    if (!load(dir, files)) return 1;
    const std::string text = dump_level(files);
    if (out_file.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    std::string error;
    return write_whole_file(out_file, text.data(), text.size(), error) ? 0 : write_failed(error);
}

int check(const std::string& dir) {
    level_files files;
    if (!load(dir, files)) return 1;
    const std::vector<finding> findings = check_level(files);
    print(findings, stdout);
    return has_errors(findings) ? 1 : 0;
}

int timeline(const std::string& dir) {
    level_files files;
    if (!load(dir, files)) return 1;
    std::fputs(level_timeline(files).c_str(), stdout);
    return 0;
}

int complain(const std::string& message) {
    std::fprintf(stderr, "scrollfire-level: %s\n", message.c_str());
    return 1;
}

int map(const std::string& dir, const std::string& out, const map_options& o) {
    level_files files;
    if (!load(dir, files)) return 1;
    game_pictures pictures;
    std::string error;
    if (!pictures.load(dir, error)) return complain(error);
    const gd_picture p = draw_level_map(files, pictures, o);
    if (!p)
        return complain("the map is too large for one picture: show part of the level with --from and --to, or a "
                        "smaller --scale");
    if (!write_png_file(p.get(), out, error)) return write_failed(error);
    return 0;
}

int kinds(const std::string& dir, const std::string& out) {
    game_pictures pictures;
    std::string error;
    if (!pictures.load(dir, error)) return complain(error);
    if (!draw_kind_pictures(pictures, out, error)) return write_failed(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    sf::remove_temporaries_on_signals();
    sf::command_line cli("scrollfire-level",
                         "Compiles level sources into the game's three level files (data.dat, back_set.dat,\n"
                         "back.dat), writes those files back as a source, and checks them.");
    CLI::App& app = cli.app();
    app.require_subcommand(1);
    std::vector<std::string> sources;
    std::string dir;
    std::string out;

    CLI::App* build_command = app.add_subcommand("build", "Compile the sources SRC... into the level files in DIR");
    build_command->add_option("SRC", sources, "Level sources, read in this order")->required();
    sf::add_path(*build_command, "-o", out, "The folder the level files are written to", "DIR")->required();

    CLI::App* dump_command = app.add_subcommand("dump", "Write the level files in DIR back as a source");
    sf::add_path(*dump_command, "DIR", dir, "The folder of the level files", "DIR")->required();
    sf::add_path(*dump_command, "-o", out, "Write the source to FILE instead of the standard output");

    CLI::App* check_command = app.add_subcommand("check", "Check the level files in DIR; status 1 on an error");
    sf::add_path(*check_command, "DIR", dir, "The folder of the level files", "DIR")->required();

    CLI::App* timeline_command = app.add_subcommand("timeline", "Show when each enemy of the level in DIR comes");
    sf::add_path(*timeline_command, "DIR", dir, "The folder of the level files", "DIR")->required();

    CLI::App* map_command = app.add_subcommand("map", "Draw the level in DIR (with its pictures) as one tall picture");
    sf::add_path(*map_command, "DIR", dir, "The game folder: the level files and the pictures", "DIR")->required();
    sf::add_path(*map_command, "-o", out, "The PNG to write", "PNG")->required();
    map_options map_view;
    std::string from, to;
    auto moment = [](const std::string& name, std::string& text, int64_t& frame) {
        return [name, &text, &frame](const std::string& value) {
            if (!parse_play_time(value, frame))
                throw CLI::ValidationError(name + " takes M:SS or a number of seconds, not " + quoted_word(value));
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

    CLI::App* kinds_command = app.add_subcommand("kinds", "Draw each enemy kind alone, with the pictures in DIR");
    sf::add_path(*kinds_command, "DIR", dir, "The game folder with the pictures", "DIR")->required();
    sf::add_path(*kinds_command, "-o", out, "The folder the pictures are written to", "FOLDER")->required();

    const sf::cli_outcome outcome = cli.parse(argc, argv);
    if (outcome.status >= 0) return sf::report(outcome);
    for (const std::string& s : sources)
        if (s.empty()) return sf::report(cli.usage_error("SRC needs a name, not an empty word"));
    if (map_view.to >= 0 && map_view.to < map_view.from)
        return sf::report(cli.usage_error("--to " + quoted_word(to) + " comes before --from " + quoted_word(from)));
    int status = 0;
    if (build_command->parsed()) status = build(sources, out);
    else if (dump_command->parsed()) status = dump(dir, out);
    else if (check_command->parsed()) status = check(dir);
    else if (map_command->parsed()) status = map(dir, out, map_view);
    else if (kinds_command->parsed()) status = kinds(dir, out);
    else status = timeline(dir);
    std::string error;
    return sf::close_standard_output(error) ? status : write_failed(error);
}
