// screen-probe key-to-picture: how long from an arrow key pressed to the
// ship's pixels changing on the screen.
//
// The background slides under the ship all the time, and enemies and
// shots pass, so "anything changed near the ship" says nothing. Before
// each press the ship is watched standing still (no key held) while the
// background slides: the pixels round it that keep their colour all that
// time, less every colour that the edge of the watched rectangle (which is
// background) shows, are the ship. A background that repeats keeps its
// plain stretches plain, and those colours are the edge's too, so what is
// left is only the ship. After the press the first picture in which a
// twenty-fifth of those pixels differ is the ship moving. Four checks
// keep that honest: a picture that already differs before the press is
// not timed (an explosion, a shot over the ship: the ship is watched
// again), nor one that differs within 2 ms of it (a frame drawn before the
// key could be read); every so often a trial presses nothing and must see
// no move; and each timed move is checked to be the ship shifted towards
// the key.
#include "key_to_picture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "output_table.h"

namespace probe {
namespace {

struct standing_ship {
    std::vector<uint32_t> picture;  // the watched rectangle, as last seen
    std::vector<int> mask;          // the ship's pixels in it
    rect bounds;                    // their bounding box
};

class ship_watch {
public:
    ship_watch(x_link& link, const rect& ship)
        : margin_(std::max(ship.w, ship.h) / 2),
          start_{ship.x - margin_, ship.y - margin_},
          grab_(link, rect{ship.x - margin_, ship.y - margin_, ship.w + 2 * margin_, ship.h + 2 * margin_}) {}

    standing_ship learn(double ms);
    // The ship's pixels that differ now from `s` (after a read).
    int changed(const standing_ship& s) const;
    // Whether the picture now shows the ship of `s` shifted by whole
    // picture pixels towards `direction` (-1 left, +1 right) rather than not.
    bool shifted(const standing_ship& s, int direction, int scale) const;
    // Moves the rectangle so that the ship is in its middle: true if it moved.
    bool centre_on(const standing_ship& s);
    void back_to_start() { grab_.move_to(start_.x, start_.y); }
    void read() { grab_.read(); }

private:
    bool inner(int x, int y) const {
        const int edge = margin_ / 2;
        return x >= edge && y >= edge && x < grab_.area().w - edge && y < grab_.area().h - edge;
    }

    int margin_;
    rect start_;
    screen_grab grab_;
};

standing_ship ship_watch::learn(double ms) {
    const int w = grab_.area().w;
    const int h = grab_.area().h;
    standing_ship s;
    s.picture.resize(static_cast<size_t>(w * h));
    std::vector<char> constant(s.picture.size(), 1);
    std::vector<uint32_t> edge_colours;
    const double end = now_ms() + ms;
    for (bool first = true;; first = false) {
        grab_.read();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = grab_.pixel(x, y);
                uint32_t& kept = s.picture[static_cast<size_t>(y * w + x)];
                if (first) kept = p;
                if (p != kept) constant[static_cast<size_t>(y * w + x)] = 0;
                if (!inner(x, y)) edge_colours.push_back(p);
            }
        std::sort(edge_colours.begin(), edge_colours.end());
        edge_colours.erase(std::unique(edge_colours.begin(), edge_colours.end()), edge_colours.end());
        if (now_ms() >= end) break;
        sleep_until_ms(std::min(end, now_ms() + 8));
    }
    s.bounds = rect{w, h, 0, 0};
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            if (!inner(x, y) || !constant[static_cast<size_t>(i)]) continue;
            if (std::binary_search(edge_colours.begin(), edge_colours.end(), s.picture[static_cast<size_t>(i)])) continue;
            s.mask.push_back(i);
            s.bounds.x = std::min(s.bounds.x, x);
            s.bounds.y = std::min(s.bounds.y, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    s.bounds.w = right - s.bounds.x + 1;
    s.bounds.h = bottom - s.bounds.y + 1;
    return s;
}

int ship_watch::changed(const standing_ship& s) const {
    const int w = grab_.area().w;
    int n = 0;
    for (int i : s.mask)
        if (grab_.pixel(i % w, i / w) != s.picture[static_cast<size_t>(i)]) ++n;
    return n;
}

bool ship_watch::shifted(const standing_ship& s, int direction, int scale) const {
    const int w = grab_.area().w;
    auto matching = [&](int dx) {
        int n = 0;
        for (int i : s.mask) {
            const int x = i % w + dx;
            if (x >= 0 && x < w && grab_.pixel(x, i / w) == s.picture[static_cast<size_t>(i)]) ++n;
        }
        return n;
    };
    const int standing = matching(0);
    for (int d = 1; d <= 8; ++d)
        if (matching(direction * d * scale) > standing) return true;
    return false;
}

bool ship_watch::centre_on(const standing_ship& s) {
    const rect& a = grab_.area();
    const int dx = s.bounds.x + s.bounds.w / 2 - a.w / 2;
    const int dy = s.bounds.y + s.bounds.h / 2 - a.h / 2;
    if (std::abs(dx) <= margin_ / 4 && std::abs(dy) <= margin_ / 4) return false;
    const int x = a.x;
    const int y = a.y;
    grab_.move_to(a.x + dx, a.y + dy);
    return grab_.area().x != x || grab_.area().y != y;
}

double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const size_t rank = static_cast<size_t>(q * static_cast<double>(v.size()) + 0.999999);
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

}  // namespace

int key_to_picture(const key_to_picture_options& o) {
    x_link link;
    ship_watch watch(link, o.ship);
    std::mt19937 random(o.seed);
    std::uniform_real_distribution<double> phase(0, o.period_ms);
    const size_t least_ship = static_cast<size_t>(16 * o.scale * o.scale);

    std::vector<double> times;
    output_table table("trial key press latency_ms shifted");
    int trials = 0, missed = 0, taken_again = 0, lost = 0, lost_in_a_row = 0, controls = 0, false_moves = 0, shifted = 0;
    size_t next_key = 0;
    while (static_cast<int>(times.size()) + missed < o.presses) {
        standing_ship s = watch.learn(o.learn_ms);
        if (s.mask.size() < least_ship) {
            // No ship standing here: it is exploding, or came back where it started.
            ++lost;
            if (++lost_in_a_row > 60) throw std::runtime_error("no ship stood still in the watched part of the screen");
            watch.back_to_start();
            sleep_until_ms(now_ms() + 300);
            continue;
        }
        lost_in_a_row = 0;
        if (watch.centre_on(s)) continue;  // watched again, the edge clear of the ship
        const int threshold = std::max(4 * o.scale * o.scale, static_cast<int>(s.mask.size() / 25));
        sleep_until_ms(now_ms() + phase(random));
        double at = 0;
        while (link.wait_for_change(now_ms(), at)) {
        }  // earlier words taken, so the next change is told
        watch.read();
        if (watch.changed(s) >= threshold) {
            if (++taken_again > 5 * o.presses) throw std::runtime_error("the ship never stands still long enough");
            continue;
        }
        const bool control = o.control_every > 0 && trials % o.control_every == o.control_every - 1;
        ++trials;
        const std::string& key = o.keys[next_key % o.keys.size()];
        const double pressed = now_ms();
        if (!control) link.key(key, true);
        bool moved = false;
        const double until = pressed + (control ? 150 : o.timeout_ms);
        while (!moved && link.wait_for_change(until, at)) {
            watch.read();
            moved = watch.changed(s) >= threshold;
        }
        if (control) {
            ++controls;
            if (moved) ++false_moves;
            table.add({std::to_string(trials), "none", "no", moved ? std::to_string(at - pressed) : "-", "-"});
            continue;
        }
        link.key(key, false);
        if (moved && at - pressed < o.earliest_ms) {
            table.add({std::to_string(trials), key, "yes", std::to_string(at - pressed), "too-early"});
            if (++taken_again > 5 * o.presses) throw std::runtime_error("the ship never stands still long enough");
            sleep_until_ms(now_ms() + 50);
            continue;  // the same key again, the ship watched again
        }
        ++next_key;
        if (!moved) {
            ++missed;
            table.add({std::to_string(trials), key, "yes", "-", "-"});
            continue;
        }
        const bool towards = watch.shifted(s, key == "Left" ? -1 : key == "Right" ? 1 : 0, o.scale);
        if (towards) ++shifted;
        times.push_back(at - pressed);
        char latency[32];
        std::snprintf(latency, sizeof latency, "%.3f", at - pressed);
        table.add({std::to_string(trials), key, "yes", latency, towards ? "yes" : "no"});
        sleep_until_ms(now_ms() + 50);  // the release reaches the game, the ship stands
    }
    if (!o.table.empty()) table.write(o.table);

    std::printf("presses:       %zu timed, %d missed (no move within %.0f ms), %d taken again (the ship changed "
                "before the press or within %.0f ms of it), %d times no ship\n",
                times.size(), missed, o.timeout_ms, taken_again, o.earliest_ms, lost);
    std::printf("controls:      %d trials with no key pressed, %d saw the ship move\n", controls, false_moves);
    if (times.empty()) return 1;
    double mean = 0;
    for (double t : times) mean += t;
    mean /= static_cast<double>(times.size());
    std::printf("key to picture: median %.1f ms, 95%% %.1f ms, worst %.1f ms, mean %.1f ms, best %.1f ms\n",
                quantile(times, 0.5), quantile(times, 0.95), quantile(times, 1), mean, quantile(times, 0));
    std::printf("moves seen:    %d of %zu as the ship shifted towards the key\n", shifted, times.size());
    return 0;
}

}  // namespace probe
