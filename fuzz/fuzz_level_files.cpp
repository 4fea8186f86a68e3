// fuzz_level_files: the level tool's reading of the three files the game
// reads, on any bytes (split as fuzz_game splits them): decoding, the check,
// the timeline and the dump, whose source must compile to the same bytes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_input.h"
#include "level_check.h"
#include "level/level_decoder.h"
#include "level_dump.h"
#include "level_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace sf::level;
    sf::fuzzing::game_input in = sf::fuzzing::split_game_input(bytes, size);
    level_files files{in.data, in.back, in.back_set};
    (void)sf::decode_script(files.script);
    (void)sf::decode_rows(files.rows);
    // The game is followed for a few seconds only: the fuzzer wants many inputs.
    const study_limits few_seconds{700, 350};
    const level_report report = study_level(files, few_seconds);
    for (const finding& f : report.findings) (void)format_finding(f);

    std::string dumped = dump_level(files, few_seconds);
    parse_result again = parse_level({{"dump.lvl", dumped}});
    if (!again.ok()) {
        std::fprintf(stderr, "fuzz_level_files: the dump does not compile: %s\n%s\n", again.errors.front().c_str(),
                     dumped.c_str());
        std::abort();
    }
    if (again.files.script != files.script || again.files.rows != files.rows || again.files.patterns != files.patterns) {
        std::fprintf(stderr, "fuzz_level_files: the dump compiles to other bytes\n%s\n", dumped.c_str());
        std::abort();
    }
    return 0;
}
