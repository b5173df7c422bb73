/*
 * Gives typed access to the raw items of WABSArrayIndex for integers, flags, long doubles and
 * offsets. Items are numbered from 1 and moved as bytes. The first three arrays set their count to
 * the capacity when built, so they can be written by index at once, while the offset index is
 * filled through AddOffset. The bulk fills write from item 1 onwards in one run and then clear the
 * sorted flag.
 */
#include "model/ValueArrays.h"

#include "text/Error.h"

#include <algorithm>
#include <limits>

namespace kinloom {

// ---------------------------------------------------------------- WIntArray

WIntArray::WIntArray(int capacity) : WABSArrayIndex(std::string(), capacity, 4, false)
{
    SetCount(capacity);
}

int WIntArray::Append(std::int32_t value) { return AddItem(&value); }

void WIntArray::Fill(std::int32_t value)
{
    const int count = GetCount();
    if (count == 0) return;
    char* p = ItemPtr(1);
    if (value == 0) {
        std::memset(p, 0, std::size_t(count) * 4);
    } else {
        for (int i = 0; i < count; ++i) std::memcpy(p + std::size_t(i) * 4, &value, 4);
    }
    // The values went in through the raw pointer, so the sorted flag has to be cleared here.
    SetSortedFlag(false);
}

void WIntArray::Increment(int n)
{
    if (!IsValidIndex(n)) return;
    // Wraps rather than overflowing: a memo counter must never be undefined behaviour.
    SetValue(n, static_cast<std::int32_t>(static_cast<std::uint32_t>(GetValue(n)) + 1u));
}

// ---------------------------------------------------------------- WBoolArray

WBoolArray::WBoolArray(int capacity) : WABSArrayIndex(std::string(), capacity, 1, false)
{
    SetCount(capacity);
}

void WBoolArray::SetFlag(int n, bool value)
{
    const std::uint8_t byte = value ? 1 : 0;
    SetItem(n, &byte);
}

bool WBoolArray::GetFlag(int n) const
{
    const char* p = ItemPtr(n);
    // Only the byte 1 reads as true; a null item pointer reads as false.
    return p && static_cast<std::uint8_t>(*p) == 1;
}

void WBoolArray::FillFlags(bool value)
{
    if (GetCount() == 0) return;
    std::memset(ItemPtr(1), value ? 1 : 0, static_cast<std::size_t>(GetCount()));
    SetSortedFlag(false);
}

// ---------------------------------------------------------------- WFloatArray

namespace {

// The x87 extended format keeps its value in the first 10 bytes of a long
// double; elsewhere the whole long double is stored.
constexpr int kFloatBytes =
    (std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10) ? 10 : int(sizeof(long double));

} // namespace

WFloatArray::WFloatArray(int capacity) : WABSArrayIndex(std::string(), capacity, kFloatBytes, false)
{
    SetCount(capacity);
}

void WFloatArray::SetValue(int n, long double value)
{
    char* p = ItemPtr(n);
    if (!p) return;
    std::memcpy(p, &value, kFloatBytes);
    SetSortedFlag(false);
}

long double WFloatArray::GetValue(int n) const
{
    long double value = 0.0L;
    if (const char* p = ItemPtr(n)) {
        // Where only 10 bytes are stored, the copy leaves the tail of value untouched; clearing it
        // first gives those bytes a fixed content.
        std::memset(&value, 0, sizeof value);
        std::memcpy(&value, p, kFloatBytes);
    }
    return value;
}

void WFloatArray::Fill(long double value)
{
    const int count = GetCount();
    if (count == 0) return;
    char* p = ItemPtr(1);
    // With 10-byte items the third starts at byte 20, which need not be aligned for a long double,
    // so the bytes are copied, not assigned.
    for (int i = 0; i < count; ++i) std::memcpy(p + std::size_t(i) * kFloatBytes, &value, kFloatBytes);
    SetSortedFlag(false);
}

// ---------------------------------------------------------------- WOffsetIndex

WOffsetIndex::WOffsetIndex(int capacity) : WABSArrayIndex(std::string(), capacity, 8, false) {}

int WOffsetIndex::AddOffset(std::int64_t offset) { return AddItem(&offset); }

std::int64_t WOffsetIndex::GetOffset(int n) const
{
    const char* p = ItemPtr(n);
    // Throws where WFloatArray::GetValue would return 0, so a missing item cannot be mistaken for
    // offset 0.
    if (!p) throw WError(FormatMessage(kIndexErrorMessage, n));
    std::int64_t offset;
    std::memcpy(&offset, p, 8);
    return offset;
}

} // namespace kinloom
