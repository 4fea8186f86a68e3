/*
 * Writes an animated GIF through giflib into an output_file, storing for each frame after the
 * first only the box of pixels that changed. The order is open, add_frame for each picture, then
 * commit, which closes the GIF before it commits the file. last_ holds the previous frame's
 * pixels, and while it is empty the next frame counts as the first. Failures are kept in error_ as
 * text.
 */
#include <gif_lib.h>

#include <algorithm>

#include "picture_files.h"

namespace sf {

// GIF delays are whole hundredths of a second, so a frame's delay is the difference of two rounded
// start times, and the rounding never adds up. With every 1, the starts are 0, 1, 3, 4, 6, 7, 9,
// 10: seven frames get 1, 2, 1, 2, 1, 2, 1, together exactly 10.
int gif_delay(int64_t n, int every) {
    // round(n * every * 100 / 70) in whole numbers: (n * every * 20 + 7) / 14.
    auto start = [every](int64_t i) { return (i * every * 20 + 7) / 14; };
    return static_cast<int>(start(n + 1) - start(n));
}

gif_writer::~gif_writer() {
    if (gif_ != nullptr) {
        // Closing still writes through put, which needs file_; members are destroyed only after
        // this body.
        int code = 0;
        EGifCloseFile(gif_, &code);
    }
}

bool gif_writer::fail(int code) {
    // The first failure is kept, as later ones usually follow from it.
    if (!error_.empty()) return false;
    if (file_ != nullptr && !file_->error().empty()) {
        error_ = file_->error();  // the file's own failure says more than the library's
        return false;
    }
    const char* text = GifErrorString(code);
    error_ = (file_ != nullptr ? "cannot write " + file_->path() + ": " : std::string()) +
             (text != nullptr ? text : "GIF error " + std::to_string(code));
    return false;
}

// giflib takes a count other than size as a failed write, hence 0.
int gif_writer::put(GifFileType* gif, const GifByteType* bytes, int size) {
    auto* file = static_cast<output_file*>(gif->UserData);
    return file->write(bytes, static_cast<size_t>(size)) ? size : 0;
}

bool gif_writer::open(const std::string& path) {
    file_ = std::make_unique<output_file>(path);
    if (!file_->open()) {
        error_ = file_->error();
        return false;
    }
    int code = 0;
    gif_ = EGifOpen(file_.get(), put, &code);
    if (gif_ == nullptr) return fail(code);
    // GIF89a, which the extensions need; it must be set before the screen descriptor is written.
    EGifSetGifVersion(gif_, true);
    return true;
}

bool gif_writer::add_frame(const picture& frame, const std::array<rgb, 256>& palette, int delay) {
    if (gif_ == nullptr) return false;
    const uint8_t* pixels = frame.pixels();
    bool first = last_.empty();
    if (first) {
        // This palette becomes the table for the whole file. Later frames bring none of their own,
        // so their pixels must index the same colours.
        std::array<GifColorType, 256> colours{};
        for (size_t i = 0; i < 256; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
        ColorMapObject* map = GifMakeMapObject(256, colours.data());
        int put = EGifPutScreenDesc(gif_, screen_w, screen_h, 8, 0, map);
        GifFreeMapObject(map);
        if (put == GIF_ERROR) return fail(gif_->Error);
        // Loop for ever (the NETSCAPE2.0 application block).
        const GifByteType loop[3] = {1, 0, 0};
        if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
            EGifPutExtensionBlock(gif_, 3, loop) == GIF_ERROR || EGifPutExtensionTrailer(gif_) == GIF_ERROR)
            return fail(gif_->Error);
    }

    // The box of pixels that changed, and a colour this frame does not use
    // to mark the unchanged pixels inside it as transparent.
    int left = 0, top = 0, right = screen_w - 1, bottom = screen_h - 1;
    int transparent = NO_TRANSPARENT_COLOR;
    if (!first) {
        left = screen_w, top = screen_h, right = -1, bottom = -1;
        std::array<bool, 256> used{};
        for (int y = 0; y < screen_h; ++y) {
            for (int x = 0; x < screen_w; ++x) {
                size_t i = static_cast<size_t>(y * screen_w + x);
                used[pixels[i]] = true;
                if (pixels[i] == last_[i]) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        if (right < 0) left = top = right = bottom = 0;  // nothing changed: one pixel
        // If the frame uses all 256 colours none is free, and the box is written with its real
        // pixels.
        for (int c = 255; c >= 0 && transparent == NO_TRANSPARENT_COLOR; --c)
            if (!used[static_cast<size_t>(c)]) transparent = c;
    }

    GraphicsControlBlock control{};
    // The picture stays on the screen after its delay; the transparent pixels of the next frame
    // rely on it.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_ERROR)
        return fail(gif_->Error);

    int w = right - left + 1, h = bottom - top + 1;
    if (EGifPutImageDesc(gif_, left, top, w, h, false, nullptr) == GIF_ERROR) return fail(gif_->Error);
    std::vector<GifPixelType> row(static_cast<size_t>(w));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            size_t i = static_cast<size_t>(y * screen_w + x);
            bool same = !first && transparent != NO_TRANSPARENT_COLOR && pixels[i] == last_[i];
            row[static_cast<size_t>(x - left)] = same ? static_cast<GifPixelType>(transparent) : pixels[i];
        }
        if (EGifPutLine(gif_, row.data(), w) == GIF_ERROR) return fail(gif_->Error);
    }
    last_.assign(pixels, pixels + static_cast<size_t>(screen_w) * screen_h);
    return true;
}

bool gif_writer::close() {
    if (gif_ == nullptr) return error_.empty();
    int code = 0;
    // Writes the GIF's end through put, so it must come before the file is finished.
    int result = EGifCloseFile(gif_, &code);
    gif_ = nullptr;
    if (!file_->finish()) {
        error_ = file_->error();
        return false;
    }
    return result == GIF_OK ? true : fail(code);
}

bool gif_writer::commit() {
    if (!close()) return false;
    if (file_ != nullptr && !file_->commit()) {
        error_ = file_->error();
        return false;
    }
    return true;
}

}  // namespace sf
