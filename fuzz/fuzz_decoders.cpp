// fuzz_decoders: the game's own picture and sample decoders (src/files)
// against the library's loaders behind the platform's checks, on the same
// bytes. Byte 0 picks the kind (even a BMP picture, odd a WAV sample), the
// rest is the file. Any difference between the two (a file one takes and
// the other refuses, a size, a pixel, a palette entry, which entries are
// set, a sample's format or any of its values) is printed and aborts. The
// library is not built for coverage, the decoders are: the search follows
// the decoders' branches, and the seeds (every picture and sample of the
// fixture and of the default content, and the earlier findings of
// fuzz_resources) bring the library's.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "formats/bmp_file.h"
#include "formats/wav_file.h"
#include "library/library_decoders.h"

namespace {

std::string dir;

void remove_dir() { std::filesystem::remove_all(dir); }

[[noreturn]] void differ(const char* kind, const std::string& difference) {
    std::fprintf(stderr, "the %s decoder and the library differ: %s\n", kind, difference.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir_template[] = "/tmp/fuzz_decoders.XXXXXX";
    if (mkdtemp(dir_template) == nullptr) std::exit(1);
    dir = dir_template;
    std::atexit(remove_dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> file(bytes + 1, size - 1);
    if (bytes[0] % 2 == 0) {
        const std::string d = sf::testing::picture_difference(sf::decode_bmp(file.data(), file.size()),
                                                              sf::testing::library_decode_bmp(dir, file));
        if (!d.empty()) differ("BMP", d);
    } else {
        const std::string d = sf::testing::sample_difference(sf::decode_wav(file.data(), file.size()),
                                                             sf::testing::library_decode_wav(dir, file));
        if (!d.empty()) differ("WAV", d);
    }
    return 0;
}
