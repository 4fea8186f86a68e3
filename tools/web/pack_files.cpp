/*
 * Goes through the game_files table once for each pack, reading from disk and handing what it
 * finds to a pack_builder. What can be done without is named in left_out and the walk goes on. The
 * first failure that cannot be passed over sets error and ends it, with whatever was added before
 * still in out.
 */
#include "pack_files.h"

#include <sndfile.h>

#include "files/regular_file.h"
#include "formats/player_tune.h"
#include "game/game_files.h"

namespace sf {
namespace {

bool wav_length(const std::string& path, uint32_t& frames, uint32_t& rate) {
    // sf_open needs info zeroed when it opens a file to read, and fills it from the header.
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr) return false;
    sf_close(f);
    frames = static_cast<uint32_t>(info.frames);
    rate = static_cast<uint32_t>(info.samplerate);
    return true;
}

}  // namespace

bool pack_game_folder(const std::string& dir, pack_builder& out, std::vector<std::string>& left_out,
                      std::string& error) {
    for (const game_file_row& row : game_files) {
        for (int i = 0; i < row.count; ++i) {
            const std::string name = file_name(row, i);
            const std::string path = dir + "/" + name;
            std::vector<uint8_t> bytes;
            read_failure why = read_failure::none;
            if (!read_regular(path, row.max_bytes, bytes, &why)) {
                // A non-null missing marks a file that must be there; a null one lets the walk go
                // on.
                if (row.missing != nullptr) {
                    error = read_failure_message(path, why, row.max_bytes) + ", which the game cannot start without";
                    return false;
                }
                left_out.push_back(name);
                continue;
            }
            out.add_file(name, bytes);
        }
    }
    return true;
}

bool pack_tunes(const std::string& dir, const std::string& tune_dir, pack_builder& out,
                std::vector<std::string>& left_out, std::string& error) {
    for (const game_file_row& row : game_files) {
        if (row.kind != file_kind::tune) continue;
        const std::string name = file_name(row, 0);
        std::vector<uint8_t> bytes;
        // rebuild_tune serves only as a test here: the tune's own bytes go no further than this.
        if (!read_regular(dir + "/" + name, row.max_bytes, bytes) || !rebuild_tune(bytes.data(), bytes.size())) {
            left_out.push_back(name);
            continue;
        }
        // Cuts the last four characters, so abc.mid gives tune_dir/abc; the name must end in a dot
        // and three letters.
        const std::string stem = tune_dir + "/" + name.substr(0, name.size() - 4);
        uint32_t frames = 0, rate = 0;
        std::vector<uint8_t> ogg;
        if (!wav_length(stem + ".wav", frames, rate) || !read_regular(stem + ".ogg", max_sample_bytes, ogg)) {
            error = "cannot read the rendering of " + name + " (" + stem + ".wav, .ogg)";
            return false;
        }
        out.add_tune(name, frames, rate, ogg);
    }
    return true;
}

}  // namespace sf
