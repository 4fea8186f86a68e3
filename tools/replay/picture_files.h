// The pictures of a replay: an animated GIF of the frames as shown, and a
// PNG of one frame. Both take the 320x200 palette indices of the frame and
// the screen palette.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "files/output_file.h"
#include "game/palette.h"
#include "game/pixel_copy.h"
#include "game/screen.h"

namespace sf {

// How long GIF frame number n (from 0) is shown, in hundredths of a second,
// when it stands for every-th frame of a game that makes 70 frames a second.
// The delays are whole numbers, so they alternate: the time at which frame
// n begins is n * every / 70 s rounded, and never drifts further.
int gif_delay(int64_t n, int every);

class gif_writer {
public:
    gif_writer() = default;
    gif_writer(const gif_writer&) = delete;
    gif_writer& operator=(const gif_writer&) = delete;
    ~gif_writer();

    // Creates the file (under a temporary name until commit()); false, with
    // error(), when it cannot be created.
    bool open(const std::string& path);
    // Adds a frame shown for delay hundredths of a second. Frames after the
    // first hold only what changed, over the picture before.
    bool add_frame(const picture& frame, const std::array<rgb, 256>& palette, int delay);
    // Ends the animation and closes the file; false, with error(), if any
    // of it could not be written.
    bool close();
    // Puts the closed file in place.
    bool commit();
    const std::string& error() const { return error_; }

private:
    bool fail(int code);
    static int put(struct GifFileType* gif, const unsigned char* bytes, int size);

    std::unique_ptr<output_file> file_;
    struct GifFileType* gif_ = nullptr;
    std::vector<uint8_t> last_;
    std::string error_;
};

// Writes one frame as an 8-bit palette PNG into an open file; false if the
// library fails (the file's own write errors are the caller's to check).
bool write_png(std::FILE* file, const picture& frame, const std::array<rgb, 256>& palette);

}  // namespace sf
