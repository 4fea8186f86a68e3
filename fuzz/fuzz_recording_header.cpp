// fuzz_recording_header: the reader of a recording's header on any text, over
// a folder of game files of its own (some present, one a folder, the rest
// missing). Whatever the header says, each game file is looked for at most
// once and no other file at all; a header that names a file again is refused
// by the line that does, and then none is named as changed; otherwise the
// changed files are game files, each once, in the header's order, and the
// warning about them is one line.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "recording/recording_header.h"

namespace {

std::string folder;

void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_recording_header: %s\n%s\n", what, detail.c_str());
    std::abort();
}

void remove_folder() {
    for (const std::string& name : sf::game_file_names()) {
        const std::string path = folder + "/" + name;
        ::unlink(path.c_str());
        ::rmdir(path.c_str());
    }
    ::rmdir(folder.c_str());
}

bool is_game_file(std::string_view name) {
    const std::vector<std::string>& names = sf::game_file_names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char name[] = "/tmp/fuzz_recording_header.XXXXXX";
    if (::mkdtemp(name) == nullptr) fail("no folder for the game files", "");
    folder = name;
    // The names first: the list is then destroyed only after remove_folder ran.
    sf::game_file_names();
    std::atexit(remove_folder);
    // data.dat is empty (crc32 00000000), back.dat holds a few bytes, tile00.bmp is a folder.
    std::ofstream(folder + "/data.dat").flush();
    std::ofstream(folder + "/back.dat") << "level";
    ::mkdir((folder + "/tile00.bmp").c_str(), 0700);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::map<std::string, int> asked;
    const sf::game_file_path inner = sf::files_in(folder);
    const sf::game_file_path where = [&asked, &inner](const std::string& name) {
        ++asked[name];
        return inner(name);
    };
    std::string error;
    const std::vector<std::string> changed = sf::changed_game_files(text, where, error);

    for (const auto& [name, times] : asked) {
        if (!is_game_file(name)) fail("a file that is not the game's was looked for", name);
        if (times != 1) fail("a game file was looked for more than once", name);
    }
    if (!error.empty()) {
        if (!changed.empty()) fail("a refused header still named changed files", error);
        if (!asked.empty()) fail("a refused header still had files read", error);
        const std::string_view e = error;
        const size_t colon = e.find(": file ");
        if (!e.starts_with("input:") || colon == std::string_view::npos || !e.ends_with(" named again"))
            fail("a refusal not worded as the others", error);
        const std::string_view line = e.substr(6, colon - 6);
        if (line.empty() || line.find_first_not_of("0123456789") != std::string_view::npos)
            fail("a refusal without its line", error);
        const std::string_view name = e.substr(colon + 7, e.size() - colon - 7 - 12);
        if (!is_game_file(name)) fail("a refusal naming no game file", error);
        return 0;
    }
    std::vector<std::string> seen;
    for (const std::string& name : changed) {
        if (!is_game_file(name)) fail("a changed file that is not the game's", name);
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) fail("a changed file named twice", name);
        if (asked.count(name) == 0) fail("a changed file that was never looked at", name);
        seen.push_back(name);
    }
    const std::string warning = sf::changed_files_warning(changed);
    if (warning.find('\n') != std::string::npos || warning.size() > 300) fail("a warning of more than one line", warning);
    if (changed.empty() != warning.empty()) fail("a warning without changed files, or none with them", warning);
    return 0;
}
