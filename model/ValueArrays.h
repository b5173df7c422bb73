#pragma once
// The arrays of plain values: int32 (WIntArray), flags (WBoolArray), extended
// floats (WFloatArray) and 64-bit record offsets (WOffsetIndex). Ownership,
// indices and reads outside the range as for every array (model/ABSArrayIndex.h).
#include "model/ABSArrayIndex.h"

#include <cstdint>
#include <cstring>

namespace kinloom {

// int32 elements, created with `capacity` zeros.
class WIntArray : public WABSArrayIndex {
public:
    explicit WIntArray(int capacity);

    virtual void SetValue(int n, std::int32_t value) { SetItem(n, &value); }
    // Inline: whole-file loops read these tables once per individual.
    virtual std::int32_t GetValue(int n) const
    {
        std::int32_t value = 0;
        if (const char* p = ItemPtr(n)) std::memcpy(&value, p, sizeof value);
        return value;
    }
    // Appends v; returns the new count.
    int Append(std::int32_t value);
    void Fill(std::int32_t value);
    // Adds 1 to element n when n is valid.
    void Increment(int n);
};

// One byte per element, created with `capacity` false flags. A flag is true
// only when its byte is exactly 1.
class WBoolArray : public WABSArrayIndex {
public:
    explicit WBoolArray(int capacity);

    void SetFlag(int n, bool value);
    bool GetFlag(int n) const;
    void FillFlags(bool value);
};

// Extended-precision floats (the 10 bytes of an x87 long double where the
// platform has one), created with `capacity` zeros. Memo tables fill with -1.0
// to mean "not computed yet".
class WFloatArray : public WABSArrayIndex {
public:
    explicit WFloatArray(int capacity);

    virtual void SetValue(int n, long double value);
    virtual long double GetValue(int n) const;
    void Fill(long double value);
};

// Byte offsets of records in a mapped file. Elements are 64-bit so that files
// over 2 GiB index correctly. Starts empty; `capacity` only sizes the buffer.
class WOffsetIndex : public WABSArrayIndex {
public:
    explicit WOffsetIndex(int capacity);

    // Appends; returns the new count.
    int AddOffset(std::int64_t offset);
    // Throws WError("Error: In valid index value = n") outside 1..count.
    std::int64_t GetOffset(int n) const;
};

} // namespace kinloom
