// The object tables: every moving thing lives in one. Records are numbered
// from 1 to count() in the order they were appended; a removal closes the
// gap and keeps the order of the rest.
//
// Every pass over a table follows one convention:
//
//     for (int i = 1; i <= table.count(); ++i) { visit record i; maybe remove(i); }
//
// The count is read again before each visit, and the index goes on by one
// after a removal, so the record that moves into a removed slot is not
// visited again in that pass. pass() makes such a pass in one sweep: a
// removal there moves no record but those still to come, each once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sf {

struct enemy_record {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t kind = 0;
    int8_t dx = 0;
    int8_t dy = 0;
    int32_t energy = 0;
    int32_t timer = 0;
};

struct shot_record {
    int32_t x = 0;
    int32_t y = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    uint8_t dead = 0;  // 0 while the shot flies, 255 to have it removed in this visit
};

// No real level comes near this many records in a table (a day of the
// hoverer that rises for ever leaves some 93,000 enemy shots); a game whose
// table holds more ends.
constexpr int32_t most_records = 1'000'000;

template <class record>
class object_table {
public:
    int32_t count() const { return static_cast<int32_t>(rows_.size()); }
    bool too_full() const { return count() > most_records; }

    // Record i, for 1 <= i <= count().
    record& operator[](int32_t i) { return rows_[static_cast<size_t>(i - 1)]; }
    const record& operator[](int32_t i) const { return rows_[static_cast<size_t>(i - 1)]; }

    // Grows the table by k records in one step and returns the number of
    // the first new one; the caller fills every field. A failure to grow
    // throws std::bad_alloc, which ends the game with "scrollfire: out of memory".
    int32_t append(int32_t k = 1) {
        rows_.resize(rows_.size() + static_cast<size_t>(k));
        return count() - k + 1;
    }

    // Removes record i; the records behind it move down one slot.
    void remove(int32_t i) { rows_.erase(rows_.begin() + (i - 1)); }

    // One pass by the convention: visit(i) visits record i and says whether
    // it is to be removed; the record that then moves into its slot goes to
    // skipped(i) instead of being visited (a shot pass draws it), and the
    // pass goes on after it. While a record is visited, the records before
    // it that stay already stand in their final slots, so a visit reads and
    // changes only the record it is given. stop() is asked before each
    // visit; true ends the pass there, the records not yet visited kept as
    // they are.
    template <class visit_fn, class skipped_fn, class stop_fn>
    void pass(visit_fn visit, skipped_fn skipped, stop_fn stop) {
        const size_t n = rows_.size();
        size_t kept = 0;  // records in their final slots
        size_t next = 0;  // the next record to visit
        while (next < n && !stop()) {
            // The record is visited in the slot it has moved down to.
            if (kept != next) rows_[kept] = rows_[next];
            const bool removed = visit(static_cast<int32_t>(kept + 1));
            ++next;
            if (!removed) {
                ++kept;
                continue;
            }
            if (next == n) break;
            rows_[kept] = rows_[next];
            skipped(static_cast<int32_t>(kept + 1));
            ++kept;
            ++next;
        }
        if (kept != next) kept = static_cast<size_t>(std::copy(rows_.begin() + static_cast<ptrdiff_t>(next), rows_.end(),
                                                            rows_.begin() + static_cast<ptrdiff_t>(kept)) - rows_.begin());
        rows_.resize(kept);
    }

private:
    std::vector<record> rows_;
};

}  // namespace sf
