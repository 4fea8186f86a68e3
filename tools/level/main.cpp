// scrollfire-level: compiles level sources into the game's three level
// files, writes those files back as a source, and checks them.
//
//   scrollfire-level build SRC... -o DIR
//   scrollfire-level dump DIR [-o FILE]
//   scrollfire-level check DIR
//   scrollfire-level timeline DIR
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level_check.h"
#include "level_dump.h"
#include "level_files.h"
#include "level_source.h"

namespace {

using namespace sf::level;

int usage() {
    std::fprintf(stderr,
                 "usage: scrollfire-level build SRC... -o DIR\n"
                 "       scrollfire-level dump DIR [-o FILE]\n"
                 "       scrollfire-level check DIR\n"
                 "       scrollfire-level timeline DIR\n");
    return 2;
}

bool read_text(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool load(const std::string& dir, level_files& files) {
    std::string error;
    if (read_level_files(dir, files, error)) return true;
    std::fprintf(stderr, "scrollfire-level: %s\n", error.c_str());
    return false;
}

void print(const std::vector<finding>& findings, std::FILE* to) {
    for (const finding& f : findings) std::fprintf(to, "%s\n", format_finding(f).c_str());
}

int build(const std::vector<std::string>& args) {
    std::vector<source_file> sources;
    std::string out_dir;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size()) {
            out_dir = args[++i];
            continue;
        }
        source_file s{args[i], ""};
        if (!read_text(args[i], s.text)) {
            std::fprintf(stderr, "scrollfire-level: cannot read %s\n", args[i].c_str());
            return 1;
        }
        sources.push_back(std::move(s));
    }
    if (out_dir.empty() || sources.empty()) return usage();
    const parse_result r = parse_level(sources);
    for (const std::string& w : r.warnings) std::fprintf(stderr, "%s: warning\n", w.c_str());
    for (const std::string& e : r.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!r.ok()) return 1;
    std::string error;
    if (!write_level_files(out_dir, r.files, error)) {
        std::fprintf(stderr, "scrollfire-level: %s\n", error.c_str());
        return 1;
    }
    // What the check finds is shown, but only a source error stops the build.
    print(check_level(r.files), stderr);
    return 0;
}

int dump(const std::vector<std::string>& args) {
    if (args.size() != 1 && !(args.size() == 3 && args[1] == "-o")) return usage();
    level_files files;
    if (!load(args[0], files)) return 1;
    const std::string text = dump_level(files);
    if (args.size() == 1) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    std::ofstream out(args[2], std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::fprintf(stderr, "scrollfire-level: cannot write %s\n", args[2].c_str());
        return 1;
    }
    return 0;
}

int check(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage();
    level_files files;
    if (!load(args[0], files)) return 1;
    const std::vector<finding> findings = check_level(files);
    print(findings, stdout);
    return has_errors(findings) ? 1 : 0;
}

int timeline(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage();
    level_files files;
    if (!load(args[0], files)) return 1;
    std::fputs(level_timeline(files).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "build") return build(args);
    if (command == "dump") return dump(args);
    if (command == "check") return check(args);
    if (command == "timeline") return timeline(args);
    return usage();
}
