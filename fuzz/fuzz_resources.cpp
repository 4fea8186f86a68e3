// fuzz_resources: the game's pictures, samples and tunes as start-up reads
// them (the game's own decoders behind the checks of the bytes). Byte 0
// picks the kind (0 a BMP picture, 1 a WAV sample, 2 a MIDI tune), the rest
// is the file. A picture that decodes is drawn, as the game draws it, onto
// the frame at its edges. A crash, or a report from the sanitizers, is a
// finding.
#include <cstdint>
#include <cstdlib>

#include "formats/bmp_file.h"
#include "formats/player_tune.h"
#include "formats/wav_file.h"
#include "game/pixel_copy.h"
#include "game/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const int kind = bytes[0] % 3;
    const uint8_t* file = bytes + 1;
    const size_t length = size - 1;
    if (kind == 0) {
        const std::optional<sf::decoded_picture> p = sf::decode_bmp(file, length);
        if (!p) return 0;
        if (p->pixels.size() != static_cast<size_t>(p->w) * static_cast<size_t>(p->h)) std::abort();
        sf::picture image(p->w, p->h);
        std::copy(p->pixels.begin(), p->pixels.end(), image.pixels());
        static sf::picture frame(sf::screen_w, sf::screen_h);
        sf::copy_masked(image.source(), frame.view(), 10, 10, 32, 32);
        sf::copy_masked(image.source(), frame.view(), -20, 190, 64, 32);
        sf::copy_block(image.source(), frame.view(), 304, 0, 16, 16);
    } else if (kind == 1) {
        const std::optional<sf::decoded_sample> s = sf::decode_wav(file, length);
        if (s && (s->bits == 8 ? s->data_8.size() : s->data_16.size()) != s->frames * static_cast<size_t>(s->channels))
            std::abort();
    } else {
        (void)sf::rebuild_tune(file, length);
    }
    return 0;
}
