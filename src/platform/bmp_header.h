// A look at a BMP file's header before the library loads it. Allegro's
// loader multiplies the width by the height in an int and fills the bitmap
// it made from that product, so a header that claims, say, 100000 x 100000
// pixels makes it write far past a small block. The game's pictures are a
// few dozen pixels across; anything larger than max_bmp_side is refused as
// if the file could not be read.
#pragma once

namespace sf {

constexpr int max_bmp_side = 4096;

// False when the file is a BMP whose header gives a width or height outside
// 0 to max_bmp_side; true otherwise (the library then judges the rest).
bool bmp_size_acceptable(const char* path);

}  // namespace sf
