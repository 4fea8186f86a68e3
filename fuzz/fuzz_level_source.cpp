// fuzz_level_source: the level compiler's text parser on any text, split at
// NUL bytes into up to three sources. Whatever the parser accepts must hold
// the pattern table's size, and the dump of what it made must compile to the
// same bytes again.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "level_dump.h"
#include "level_source.h"

namespace {

void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_level_source: %s\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace sf::level;
    std::vector<source_file> sources;
    std::string text(reinterpret_cast<const char*>(bytes), size);
    size_t start = 0;
    for (int n = 0; n < 3; ++n) {
        size_t end = n == 2 ? std::string::npos : text.find('\0', start);
        sources.push_back({"src" + std::to_string(n) + ".lvl", text.substr(start, end == std::string::npos ? end : end - start)});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    parse_result r = parse_level(sources);
    for (const std::string& e : r.errors)
        if (e.rfind("src", 0) != 0) fail("an error that names no source", e);
    if (!r.ok()) return 0;

    // The dump's time comments come from playing the level; a second of
    // play keeps each input fast.
    const study_limits one_second{70, 35};
    std::string dumped = dump_level(r.files, one_second);
    parse_result again = parse_level({{"dump.lvl", dumped}});
    if (!again.ok()) fail("the dump of an accepted level does not compile", again.errors.front() + "\n" + dumped);
    if (again.files.script != r.files.script || again.files.rows != r.files.rows ||
        again.files.patterns != r.files.patterns)
        fail("the dump compiles to other bytes", dumped);
    return 0;
}
