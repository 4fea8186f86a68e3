/*
 * Feeds Allegro's loaders from memory, so that the bytes checked are the very bytes parsed.
 * Pictures and samples are read into a vector, checked, then wrapped in a PACKFILE whose callbacks
 * walk that vector. Tunes take another path: they are rebuilt first and then turned into a MIDI
 * without a PACKFILE. Each loader starts the library itself, and its caller owns what it returns.
 */
#include <cstdlib>
#include <cstring>
#include <vector>

#include "library/library_loaders.h"

#include <cerrno>
#include "formats/player_tune.h"
#include "files/regular_file.h"
#include "formats/resource_headers.h"
#include "game/game_files.h"
#include "platform/desktop/library_midi.h"

namespace sf {
namespace {

// A file already in memory as one of the library's PACKFILEs, read only.
struct memory_file {
    // Only a reference, so the vector must outlive the PACKFILE.
    const std::vector<uint8_t>& bytes;
    // Never passes bytes.size(), which keeps the subtractions below from wrapping round.
    size_t at = 0;
};

int memory_close(void*) { return 0; }
int memory_getc(void* p) {
    auto* m = static_cast<memory_file*>(p);
    return m->at < m->bytes.size() ? m->bytes[m->at++] : EOF;
}
int memory_ungetc(int c, void* p) {
    auto* m = static_cast<memory_file*>(p);
    if (m->at == 0) return EOF;
    // Only the position moves back; c is not stored, so the next read gives the byte the vector
    // holds.
    --m->at;
    return c;
}
long memory_read(void* out, long n, void* p) {
    auto* m = static_cast<memory_file*>(p);
    if (n <= 0) return 0;
    const size_t count = std::min(static_cast<size_t>(n), m->bytes.size() - m->at);
    std::memcpy(out, m->bytes.data() + m->at, count);
    m->at += count;
    return static_cast<long>(count);
}
int memory_putc(int, void*) { return EOF; }
long memory_write(const void*, long, void*) { return 0; }
int memory_seek(void* p, int offset) {  // the library's seeks only skip forward
    auto* m = static_cast<memory_file*>(p);
    // With 10 bytes and at 4, a skip of 6 lands on the end and succeeds; a skip of 7 fails and
    // leaves the position at the end, so later reads find nothing.
    if (offset < 0 || static_cast<size_t>(offset) > m->bytes.size() - m->at) {
        m->at = m->bytes.size();
        return -1;
    }
    m->at += static_cast<size_t>(offset);
    return 0;
}
int memory_eof(void* p) {
    auto* m = static_cast<memory_file*>(p);
    return m->at >= m->bytes.size();
}
int memory_error(void*) { return 0; }

// The entries are matched by position, so they must keep the order of PACKFILE_VTABLE's fields.
const PACKFILE_VTABLE memory_vtable = {memory_close, memory_getc,  memory_ungetc, memory_read, memory_putc,
                                       memory_write, memory_seek,  memory_eof,    memory_error};

template <class result>
result* load_from_memory(const std::vector<uint8_t>& bytes, result* (*loader)(PACKFILE*, RGB*), RGB* pal) {
    // Lives on the stack, which is enough because the PACKFILE is closed before this function
    // returns.
    memory_file m{bytes};
    PACKFILE* f = pack_fopen_vtable(&memory_vtable, &m);
    if (f == nullptr) return nullptr;
    result* r = loader(f, pal);
    pack_fclose(f);
    return r;
}

// Takes and ignores a palette so that it fits the loader signature load_from_memory expects.
SAMPLE* load_wav(PACKFILE* f, RGB*) { return load_wav_pf(f); }

}  // namespace

// Started once per process and left to its own exit handler. SYSTEM_NONE
// has no mutexes, so the timer and MIDI playback are never used.
void start_library_without_display() {
    static const bool started = [] {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(8);
        // With conversion off a bitmap keeps its file's depth, so the depth test in
        // load_checked_bitmap sees the real one.
        set_color_conversion(COLORCONV_NONE);
        return true;
    }();
    (void)started;
}

BITMAP* load_checked_bitmap(const char* path, RGB* palette) {
    start_library_without_display();
    std::vector<uint8_t> bytes;
    if (!read_regular(path, max_picture_bytes, bytes) || !bmp_header_acceptable(bytes.data(), bytes.size()))
        return nullptr;
    BITMAP* bmp = load_from_memory(bytes, load_bmp_pf, palette);
    if (bmp != nullptr && bitmap_color_depth(bmp) != 8) {
        destroy_bitmap(bmp);
        return nullptr;
    }
    return bmp;
}

SAMPLE* load_checked_sample(const char* path) {
    start_library_without_display();
    std::vector<uint8_t> bytes;
    if (!read_regular(path, max_sample_bytes, bytes) || !wav_sizes_acceptable(bytes.data(), bytes.size()))
        return nullptr;
    return load_from_memory(bytes, load_wav, nullptr);
}

MIDI* load_checked_midi(const char* path) {
    start_library_without_display();
    std::vector<uint8_t> bytes;
    if (!read_regular(path, max_tune_bytes, bytes)) return nullptr;
    const std::optional<player_tune> t = rebuild_tune(bytes.data(), bytes.size());
    if (!t) return nullptr;
    return library_midi(*t);
}

}  // namespace sf
