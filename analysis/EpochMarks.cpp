#include "analysis/EpochMarks.h"

#include <algorithm>

namespace kinloom {

void WEpochMarks::Begin(int count)
{
    const std::size_t size = static_cast<std::size_t>(std::max(0, count)) + 1;
    if (marks_.size() < size) marks_.resize(size, epoch_);
    if (++epoch_ == 0) {
        // After 2^32 walks the stamps could repeat: start over from clean marks.
        std::fill(marks_.begin(), marks_.end(), 0u);
        epoch_ = 1;
    }
}

} // namespace kinloom
