// fuzz_resources: the game's pictures, samples and tunes as the platform
// loads them (the library's loaders behind the platform's own header check).
// Byte 0 picks the kind (0 a BMP picture, 1 a WAV sample, 2 a MIDI tune), the
// rest is the file. A picture that loads is drawn, as the game would draw it.
// The library is not built for coverage, so this is a plain random search
// around the seeds (every picture, sample and tune of the fixture and of the
// default content): a crash, or a report from the sanitizers' checks of the
// library's calls into the C library, is a finding.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless_platform.h"

namespace {

std::string dir;
sf::headless_platform* plat = nullptr;  // never destroyed: Allegro's exit handler runs first

void remove_dir() { std::filesystem::remove_all(dir); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir_template[] = "/tmp/fuzz_resources.XXXXXX";
    if (mkdtemp(dir_template) == nullptr) std::exit(1);
    dir = dir_template;
    std::atexit(remove_dir);
    plat = new sf::headless_platform(dir);
    plat->init();
    plat->create_buffer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    static const char* const names[] = {"picture.bmp", "sound.wav", "tune.mid"};
    const int kind = bytes[0] % 3;
    const char* name = names[kind];
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(bytes + 1, 1, size - 1, f);
    std::fclose(f);
    if (kind == 0) {
        if (sf::image* i = plat->load_image(name, sf::palette_slot::scratch)) {
            plat->draw_sprite(i, 10, 10, 32, 32);
            plat->draw_sprite(i, -20, 190, 64, 32);
            plat->blit_tile(i, 304, 0);
            plat->destroy_image(i);
        }
    } else if (kind == 1) {
        plat->destroy_sample(plat->load_sample(name));
    } else {
        plat->destroy_tune(plat->load_tune(name));
    }
    return 0;
}
