// fuzz_tunes: a tune loaded as the game loads it, then played by Allegro's
// own MIDI player, the library's code and not a copy of it.
//
// The player is a timer callback, and the displayless system driver has no
// timer. So the system driver is given a timer driver of this file's own:
// play_midi() installs its callback here, which this file then calls
// directly, each call standing for the time the player asked to wait
// before it; five minutes of play, loops included, are walked this way per
// input. A MIDI driver of this file's own takes the notes the way the
// software synthesizer does (through the library's voice allocation) and
// checks what it is given. The library reads the tune's tracks from blocks
// that end where a page no one may read begins, so a read past the end of a
// track is a crash, and a player that never finishes its walk a timeout.
// Not covered: the raw-MIDI output path (a MIDI device instead of the
// synthesizer) and the synthesizer's own mixing of the samples.
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "library/library_loaders.h"

namespace {

std::string dir;
void remove_dir() { std::filesystem::remove_all(dir); }

// The timer: the one callback installed, and how long it waits.
void (*installed)() = nullptr;
long installed_speed = 0;

int timer_init() { return 0; }
void timer_exit() {}
int timer_install(void (*proc)(), long speed) {
    installed = proc;
    installed_speed = speed;
    return 0;
}
void timer_remove(void (*proc)()) {
    if (installed == proc) installed = nullptr;
}
TIMER_DRIVER called_timer = {AL_ID('F', 'U', 'Z', 'T'), "", "", "called by the fuzzer", timer_init, timer_exit,
                             timer_install, timer_remove, nullptr, nullptr, nullptr, nullptr, nullptr};
_DRIVER_INFO timer_list[] = {{AL_ID('F', 'U', 'Z', 'T'), &called_timer, TRUE}, {0, nullptr, 0}};
_DRIVER_INFO* timer_drivers() { return timer_list; }

// Single-threaded: the mutexes need do nothing.
int mutex_token = 0;
void* create_mutex() { return &mutex_token; }
void mutex_nothing(void*) {}

constexpr int voices = 32;
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_tunes: the player gave the synthesizer %s\n", what);
        std::abort();
    }
}
int synth_detect(int) { return TRUE; }
int synth_init(int, int) { return 0; }
void synth_exit(int) {}
int synth_set_mixer(int) { return 0; }
int synth_get_mixer() { return 255; }
int synth_load_patches(const char*, const char*) { return 0; }
void synth_adjust(const char*, const char*) {}
void synth_key_on(int inst, int note, int bend, int vol, int pan) {
    check(inst >= 0 && inst < 256, "an instrument out of range");
    check(note >= -2 && note < 130 && bend >= 0 && bend < 0x1000, "a note out of range");
    check(vol >= 0 && vol <= 255 && pan >= 0 && pan < 128, "a volume or pan out of range");
    const int voice = _midi_allocate_voice(-1, -1);
    check(voice < voices, "a voice out of range");
}
void synth_voice(int voice) { check(voice >= 0 && voice < voices, "a voice out of range"); }
void synth_voice_value(int voice, int) { synth_voice(voice); }
void synth_pitch(int voice, int, int) { synth_voice(voice); }
MIDI_DRIVER checked_synth = {AL_ID('F', 'U', 'Z', 'M'), "", "", "checking synthesizer", voices, 0, voices, voices, -1, -1,
                             synth_detect, synth_init, synth_exit, synth_set_mixer, synth_get_mixer, nullptr,
                             synth_load_patches, synth_adjust, synth_key_on, synth_voice, synth_voice_value,
                             synth_pitch, synth_voice_value, synth_voice_value};
_DRIVER_INFO midi_list[] = {{AL_ID('F', 'U', 'Z', 'M'), &checked_synth, TRUE}, {0, nullptr, 0}};
_DRIVER_INFO* midi_drivers() { return midi_list; }

// A copy of bytes that ends where an unreadable page begins.
struct fenced {
    unsigned char* data = nullptr;
    void* map = nullptr;
    size_t map_size = 0;
};
fenced fence(const unsigned char* bytes, size_t size) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t readable = (size + page - 1) / page * page;
    fenced f;
    f.map_size = readable + page;
    f.map = mmap(nullptr, f.map_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (f.map == MAP_FAILED) std::abort();
    auto* base = static_cast<unsigned char*>(f.map);
    mprotect(base + readable, page, PROT_NONE);
    f.data = base + readable - size;
    std::copy(bytes, bytes + size, f.data);
    return f;
}

constexpr long play_time = 5 * 60 * TIMERS_PER_SECOND;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir_template[] = "/tmp/fuzz_tunes.XXXXXX";
    if (mkdtemp(dir_template) == nullptr) std::exit(1);
    dir = dir_template;
    std::atexit(remove_dir);
    sf::start_library_without_display();  // the library on its system driver without a display
    system_driver->create_mutex = create_mutex;
    system_driver->destroy_mutex = mutex_nothing;
    system_driver->lock_mutex = mutex_nothing;
    system_driver->unlock_mutex = mutex_nothing;
    system_driver->timer_drivers = timer_drivers;
    system_driver->midi_drivers = midi_drivers;
    if (install_timer() != 0 || install_sound(DIGI_NONE, AL_ID('F', 'U', 'Z', 'M'), nullptr) != 0) {
        std::fprintf(stderr, "fuzz_tunes: cannot start the player: %s\n", allegro_error);
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string path = dir + "/tune.mid";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(bytes, 1, size, f);
    std::fclose(f);
    MIDI* loaded = sf::load_checked_midi(path.c_str());
    if (loaded == nullptr) return 0;

    MIDI fenced_tune{};
    fenced_tune.divisions = loaded->divisions;
    std::vector<fenced> tracks;
    for (int t = 0; t < MIDI_TRACKS; ++t) {
        if (loaded->track[t].data == nullptr) continue;
        tracks.push_back(fence(loaded->track[t].data, static_cast<size_t>(loaded->track[t].len)));
        fenced_tune.track[t].data = tracks.back().data;
        fenced_tune.track[t].len = loaded->track[t].len;
    }
    if (play_midi(&fenced_tune, TRUE) != 0) std::abort();
    for (long played = 0; played < play_time && installed != nullptr;) {
        const long wait = installed_speed;
        check(wait > 0, "no time to wait");
        played += wait;
        installed();
    }
    stop_midi();
    for (const fenced& t : tracks) munmap(t.map, t.map_size);
    destroy_midi(loaded);
    return 0;
}
