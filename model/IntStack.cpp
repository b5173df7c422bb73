/*
 * Keeps a stack in an array that grows only when the depth passes its earlier maximum. Popping
 * just lowers count_, so slots above it hold old values, which Push overwrites and the readers
 * ignore by stopping at count_.
 */
#include "model/IntStack.h"


namespace kinloom {

// ---------------------------------------------------------------- WIntStack

WIntStack::WIntStack() : items_(0) {}

void WIntStack::Push(std::int32_t value)
{
    if (count_ < highWater_) {
        items_.SetValue(count_ + 1, value);
    } else {
        items_.Append(value);
        highWater_ = items_.GetCount();
    }
    ++count_;
}

std::int32_t WIntStack::Pop()
{
    if (count_ == 0) return 0;
    return items_.GetValue(count_--);
}

std::int32_t WIntStack::Peek(int n) const
{
    if (count_ == 0 || n < 0 || n > count_) return 0;
    return items_.GetValue(n == 0 ? count_ : n);
}

void WIntStack::Clear()
{
    count_ = 0;
    // Zeroed together with count_, so that the next Push appends instead of writing to an old
    // slot.
    highWater_ = 0;
    items_.Clear();
}

bool WIntStack::Contains(std::int32_t value) const
{
    for (int i = 1; i <= count_; ++i)
        if (items_.GetValue(i) == value) return true;
    return false;
}

std::string WIntStack::ToText() const
{
    std::string text;
    for (int i = 1; i <= count_; ++i) {
        text += std::to_string(items_.GetValue(i));
        text += ',';
    }
    return text;
}

} // namespace kinloom
