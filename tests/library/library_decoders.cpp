/*
 * Runs bytes through Allegro by way of a temporary file and copies the result into the decoders'
 * own structures, so the two can be compared field by field. The decode functions write the file,
 * load it through the checked loaders, delete it and return nothing when the loader refuses. The
 * encode function goes the other way, from pixels to the bytes of a saved file. The difference
 * functions then put the first mismatch into words. The file names within dir are fixed, so two
 * calls of the same kind must not share a directory at the same time.
 */
#include "library/library_decoders.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "library/library_loaders.h"

namespace sf::testing {
namespace {

void start_library() { start_library_without_display(); }

std::string write_file(const std::string& dir, const char* name, std::span<const uint8_t> bytes) {
    const std::string path = dir + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot write " + path);
    // An empty span skips fwrite and still leaves an empty file for the loader to judge.
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts as well, because buffered bytes may only reach the disk then.
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + path);
    return path;
}

std::vector<uint8_t> read_file(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) throw std::runtime_error("cannot read " + path);
    std::vector<uint8_t> bytes;
    uint8_t block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) bytes.insert(bytes.end(), block, block + n);
    std::fclose(f);
    return bytes;
}

// The top byte is widened to unsigned before its shift, as 128 or more shifted by 24 does not fit
// a signed int. Bytes 1, 2, 0, 0 give 1 + 512 = 513.
uint32_t little_32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// The length of the file's data chunk: the platform takes only files that
// hold the bytes "data" once.
std::optional<uint32_t> data_length(std::span<const uint8_t> bytes) {
    // The search starts after the 12 bytes of the RIFF header and moves a byte at a time, without
    // following chunk sizes; that is enough because the tag occurs once. The bound keeps both the
    // tag and the four length bytes inside the span, so input under 20 bytes finds nothing.
    for (size_t at = 12; at + 8 <= bytes.size(); ++at)
        if (std::memcmp(bytes.data() + at, "data", 4) == 0) return little_32(bytes.data() + at + 4);
    return std::nullopt;
}

std::string text(int a, int b) { return std::to_string(a) + ", library " + std::to_string(b); }

}  // namespace

std::optional<decoded_picture> library_decode_bmp(const std::string& dir, std::span<const uint8_t> bytes) {
    start_library();
    const std::string path = write_file(dir, "picture.bmp", bytes);
    // The library writes only the palette entries the file holds: loaded
    // over a black and over a white palette, those are the ones that come
    // out the same.
    PALETTE black, white;
    // 0 and 63 are the two ends of a channel's range. An entry the file sets to 10, 20, 30 reads
    // so in both palettes, while one it leaves out stays 0 in one and 63 in the other.
    for (int i = 0; i < PAL_SIZE; ++i) {
        black[i] = {0, 0, 0, 0};
        white[i] = {63, 63, 63, 0};
    }
    BITMAP* a = load_checked_bitmap(path.c_str(), black);
    BITMAP* b = load_checked_bitmap(path.c_str(), white);
    std::remove(path.c_str());
    // Past this check both pointers are null or neither is, so testing a alone is enough below.
    if ((a == nullptr) != (b == nullptr)) throw std::logic_error("the library loaded a picture only once of twice");
    if (a == nullptr) return std::nullopt;
    decoded_picture out;
    out.w = a->w;
    out.h = a->h;
    // Rows are appended through their line pointers, top row first, which leaves exactly w * h
    // pixels with no padding between rows.
    for (int y = 0; y < a->h; ++y) out.pixels.insert(out.pixels.end(), a->line[y], a->line[y] + a->w);
    for (size_t i = 0; i < 256; ++i) {
        const RGB& k = black[i];
        const RGB& w = white[i];
        out.sets[i] = k.r == w.r && k.g == w.g && k.b == w.b;
        // An entry the file does not set keeps the value decoded_picture was constructed with, so
        // neither the black nor the white filler gets into the result.
        if (out.sets[i]) out.palette[i] = {k.r, k.g, k.b};
    }
    destroy_bitmap(a);
    destroy_bitmap(b);
    return out;
}

std::optional<decoded_sample> library_decode_wav(const std::string& dir, std::span<const uint8_t> bytes) {
    start_library();
    const std::string path = write_file(dir, "sound.wav", bytes);
    SAMPLE* s = load_checked_sample(path.c_str());
    std::remove(path.c_str());
    if (s == nullptr) return std::nullopt;
    decoded_sample out;
    out.bits = s->bits;
    out.channels = s->stereo ? 2 : 1;
    out.frequency = s->freq;
    out.frames = s->len;
    // The library's len counts frames, not values: 100 stereo frames hold 200 values, left and
    // right in turn.
    const size_t values = out.frames * static_cast<size_t>(out.channels);
    if (s->bits == 8) {
        const auto* data = static_cast<const uint8_t*>(s->data);
        out.data_8.assign(data, data + values);
        // Odd 8-bit stereo data leaves the last byte of the library's sample
        // as its allocation had it; the decoder makes it the middle value.
        const std::optional<uint32_t> length = data_length(bytes);
        // Without this, the comparison would depend on what the allocation happened to contain.
        // The test of values keeps back() off an empty vector.
        if (s->stereo && values > 0 && length && *length % 2 == 1) out.data_8.back() = 128;
    } else {
        const auto* data = static_cast<const uint16_t*>(s->data);
        out.data_16.assign(data, data + values);
    }
    ::destroy_sample(s);
    return out;
}

std::vector<uint8_t> library_encode_bmp(const std::string& dir, int w, int h, std::span<const uint8_t> pixels,
                                        const std::array<picture_colour, 256>& palette) {
    start_library();
    BITMAP* bmp = create_bitmap_ex(8, w, h);
    if (bmp == nullptr) throw std::runtime_error("no bitmap");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmp->line[y][x] = pixels[static_cast<size_t>(y * w + x)];
    PALETTE pal;
    // The channels are copied unscaled, so the palette must already be in the library's 0..63
    // range.
    for (size_t i = 0; i < 256; ++i) pal[i] = {palette[i].r, palette[i].g, palette[i].b, 0};
    const std::string path = dir + "/saved.bmp";
    // The result is kept so that the bitmap is destroyed before a failure throws.
    const bool saved = save_bmp(path.c_str(), bmp, pal) == 0;
    destroy_bitmap(bmp);
    if (!saved) throw std::runtime_error("cannot save " + path);
    std::vector<uint8_t> bytes = read_file(path);
    std::remove(path.c_str());
    return bytes;
}

// Two refusals count as agreement and give "". Otherwise the checks run from the general to the
// particular: size, pixel count, pixels, then palette. The later ones rely on the earlier, since
// equal counts let one index serve both vectors and equal widths make the position true of both
// pictures. With a width of 8, pixel 12 is reported as (4, 1).
std::string picture_difference(const std::optional<decoded_picture>& ours,
                               const std::optional<decoded_picture>& library) {
    if (!ours || !library) {
        if (ours.has_value() == library.has_value()) return "";
        return ours ? "decoded, library refused" : "refused, library decoded";
    }
    const decoded_picture& a = *ours;
    const decoded_picture& b = *library;
    if (a.w != b.w || a.h != b.h)
        return "size " + std::to_string(a.w) + "x" + std::to_string(a.h) + ", library " + std::to_string(b.w) +
               "x" + std::to_string(b.h);
    if (a.pixels.size() != b.pixels.size()) return "pixel count " + text(int(a.pixels.size()), int(b.pixels.size()));
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (a.pixels[i] != b.pixels[i])
            return "pixel " + std::to_string(i) + " (" + std::to_string(i % size_t(a.w)) + ", " +
                   std::to_string(i / size_t(a.w)) + "): " + text(a.pixels[i], b.pixels[i]);
    for (size_t i = 0; i < 256; ++i) {
        if (a.sets[i] != b.sets[i]) return "palette entry " + std::to_string(i) + " set: " + text(a.sets[i], b.sets[i]);
        const picture_colour& p = a.palette[i];
        const picture_colour& q = b.palette[i];
        if (p != q)
            return "palette entry " + std::to_string(i) + ": " + std::to_string(p.r) + " " + std::to_string(p.g) +
                   " " + std::to_string(p.b) + ", library " + std::to_string(q.r) + " " + std::to_string(q.g) + " " +
                   std::to_string(q.b);
    }
    // The full comparison catches a field that the checks above do not cover, so "" is returned
    // only when the structures are equal.
    return a == b ? "" : "a difference the description missed";
}

// Follows the same plan as picture_difference. The format fields come first, and both vector sizes
// must match before the loops index the two samples together.
std::string sample_difference(const std::optional<decoded_sample>& ours, const std::optional<decoded_sample>& library) {
    if (!ours || !library) {
        if (ours.has_value() == library.has_value()) return "";
        return ours ? "decoded, library refused" : "refused, library decoded";
    }
    const decoded_sample& a = *ours;
    const decoded_sample& b = *library;
    if (a.bits != b.bits) return "bits " + text(a.bits, b.bits);
    if (a.channels != b.channels) return "channels " + text(a.channels, b.channels);
    if (a.frequency != b.frequency) return "frequency " + text(a.frequency, b.frequency);
    if (a.frames != b.frames) return "frames " + std::to_string(a.frames) + ", library " + std::to_string(b.frames);
    if (a.data_8.size() != b.data_8.size() || a.data_16.size() != b.data_16.size()) return "data size";
    for (size_t i = 0; i < a.data_8.size(); ++i)
        if (a.data_8[i] != b.data_8[i]) return "value " + std::to_string(i) + ": " + text(a.data_8[i], b.data_8[i]);
    for (size_t i = 0; i < a.data_16.size(); ++i)
        if (a.data_16[i] != b.data_16[i]) return "value " + std::to_string(i) + ": " + text(a.data_16[i], b.data_16[i]);
    return a == b ? "" : "a difference the description missed";
}

}  // namespace sf::testing
