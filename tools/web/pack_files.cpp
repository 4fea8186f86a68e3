#include "pack_files.h"

#include <sndfile.h>

#include "formats/player_tune.h"
#include "files/regular_file.h"
#include "formats/wav_file.h"
#include "game/game_files.h"

namespace sf {
namespace {

bool wav_length(const std::string& path, uint32_t& frames, uint32_t& rate) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr) return false;
    sf_close(f);
    frames = static_cast<uint32_t>(info.frames);
    rate = static_cast<uint32_t>(info.samplerate);
    return true;
}

// The page's sound of a sample: the game's own decoding of the file.
bool add_sample(pack_builder& out, const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::optional<decoded_sample> s = decode_wav(bytes.data(), bytes.size());
    if (!s) return false;
    out.add_sample(name, static_cast<uint32_t>(s->frequency), static_cast<uint32_t>(s->channels), signed_16_frames(*s));
    return true;
}

// The page's sound of a tune: its rendering, cut to its loop.
bool add_tune(pack_builder& out, const std::string& name, const std::vector<uint8_t>& bytes,
              const std::string& tune_dir, std::string& error) {
    if (!rebuild_tune(bytes.data(), bytes.size())) return false;
    uint32_t frames = 0, rate = 0;
    std::vector<uint8_t> ogg;
    if (!tune_dir.empty()) {
        const std::string stem = tune_dir + "/" + name.substr(0, name.size() - 4);
        if (!wav_length(stem + ".wav", frames, rate) || !read_regular(stem + ".ogg", max_sample_bytes, ogg)) {
            error = "cannot read the rendering of " + name + " (" + stem + ".wav, .ogg)";
            return false;
        }
    }
    out.add_tune(name, frames, rate, ogg);
    return true;
}

}  // namespace

bool pack_game_folder(const std::string& dir, const std::string& tune_dir, pack_builder& out,
                      std::vector<std::string>& left_out, std::string& error) {
    for (const game_file_row& row : game_files) {
        for (int i = 0; i < row.count; ++i) {
            const std::string name = file_name(row, i);
            const std::string path = dir + "/" + name;
            std::vector<uint8_t> bytes;
            read_failure why = read_failure::none;
            if (!read_regular(path, row.max_bytes, bytes, &why)) {
                if (row.missing != nullptr) {
                    error = read_failure_message(path, why, row.max_bytes) + ", which the game cannot start without";
                    return false;
                }
                left_out.push_back(name);
                continue;
            }
            if (row.kind == file_kind::sample && !add_sample(out, name, bytes)) {
                left_out.push_back(name);
                continue;
            }
            if (row.kind == file_kind::tune && !add_tune(out, name, bytes, tune_dir, error)) {
                if (!error.empty()) return false;
                left_out.push_back(name);
                continue;
            }
            out.add_file(name, bytes);
        }
    }
    return true;
}

}  // namespace sf
