/*
 * Holds the one set of figures that the benchmarks fill in and prints it as the closing report.
 * Benchmarks write through figures() while they run, and print_summary reads the same object
 * afterwards, so it must come after the run. Results are looked up by level name, size or
 * operation; a benchmark that did not run is left out or shown as a dash. The growth part also
 * fits a cost model to its points.
 */
#include "summary.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "bench_game.h"

namespace sf::bench {

summary& figures() {
    // Created on the first call; callers share it by reference.
    static summary s;
    return s;
}

namespace {

// Least squares for t = a*n*m + b*n + c*m + d in relative error (each
// equation divided by its own t), so that the small frames count as much
// as the large ones.
std::array<double, 4> fit_growth(const std::map<std::pair<int, int>, double>& points) {
    // The normal equations: four columns for a, b, c and d, and a fifth for the right side.
    double ata[4][5] = {};
    for (const auto& [nm, t] : points) {
        double n = nm.first, m = nm.second;
        // For n = 10, m = 100 and t = 2000 ns the row is 0.5, 0.005, 0.05, 0.0005; t must not be
        // 0.
        double row[4] = {n * m / t, n / t, m / t, 1 / t};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) ata[i][j] += row[i] * row[j];
            // The right side of each equation is t / t = 1, so the row itself is what adds up
            // here.
            ata[i][4] += row[i];
        }
    }
    for (int c = 0; c < 4; ++c) {  // Gauss-Jordan with partial pivoting
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(ata[r][c]) > std::fabs(ata[pivot][c])) pivot = r;
        for (int k = 0; k < 5; ++k) std::swap(ata[c][k], ata[pivot][k]);
        for (int r = 0; r < 4; ++r) {
            // A column whose best pivot is 0 cannot be eliminated; its unknown comes out as 0
            // below.
            if (r == c || ata[c][c] == 0) continue;
            double f = ata[r][c] / ata[c][c];
            for (int k = 0; k < 5; ++k) ata[r][k] -= f * ata[c][k];
        }
    }
    std::array<double, 4> x{};
    for (int i = 0; i < 4; ++i) x[static_cast<size_t>(i)] = ata[i][i] == 0 ? 0 : ata[i][4] / ata[i][i];
    return x;
}

double percent(double part, double whole) { return whole > 0 ? 100 * part / whole : 0; }

void print_levels(const summary& s) {
    // 1e9 / 70 ns prints as 14.29 ms, and one percent of it as 143 us.
    std::printf("Frame period at 70 Hz: %.2f ms; the target is a whole frame under 1%% of it (%.0f us).\n\n",
                frame_period_ns / 1e6, frame_period_ns / 100 / 1e3);
    for (const level_survey& v : s.surveys) {
        std::printf("Level \"%s\" (%s): %lld frames (%.1f s of play), ended by %s, %d lives left.\n", v.name.c_str(),
                    v.dir.c_str(), static_cast<long long>(v.frames), static_cast<double>(v.frames) / 70,
                    v.ending.c_str(), v.lives_left);
        std::printf("  Tables at most: enemies %d, enemy shots %d, shots %d, side shots %d, fast shots %d; "
                    "%.1f sprites a frame on average.\n",
                    v.most_enemies, v.most_enemy_shots, v.most_shots, v.most_side_shots, v.most_fast_shots,
                    v.frames > 0 ? static_cast<double>(v.sprite_draws) / static_cast<double>(v.frames) : 0.0);
        // Figures are matched by level name, so two surveys with one name would show the same
        // figures.
        auto lf = s.levels.find(v.name);
        if (lf != s.levels.end()) {
            const level_figures& f = lf->second;
            std::printf("  Whole frame: mean %.1f us = %.3f%% of the period, 99th percentile %.1f us = %.3f%%, "
                        "worst %.1f us = %.3f%%.\n",
                        f.mean_ns / 1e3, percent(f.mean_ns, frame_period_ns), f.p99_ns / 1e3,
                        percent(f.p99_ns, frame_period_ns), f.max_ns / 1e3, percent(f.max_ns, frame_period_ns));
            std::printf("  The whole level at %.0f frames/s, %.0f times the display's 70. Target (mean under 1%%): %s.\n",
                        f.frames_per_s, f.frames_per_s / 70, f.mean_ns < frame_period_ns / 100 ? "met" : "MISSED");
        }
        double total = 0;
        for (double ns : v.phase_ns) total += ns;
        std::printf("  Share of each phase in the frame cost:");
        // The survey fills phase_ns by the index in frame_phases, so names and times line up.
        for (size_t p = 0; p < phase_count; ++p) std::printf("%s %s %.1f%%", p ? "," : "", frame_phases[p].name, percent(v.phase_ns[p], total));
        std::printf(".\n");
        auto pf = s.pixels.find(v.name);
        // memcpy_ns stays 0 unless memcpy_bound has run; the test also keeps the ratio from
        // dividing by 0.
        if (pf != s.pixels.end() && pf->second.memcpy_ns > 0) {
            const pixel_figures& p = pf->second;
            double ratio = p.pixel_ns / p.memcpy_ns;
            std::printf("  Pixel work of its busiest frame (frame %lld: %ld draws, %ld bytes): %.1f us; memory bound "
                        "%.1f us; ratio %.2f. Target (3 or less): %s.\n",
                        static_cast<long long>(v.busiest_frame), p.draws, p.bytes, p.pixel_ns / 1e3,
                        p.memcpy_ns / 1e3, ratio, ratio <= 3 ? "met" : "MISSED");
        }
        std::printf("\n");
    }
}

void print_growth(const summary& s) {
    if (s.growth_ns.empty()) return;
    std::array<double, 4> k = fit_growth(s.growth_ns);
    std::printf("Growth, one frame with n hoverers and m straight shots (us; ns per pair):\n");
    std::printf("   n \\ m ");
    for (int m : {10, 100, 1000}) std::printf("%22d", m);
    std::printf("\n");
    double worst = 0;
    // These sizes repeat the ones that growth_bench registers; a size added only there would enter
    // the fit but not this table or the worst error.
    for (int n : {10, 100, 1000}) {
        std::printf("  %5d  ", n);
        for (int m : {10, 100, 1000}) {
            auto it = s.growth_ns.find({n, m});
            if (it == s.growth_ns.end()) {
                std::printf("%22s", "-");
                continue;
            }
            double t = it->second;
            double model = k[0] * n * m + k[1] * n + k[2] * m + k[3];
            // Relative error, whose squares the fit minimises: a model of 1100 ns against 1000
            // measured gives 0.1.
            worst = std::max(worst, std::fabs(model - t) / t);
            // At n = 100 and m = 1000, 2,000,000 ns prints as 2000.0 us and 20.00 ns per pair.
            std::printf("%12.1f us %5.2f ns", t / 1e3, t / (static_cast<double>(n) * m));
        }
        std::printf("\n");
    }
    std::printf("  Fit: %.3f ns per pair, %.1f ns per hoverer, %.1f ns per shot, %.1f us per frame; "
                "the worst point is %.1f%% off the fit.\n\n",
                k[0], k[1], k[2], k[3] / 1e3, 100 * worst);
}

void print_tables(const summary& s) {
    if (s.table_ns.empty()) return;
    std::printf("Object tables (ns per operation, a table of shot records):\n");
    std::printf("  %-28s%12s%12s%12s\n", "records", "10", "1000", "100000");
    // These names must match the keys that table_bench writes letter for letter, or the cell shows
    // a dash.
    for (const char* op : {"append+remove_last", "remove_first+append", "remove_middle+append"}) {
        std::printf("  %-28s", op);
        for (int n : {10, 1000, 100000}) {
            auto it = s.table_ns.find({op, n});
            if (it == s.table_ns.end()) std::printf("%12s", "-");
            else std::printf("%12.1f", it->second);
        }
        std::printf("\n");
    }
    std::printf("\n");
}

}  // namespace

void print_summary() {
    const summary& s = figures();
    std::printf("\n==== bench/frame: the figures of this run ====\n\n");
    print_levels(s);
    print_growth(s);
    print_tables(s);
}

}  // namespace sf::bench
