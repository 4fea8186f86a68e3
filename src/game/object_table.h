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
// visited again in that pass.
#pragma once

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

template <class record>
class object_table {
public:
    int32_t count() const { return static_cast<int32_t>(rows_.size()); }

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

private:
    std::vector<record> rows_;
};

}  // namespace sf
