// scrollfire-web: the native half of the browser build.
//   scrollfire-web pack GAME_DIR OUT
//       packs the game folder's files into one file for the page (web_pack.h)
//   scrollfire-web pack-tunes GAME_DIR TUNE_DIR OUT
//       packs the renderings of its tunes, which the page loads afterwards
//   scrollfire-web gzip IN OUT
//       compresses a file for the page, which inflates it as it arrives
//   scrollfire-web loop-tune MIDI RENDERED.wav OUT.wav
//       cuts a rendering of a tune to the length the synth plays before it
//       starts the tune again, the sound that rings on past that end laid
//       over its start, so that the tune loops with no gap and no cut
// Exit status 0, 1 when something cannot be read, 2 when something cannot be
// written or on a usage error. A file is written whole or not at all.
#include <sndfile.h>
#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "midi_length.h"
#include "tune_loop.h"
#include "files/output_file.h"
#include "files/regular_file.h"
#include "game/game_files.h"
#include "pack_files.h"

namespace {

const char* const usage =
    "usage: scrollfire-web pack GAME_DIR OUT\n"
    "       scrollfire-web pack-tunes GAME_DIR TUNE_DIR OUT\n"
    "       scrollfire-web gzip IN OUT\n"
    "       scrollfire-web loop-tune MIDI RENDERED.wav OUT.wav\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "scrollfire-web: %s\n", message.c_str());
    return 1;
}

constexpr int status_unwritten = 2;

int cannot_write(const std::string& message) {
    fail(message);
    return status_unwritten;
}

// A pack written whole, with a line for each file it leaves out.
int write_pack(const sf::pack_builder& builder, const std::vector<std::string>& left_out, const std::string& out) {
    for (const std::string& name : left_out)
        std::fprintf(stderr, "scrollfire-web: %s cannot be loaded, so the pack leaves it out\n", name.c_str());
    const std::vector<uint8_t>& bytes = builder.bytes();
    std::string error;
    if (!sf::write_whole_file(out, bytes.data(), bytes.size(), error)) return cannot_write(error);
    return 0;
}

// "cannot read PATH: why", the system's reason where it has one.
std::string cannot_read(const std::string& path, sf::read_failure why, size_t max_bytes) {
    const int reason = errno;
    std::string message = sf::read_failure_message(path, why, max_bytes);
    if (why == sf::read_failure::missing || why == sf::read_failure::unreadable)
        message += std::string(": ") + std::strerror(reason);
    return message;
}

int pack(const std::string& dir, const std::string& out) {
    sf::pack_builder builder;
    std::vector<std::string> left_out;
    std::string error;
    if (!sf::pack_game_folder(dir, builder, left_out, error)) return fail(error);
    return write_pack(builder, left_out, out);
}

int pack_tunes(const std::string& dir, const std::string& tunes, const std::string& out) {
    sf::pack_builder builder;
    std::vector<std::string> left_out;
    std::string error;
    if (!sf::pack_tunes(dir, tunes, builder, left_out, error)) return fail(error);
    return write_pack(builder, left_out, out);
}

// A gzip file (RFC 1952) with no name and no time in its header, so that
// every build writes the same bytes.
int gzip(const std::string& in, const std::string& out) {
    constexpr size_t largest = size_t{256} << 20;
    std::vector<uint8_t> bytes;
    sf::read_failure why = sf::read_failure::none;
    if (!sf::read_regular(in, largest, bytes, &why)) return fail(cannot_read(in, why, largest));
    z_stream z{};
    constexpr int gzip_window = 15 + 16;
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, gzip_window, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return fail("cannot compress " + in);
    std::vector<uint8_t> packed(deflateBound(&z, static_cast<uLong>(bytes.size())));
    z.next_in = bytes.data();
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END) return fail("cannot compress " + in);
    std::string error;
    if (!sf::write_whole_file(out, packed.data(), packed.size(), error)) return cannot_write(error);
    return 0;
}

int loop_tune(const std::string& midi, const std::string& rendered, const std::string& out) {
    // Both inputs are opened as regular files only: a folder, a FIFO (which
    // would hold open() for ever) or a device (/dev/zero, read until memory
    // ran out) is refused at once.
    std::vector<uint8_t> smf;
    sf::read_failure why = sf::read_failure::none;
    if (!sf::read_regular(midi, sf::max_tune_bytes, smf, &why)) return fail(cannot_read(midi, why, sf::max_tune_bytes));
    double seconds = 0;
    std::string error;
    if (!sf::web::midi_seconds(smf, seconds, error)) return fail(midi + ": " + error);

    const int rendered_fd = sf::open_regular(rendered.c_str(), &why);
    if (rendered_fd < 0) return fail(cannot_read(rendered, why, 0));
    SF_INFO info{};
    // The descriptor is the sound file's from here on, closed with it.
    SNDFILE* src = sf_open_fd(rendered_fd, SFM_READ, &info, SF_TRUE);
    if (src == nullptr) return fail("cannot read " + rendered + ": " + sf_strerror(nullptr));
    std::vector<float> all(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t got = sf_readf_float(src, all.data(), info.frames);
    sf_close(src);
    if (got != info.frames) return fail("cannot read " + rendered);

    const auto channels = static_cast<size_t>(info.channels);
    const auto loop = static_cast<size_t>(std::llround(seconds * info.samplerate));
    if (loop == 0) return fail(midi + " plays for no time at all");
    const std::vector<float> looped = sf::web::fold_into_loop(all, channels, loop);

    sf::output_file file(out);
    if (!file.open()) return cannot_write(file.error());
    SF_INFO out_info{};
    out_info.samplerate = info.samplerate;
    out_info.channels = info.channels;
    out_info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // The sound file writes straight to the output file's descriptor; its
    // stream has nothing buffered and is only flushed and closed.
    SNDFILE* dst = sf_open_fd(fileno(file.stream()), SFM_WRITE, &out_info, SF_FALSE);
    if (dst == nullptr) return cannot_write("cannot write " + out + ": " + sf_strerror(nullptr));
    // Clipped rather than wrapped round where the overlap is loud.
    sf_command(dst, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const bool written = sf_writef_float(dst, looped.data(), static_cast<sf_count_t>(loop)) ==
                         static_cast<sf_count_t>(loop);
    const std::string reason = sf_strerror(dst);
    const bool closed = sf_close(dst) == 0;
    if (!written || !closed) return cannot_write("cannot write " + out + ": " + reason);
    if (!file.commit()) return cannot_write(file.error());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    sf::remove_temporaries_on_signals();
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "pack" && argc == 4) return pack(argv[2], argv[3]);
    if (command == "pack-tunes" && argc == 5) return pack_tunes(argv[2], argv[3], argv[4]);
    if (command == "gzip" && argc == 4) return gzip(argv[2], argv[3]);
    if (command == "loop-tune" && argc == 5) return loop_tune(argv[2], argv[3], argv[4]);
    std::fputs(usage, stderr);
    return 2;
}
