// A small program on the library's Windows drivers, for the Windows build's
// first checks under Wine:
//
//   window_check [--hold SECONDS] [--tune FILE.mid]
//
// opens a 640x400 window in 8-bit colour, draws four bands (red, green,
// blue, white from the top) and reads them back from the screen; installs
// the sound with the library's own MIDI synth, which finds its patch index
// (default.cfg) beside the program, and with --tune plays FILE.mid for a
// second and checks that the song moved on; installs the joystick; then
// keeps the window up for --hold seconds, for a screenshot. Prints the
// drivers it got, one "name: value" a line. Exit status 0 when all went as
// asked, 1 when something did not, 2 on a usage error.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int window_w = 640;
constexpr int window_h = 400;
constexpr int band_h = window_h / 4;
// The band colours, palette entries 1 to 4 in 6-bit channels.
constexpr RGB band_colours[4] = {{63, 0, 0, 0}, {0, 63, 0, 0}, {0, 0, 63, 0}, {63, 63, 63, 0}};

struct options {
    int hold_seconds = 0;
    const char* tune = nullptr;
};

bool read_options(int argc, char** argv, options& o) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc) {
            o.hold_seconds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--tune") == 0 && i + 1 < argc) {
            o.tune = argv[++i];
        } else {
            return false;
        }
    }
    return o.hold_seconds >= 0;
}

const char* driver_name(const char* name) { return name != nullptr ? name : "none"; }

// The four bands, each read back at its middle row.
bool draw_and_read_back() {
    PALETTE pal;
    for (int i = 0; i < PAL_SIZE; ++i) pal[i] = RGB{0, 0, 0, 0};
    for (int b = 0; b < 4; ++b) pal[b + 1] = band_colours[b];
    set_palette(pal);
    acquire_screen();
    for (int b = 0; b < 4; ++b) rectfill(screen, 0, b * band_h, SCREEN_W - 1, (b + 1) * band_h - 1, b + 1);
    release_screen();
    for (int b = 0; b < 4; ++b) {
        for (int x : {0, SCREEN_W / 2, SCREEN_W - 1}) {
            if (getpixel(screen, x, b * band_h + band_h / 2) != b + 1) return false;
        }
    }
    return true;
}

// The synth plays in the library's mixer: the song's position moves on
// only while it really plays.
bool tune_plays(const char* file) {
    MIDI* tune = load_midi(file);
    if (tune == nullptr) {
        std::printf("tune: %s cannot be loaded\n", file);
        return false;
    }
    if (play_midi(tune, FALSE) != 0) {
        std::printf("tune: %s cannot be played\n", file);
        destroy_midi(tune);
        return false;
    }
    rest(1000);
    const long position = midi_pos;
    stop_midi();
    destroy_midi(tune);
    std::printf("tune position after 1 s: %ld\n", position);
    return position > 0;
}

}  // namespace

int main(int argc, char** argv) {
    options o;
    if (!read_options(argc, argv, o)) {
        std::fprintf(stderr, "usage: window_check [--hold SECONDS] [--tune FILE.mid]\n");
        return 2;
    }
    if (allegro_init() != 0) {
        std::printf("system: none (%s)\n", allegro_error);
        return 1;
    }
    std::printf("system: %s\n", driver_name(system_driver->name));
    install_keyboard();
    install_timer();
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, window_w, window_h, 0, 0) != 0) {
        std::printf("graphics: none (%s)\n", allegro_error);
        return 1;
    }
    std::printf("graphics: %s, %dx%d, %d bits\n", driver_name(gfx_driver->name), SCREEN_W, SCREEN_H,
                bitmap_color_depth(screen));
    set_window_title("window_check");
    const bool drawn = draw_and_read_back();
    std::printf("drawn: %s\n", drawn ? "yes" : "no");

    bool sound = install_sound(DIGI_AUTODETECT, MIDI_DIGMID, nullptr) == 0;
    if (sound) {
        std::printf("digital sound: %s\nmidi: %s\n", driver_name(digi_driver->name), driver_name(midi_driver->name));
    } else {
        std::printf("sound: none (%s)\n", allegro_error);
    }
    const bool played = o.tune == nullptr || (sound && tune_plays(o.tune));

    if (install_joystick(JOY_TYPE_AUTODETECT) == 0) {
        std::printf("joystick: %s, %d found\n", driver_name(joystick_driver->name), num_joysticks);
    } else {
        std::printf("joystick: none (%s)\n", allegro_error);
    }
    std::fflush(stdout);
    rest(static_cast<unsigned>(o.hold_seconds) * 1000);
    return drawn && played ? 0 : 1;
}
