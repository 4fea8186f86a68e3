#include "busy_level.h"

namespace sf::bench {
namespace {

struct wave_kind {
    uint8_t kind;
    int8_t dx, dy;
    uint16_t energy;
};

// Kinds 1 to 8 in turn; the steps are the ones a level would give them.
constexpr wave_kind kinds[] = {
    {1, 1, 2, 3}, {2, 2, 1, 4}, {3, 0, 1, 2}, {4, 1, 0, 12},
    {5, 0, 2, 3}, {6, 0, 2, 3}, {7, 0, 1, 3}, {8, 1, 1, 0},
};

void spawn(std::vector<uint8_t>& out, const wave_kind& k, uint16_t x) {
    out.insert(out.end(), {254, k.kind, static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x & 255),
                           static_cast<uint8_t>(k.dx), static_cast<uint8_t>(k.dy),
                           static_cast<uint8_t>(k.energy >> 8), static_cast<uint8_t>(k.energy & 255)});
}

}  // namespace

std::vector<uint8_t> busy_level_script() {
    std::vector<uint8_t> out = {250, 1, 249, 3};
    constexpr int waves = 64;
    for (int w = 0; w < waves; ++w) {
        const wave_kind& k = kinds[w % 8];
        // One twin gun and two loopers at a time, whose shots come in walls;
        // four of every other kind, spread across the screen.
        int count = k.kind == 4 ? 1 : k.kind == 7 ? 2 : 4;
        int spacing = k.kind == 7 ? 160 : 64;
        for (int i = 0; i < count; ++i) spawn(out, k, static_cast<uint16_t>(16 + (i * spacing + w * 20) % 272));
        if (w % 16 == 15) out.push_back(251);
        out.insert(out.end(), {253, 10});  // a new wave every 80 frames
    }
    return out;
}

}  // namespace sf::bench
