#include "autopilot/flight.h"

#include <algorithm>

#include "autopilot/autopilot.h"
#include "level/level_decoder.h"

namespace sf {
namespace {

// Script runs within the look-ahead, one more for safety.
constexpr int runs_looked_ahead = 4;

}  // namespace

size_t autopilot_flight::reach_from(size_t at, int waits_left) {
    const size_t past_end = script_ ? script_->size() + 1 : 1;
    // The script as the look-ahead's runs could read it, a wait for an empty
    // table ending at once: a run while it waits counts the wait down.
    int64_t runs = runs_looked_ahead - std::min(waits_left, runs_looked_ahead);
    if (runs == 0) return at;
    // The position lies on the end of a code (or at 0); find the code after it.
    auto next = std::upper_bound(op_ends_.begin(), op_ends_.end(), at);
    if (at > 0 && (next == op_ends_.begin() || *(next - 1) != at)) return past_end;
    for (; next != op_ends_.end(); ++next) {
        const size_t i = static_cast<size_t>(next - op_ends_.begin());
        if (!op_takes_run_[i]) continue;
        runs -= 1 + op_waits_[i];
        if (runs <= 0) return *next;
    }
    return past_end;
}

void autopilot_flight::adopt(const level_bytes& script) {
    script_ = script;
    op_ends_.clear();
    op_takes_run_.clear();
    op_waits_.clear();
    if (!script_) return;
    for (const script_op& op : decode_script(*script_)) {
        op_ends_.push_back(op.offset + op.size);
        op_takes_run_.push_back(op.type != script_op_type::spawn || op.cut_short);
        // The runs a wait of n leaves the script counting down (n - 1 in 16
        // bits, as the game keeps it); a count cut short reads as 255.
        int64_t waits = 0;
        if (op.type == script_op_type::wait) waits = op.cut_short ? 65534 : op.value == 0 ? 65535 : op.value - 1;
        op_waits_.push_back(waits);
    }
}

key_set autopilot_flight::keys(const game& g, int64_t frame) {
    const level_bytes& script = g.files ? g.files->level_data : level_bytes();
    if (script != script_ || !(g.assist == assist_)) {
        // Another game than the one flown or taken: a flight of its own.
        adopt(script);
        assist_ = g.assist;
        keys_.clear();
        reach_.clear();
        reusable_ = 0;
        taken_ = 0;
    }
    const size_t f = static_cast<size_t>(frame);
    if (frame < reusable_ && f < keys_.size()) return keys_[f];
    keys_.resize(std::min(keys_.size(), f));
    reach_.resize(keys_.size());
    reusable_ = std::min<int64_t>(reusable_, frame);
    const key_set chosen = autopilot_keys(g);
    keys_.push_back(chosen);
    reach_.push_back(reach_from(g.level_file.position(), g.wait_for_next_code));
    return chosen;
}

void autopilot_flight::take_from(const autopilot_flight& earlier, const level_bytes& script, const assists& assist) {
    adopt(script);
    assist_ = assist;
    keys_.clear();
    reach_.clear();
    reusable_ = 0;
    taken_ = 0;
    if (!earlier.script_ || !script || !(earlier.assist_ == assist)) return;
    // The bytes both versions share.
    const std::vector<uint8_t>& a = *earlier.script_;
    const std::vector<uint8_t>& b = *script;
    const size_t common = std::min(a.size(), b.size());
    const size_t shared = static_cast<size_t>(
        std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(common), b.begin()).first - a.begin());
    size_t n = 0;
    while (n < earlier.reach_.size() && earlier.reach_[n] <= shared) ++n;
    keys_.assign(earlier.keys_.begin(), earlier.keys_.begin() + static_cast<std::ptrdiff_t>(n));
    reach_.assign(earlier.reach_.begin(), earlier.reach_.begin() + static_cast<std::ptrdiff_t>(n));
    reusable_ = static_cast<int64_t>(n);
    taken_ = reusable_;
}

}  // namespace sf
