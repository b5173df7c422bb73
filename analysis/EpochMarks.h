#pragma once
// Marks over the individuals that a new walk clears in constant time.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kinloom {

// Per-walk "reached" marks over the individuals, reset by a new epoch instead
// of clearing the whole array on every walk.
class WEpochMarks {
public:
    // Starts a new walk over indices 0..count (grows the array when needed).
    void Begin(int count);
    bool IsMarked(int n) const
    {
        return n >= 0 && static_cast<std::size_t>(n) < marks_.size() && marks_[static_cast<std::size_t>(n)] == epoch_;
    }
    // Marks n; false when it was marked already in this walk or is out of range.
    bool Mark(int n)
    {
        if (n < 0 || static_cast<std::size_t>(n) >= marks_.size()) return false;
        std::uint32_t& mark = marks_[static_cast<std::size_t>(n)];
        if (mark == epoch_) return false;
        mark = epoch_;
        return true;
    }

private:
    std::vector<std::uint32_t> marks_;
    std::uint32_t epoch_ = 0;
};

} // namespace kinloom
