/*
 * Walks a folder in name order and turns each file, by its extension, into an entry of the pack:
 * pictures into pixels and palette, samples into signed frames, tunes into audio rendered
 * beforehand, level files into their bytes. A file that does not load is named in left_out and the
 * walk goes on. An unreadable folder or rendering ends it with error set, and entries added by
 * then stay in the pack.
 */
#include "platform/pack_files.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>

#include "platform/allegro_resources.h"
#include "platform/headless_platform.h"
#include "platform/regular_file.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

// Only a regular file, read once: a level file within the game's own limit,
// a tune's rendering within that of a sample.
bool read_bytes(const std::string& path, std::vector<uint8_t>& out) {
    return read_regular(path, path.ends_with(".dat") ? max_level_file_bytes : max_sample_bytes, out);
}

// The library sets only the palette entries the file holds, so each picture
// is loaded twice, over a black and over a white palette: the entries that
// come out the same both times are the file's.
bool load_picture(const std::string& path, pack_picture& out) {
    PALETTE black, white;
    for (int i = 0; i < PAL_SIZE; ++i) {
        black[i] = {0, 0, 0, 0};
        white[i] = {63, 63, 63, 0};
    }
    BITMAP* a = load_checked_bitmap(path.c_str(), black);
    if (a == nullptr) return false;
    BITMAP* b = load_checked_bitmap(path.c_str(), white);
    // Pictures of other depths are the library's to convert on the desktop;
    // the game's are all 8-bit.
    bool ok = b != nullptr && bitmap_color_depth(a) == 8;
    if (ok) {
        out.w = a->w;
        out.h = a->h;
        out.pixels.clear();
        // Rows are appended without padding, so the pixel at x, y is at y * w + x.
        for (int y = 0; y < a->h; ++y) out.pixels.insert(out.pixels.end(), a->line[y], a->line[y] + a->w);
        for (size_t i = 0; i < 256; ++i) {
            const RGB& k = black[i];
            const RGB& w = white[i];
            // An entry the file lacks still holds 0 in one palette and 63 in the other and
            // compares unequal; one the file sets to white is 63 in both and counts as set.
            out.sets[i] = k.r == w.r && k.g == w.g && k.b == w.b;
            out.palette[i] = {k.r, k.g, k.b};
        }
    }
    destroy_bitmap(a);
    if (b != nullptr) destroy_bitmap(b);
    return ok;
}

// The library's samples are unsigned; the pack's are signed 16-bit.
bool load_sound(const std::string& path, uint32_t& rate, uint32_t& channels, std::vector<int16_t>& frames) {
    SAMPLE* s = load_checked_sample(path.c_str());
    if (s == nullptr) return false;
    rate = static_cast<uint32_t>(s->freq);
    channels = s->stereo ? 2 : 1;
    // len counts a stereo pair once, so 1000 stereo frames make 2000 values.
    const size_t count = s->len * channels;
    frames.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // Moves the middle of the range to zero: 8-bit 0, 128 and 255 become -32768, 0 and 32512,
        // and 16-bit 65535 becomes 32767, so the cast below loses nothing.
        int v = s->bits == 8 ? (static_cast<const uint8_t*>(s->data)[i] - 128) * 256
                             : static_cast<const uint16_t*>(s->data)[i] - 32768;
        frames[i] = static_cast<int16_t>(v);
    }
    ::destroy_sample(s);
    return true;
}

// The tune is loaded only to learn whether the loader takes it; its notes do not go into the pack.
bool loads_as_midi(const std::string& path) {
    MIDI* m = load_checked_midi(path.c_str());
    if (m != nullptr) destroy_midi(m);
    return m != nullptr;
}

// Takes the length from what the library reports on opening; no audio is read.
bool wav_length(const std::string& path, uint32_t& frames, uint32_t& rate) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr) return false;
    sf_close(f);
    frames = static_cast<uint32_t>(info.frames);
    rate = static_cast<uint32_t>(info.samplerate);
    return true;
}

}  // namespace

bool pack_game_folder(const std::string& dir, const std::string& tune_dir, pack_builder& out,
                      std::vector<std::string>& left_out, std::string& error) {
    headless_platform allegro(dir);
    allegro.init();  // the library, for its loaders

    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms report a failure to open or step instead of throwing; the loop then
    // stops and the check after it fails the run.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    if (ec) {
        error = "cannot read the folder " + dir + ": " + ec.message();
        return false;
    }
    // The order of a directory walk is unspecified; sorting makes it the same for the same names.
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        const std::string path = dir + "/" + name;
        // The match is exact, capitals included: a name ending in .BMP is passed over like any
        // other extension, without an entry in left_out.
        const std::string ext = fs::path(name).extension().string();
        bool loaded = true;
        if (ext == ".bmp") {
            pack_picture p;
            loaded = load_picture(path, p);
            if (loaded) out.add_picture(name, p);
        } else if (ext == ".wav") {
            uint32_t rate = 0, channels = 0;
            std::vector<int16_t> frames;
            loaded = load_sound(path, rate, channels, frames);
            if (loaded) out.add_sample(name, rate, channels, frames);
        } else if (ext == ".mid") {
            loaded = loads_as_midi(path);
            if (!loaded) {
                // Leaving here skips the search for a rendering, so a tune that does not load
                // needs none and cannot fail the run.
                left_out.push_back(name);
                continue;
            }
            uint32_t frames = 0, rate = 0;
            std::vector<uint8_t> ogg;
            // Without tune_dir the zero length, zero rate and empty audio are packed as they
            // stand.
            if (!tune_dir.empty()) {
                const std::string stem = tune_dir + "/" + fs::path(name).stem().string();
                if (!wav_length(stem + ".wav", frames, rate) || !read_bytes(stem + ".ogg", ogg)) {
                    error = "cannot read the rendering of " + name + " (" + stem + ".wav, .ogg)";
                    return false;
                }
            }
            out.add_tune(name, frames, rate, ogg);
        } else if (ext == ".dat") {
            std::vector<uint8_t> bytes;
            loaded = read_bytes(path, bytes);
            if (loaded) out.add_data(name, bytes);
        } else {
            continue;
        }
        if (!loaded) left_out.push_back(name);
    }
    return true;
}

}  // namespace sf
