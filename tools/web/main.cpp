// scrollfire-web: the native half of the browser build.
//   scrollfire-web pack GAME_DIR OUT [TUNE_DIR]
//       packs the game folder into one file for the page (web_pack.h)
//   scrollfire-web loop-tune MIDI RENDERED.wav OUT.wav
//       cuts a rendering of a tune to the length the synth plays before it
//       starts the tune again, the sound that rings on past that end laid
//       over its start, so that the tune loops with no gap and no cut
// Exit status 0, 1 when something cannot be read or written, 2 on a usage error.
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "midi_length.h"
#include "tune_loop.h"
#include "platform/pack_files.h"

namespace {

const char* const usage =
    "usage: scrollfire-web pack GAME_DIR OUT [TUNE_DIR]\n"
    "       scrollfire-web loop-tune MIDI RENDERED.wav OUT.wav\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "scrollfire-web: %s\n", message.c_str());
    return 1;
}

// Writes the whole file or nothing: a part file, renamed once complete.
bool write_whole(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(part, path, ec);
    if (!ok || ec) std::filesystem::remove(part, ec);
    return ok && !ec;
}

int pack(const std::string& dir, const std::string& out, const std::string& tunes) {
    sf::pack_builder builder;
    std::vector<std::string> left_out;
    std::string error;
    if (!sf::pack_game_folder(dir, tunes, builder, left_out, error)) return fail(error);
    for (const std::string& name : left_out)
        std::fprintf(stderr, "scrollfire-web: %s cannot be loaded, so the pack leaves it out\n", name.c_str());
    if (!write_whole(out, builder.bytes())) return fail("cannot write " + out);
    return 0;
}

int loop_tune(const std::string& midi, const std::string& rendered, const std::string& out) {
    std::ifstream in(midi, std::ios::binary);
    std::vector<uint8_t> smf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    double seconds = 0;
    std::string error;
    if (!in.good() && !in.eof()) return fail("cannot read " + midi);
    if (!sf::web::midi_seconds(smf, seconds, error)) return fail(midi + ": " + error);

    SF_INFO info{};
    SNDFILE* src = sf_open(rendered.c_str(), SFM_READ, &info);
    if (src == nullptr) return fail("cannot read " + rendered + ": " + sf_strerror(nullptr));
    std::vector<float> all(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t got = sf_readf_float(src, all.data(), info.frames);
    sf_close(src);
    if (got != info.frames) return fail("cannot read " + rendered);

    const auto channels = static_cast<size_t>(info.channels);
    const auto loop = static_cast<size_t>(std::llround(seconds * info.samplerate));
    if (loop == 0) return fail(midi + " plays for no time at all");
    const std::vector<float> looped = sf::web::fold_into_loop(all, channels, loop);

    const std::string part = out + ".part";
    SF_INFO out_info{};
    out_info.samplerate = info.samplerate;
    out_info.channels = info.channels;
    out_info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* dst = sf_open(part.c_str(), SFM_WRITE, &out_info);
    if (dst == nullptr) return fail("cannot write " + out);
    // Clipped rather than wrapped round where the overlap is loud.
    sf_command(dst, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const bool written = sf_writef_float(dst, looped.data(), static_cast<sf_count_t>(loop)) ==
                         static_cast<sf_count_t>(loop);
    const bool closed = sf_close(dst) == 0;
    std::error_code ec;
    if (written && closed) std::filesystem::rename(part, out, ec);
    if (!written || !closed || ec) {
        std::filesystem::remove(part, ec);
        return fail("cannot write " + out);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "pack" && (argc == 4 || argc == 5)) return pack(argv[2], argv[3], argc == 5 ? argv[4] : "");
    if (command == "loop-tune" && argc == 5) return loop_tune(argv[2], argv[3], argv[4]);
    std::fputs(usage, stderr);
    return 2;
}
