#pragma once
// A stack of int32 values on an int array.
#include "model/ValueArrays.h"

#include <cstdint>
#include <string>

namespace kinloom {

// A stack of int32 values that reuses its slots; the statistics walks keep
// their current path in one to cut loops in malformed files.
class WIntStack {
public:
    WIntStack();

    void Push(std::int32_t value);
    // The top value (0 when empty); the depth never goes below 0.
    std::int32_t Pop();
    // Element n counted from the bottom (1 = bottom), n = 0 the top; 0 when
    // there is no such element.
    std::int32_t Peek(int n) const;
    bool IsEmpty() const { return count_ == 0; }
    int GetCount() const { return count_; }
    int GetHighWater() const { return highWater_; }
    void Clear();
    bool Contains(std::int32_t value) const;
    // Every current element in decimal, each followed by ",".
    std::string ToText() const;

private:
    WIntArray items_;
    int count_ = 0;
    int highWater_ = 0;
};

} // namespace kinloom
