// A run of frame pixels written as `scale` screen pixels each, every one
// looked up once in the palette. The usual scales are known to the
// compiler, which then writes each run in one or two vector stores.
#pragma once

#include <array>
#include <cstdint>

namespace sf {

template <typename Pixel, int fixed_scale>
void widen_run_at(const uint8_t* src, int count, Pixel* dst, int scale, const std::array<uint32_t, 256>& pixels) {
    const int n = fixed_scale > 0 ? fixed_scale : scale;
    for (int x = 0; x < count; ++x) {
        Pixel p = static_cast<Pixel>(pixels[src[x]]);
        for (int i = 0; i < n; ++i) *dst++ = p;
    }
}

template <typename Pixel>
void widen_run(const uint8_t* src, int count, Pixel* dst, int scale, const std::array<uint32_t, 256>& pixels) {
    switch (scale) {
        case 2: return widen_run_at<Pixel, 2>(src, count, dst, scale, pixels);
        case 3: return widen_run_at<Pixel, 3>(src, count, dst, scale, pixels);
        case 4: return widen_run_at<Pixel, 4>(src, count, dst, scale, pixels);
        case 5: return widen_run_at<Pixel, 5>(src, count, dst, scale, pixels);
        case 6: return widen_run_at<Pixel, 6>(src, count, dst, scale, pixels);
        default: return widen_run_at<Pixel, 0>(src, count, dst, scale, pixels);
    }
}

}  // namespace sf
