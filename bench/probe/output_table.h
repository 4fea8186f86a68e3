// A table of words, one row a line, written whole or not at all.
#pragma once

#include <string>
#include <vector>

namespace probe {

class output_table {
public:
    explicit output_table(std::string header) : text_(std::move(header) + "\n") {}
    void add(const std::vector<std::string>& cells);
    // Under a temporary name first, renamed when complete; throws
    // std::runtime_error naming the file when it cannot be written.
    void write(const std::string& path) const;

private:
    std::string text_;
};

}  // namespace probe
