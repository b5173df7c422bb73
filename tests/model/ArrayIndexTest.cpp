// Typed index arrays: range rules, fills, growth past the heap limit, the
// offset index's error and the integer stack.
#include "model/IntStack.h"
#include "model/ValueArrays.h"
#include "text/Error.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace kinloom {
namespace {

// Fixes how the index arrays and the integer stack behave at their edges. Positions count from 1;
// the value arrays read zero or false outside their range and ignore writes there, while the
// offset index throws. Three tests probe five-element arrays with this list: zero, a negative, one
// past the end and both int extremes. Others look into the raw buffer to check its layout and
// whether it is still in memory, and the stack tests cover slots used again after a pop.
const int kOutside[] = {0, -1, 6, INT_MIN, INT_MAX};  // for arrays of 5 elements

TEST(IntArray, IsSizedAndZeroFilled)
{
    WIntArray a(5);
    ASSERT_EQ(a.GetCount(), 5);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(a.GetValue(n), 0);
    WIntArray empty(0);
    EXPECT_EQ(empty.GetCount(), 0);
    // A negative size is treated as zero and is not an error.
    WIntArray negative(-7);
    EXPECT_EQ(negative.GetCount(), 0);
}

TEST(IntArray, OutsideTheRangeReadsZeroAndIgnoresWrites)
{
    WIntArray a(5);
    // The values 10 to 50 are all different, so an ignored write that landed on a neighbour would
    // show in the last loop.
    for (int n = 1; n <= 5; ++n) a.SetValue(n, n * 10);
    for (int n : kOutside) {
        a.SetValue(n, 99);
        a.Increment(n);
        EXPECT_EQ(a.GetValue(n), 0) << n;
        EXPECT_EQ(a.ItemPtr(n), nullptr) << n;
    }
    EXPECT_EQ(a.GetCount(), 5);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(a.GetValue(n), n * 10);
}

TEST(IntArray, AppendFillAndIncrement)
{
    WIntArray a(2);
    // Append returns the position of the new element: two are there already, so this one is 3.
    EXPECT_EQ(a.Append(-3), 3);
    EXPECT_EQ(a.GetValue(3), -3);
    a.Fill(7);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(a.GetValue(n), 7);
    a.Increment(2);
    EXPECT_EQ(a.GetValue(2), 8);
    a.SetValue(1, INT32_MAX);
    a.Increment(1);  // wraps instead of overflowing
    EXPECT_EQ(a.GetValue(1), INT32_MIN);
    a.Fill(0);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(a.GetValue(n), 0);
}

TEST(IntArray, GrowsPastTheHeapLimitWithContentsIntact)
{
    WIntArray a(0);
    EXPECT_TRUE(a.GetBuffer().IsInMemory());
    const int n = 200000;  // 800 KB: well past 64 KB
    // ASSERT stops at the first wrong position; EXPECT could report up to 200000 failures.
    for (int i = 1; i <= n; ++i) ASSERT_EQ(a.Append(i * 3), i);
    EXPECT_FALSE(a.GetBuffer().IsInMemory());
    for (int i = 1; i <= n; ++i) ASSERT_EQ(a.GetValue(i), i * 3) << i;
    EXPECT_EQ(a.GetValue(n + 1), 0);

    // A large capacity goes straight to a file, zero-filled.
    WIntArray big(100000);
    EXPECT_FALSE(big.GetBuffer().IsInMemory());
    EXPECT_EQ(big.GetValue(100000), 0);
    big.SetValue(100000, 5);
    EXPECT_EQ(big.GetValue(100000), 5);
}

TEST(ArrayIndex, BufferHeaderHoldsCountAndElementSize)
{
    WIntArray a(3);
    std::int32_t count, size;
    // The elements start after 16 header bytes, with the count at offset 8 and the element size at
    // 12. Three elements of 4 bytes therefore use 16 + 12 = 28 bytes.
    std::memcpy(&count, a.GetBuffer().PtrAt(8), 4);
    std::memcpy(&size, a.GetBuffer().PtrAt(12), 4);
    EXPECT_EQ(count, 0);  // written by Clear, refreshed on destruction
    EXPECT_EQ(size, 4);
    // Four different bytes, so a shifted or shortened copy would be noticed.
    a.SetValue(1, 0x01020304);
    std::int32_t first;
    std::memcpy(&first, a.GetBuffer().PtrAt(16), 4);
    EXPECT_EQ(first, 0x01020304);
    EXPECT_EQ(a.GetBuffer().GetUsedSize(), 16 + 3 * 4);
}

TEST(ArrayIndex, ShrinkingThenAddingReusesTheFreedPosition)
{
    WIntArray a(0);
    for (int i = 1; i <= 5; ++i) a.Append(i);
    // Positions 3 to 5 drop out of range at once, so the next Append takes position 3.
    a.SetCount(2);
    EXPECT_EQ(a.GetCount(), 2);
    EXPECT_EQ(a.GetValue(3), 0);
    EXPECT_EQ(a.Append(42), 3);
    EXPECT_EQ(a.GetValue(3), 42);
    // Growing again brings zeros, not the old values.
    a.SetCount(5);
    EXPECT_EQ(a.GetValue(4), 0);
    EXPECT_EQ(a.GetValue(5), 0);
    a.SetCount(-1);
    EXPECT_EQ(a.GetCount(), 0);
}

TEST(ArrayIndex, ClearEmptiesAndTheArrayFillsAgain)
{
    WIntArray a(4);
    a.SetValue(4, 9);
    a.Clear();
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetValue(1), 0);
    EXPECT_EQ(a.Append(6), 1);
    EXPECT_EQ(a.GetValue(1), 6);
}

TEST(ArrayIndex, EveryStoreClearsSorted)
{
    WIntArray a(3);
    a.MarkSorted();
    // Each kind of store is tested from a freshly marked array, because the store before it has
    // cleared the mark.
    EXPECT_TRUE(a.IsSorted());
    a.SetValue(1, 1);
    EXPECT_FALSE(a.IsSorted());
    a.MarkSorted();
    a.Append(1);
    EXPECT_FALSE(a.IsSorted());
    a.MarkSorted();
    a.SetValue(9, 1);  // ignored, and so not a store
    EXPECT_TRUE(a.IsSorted());
    EXPECT_FALSE(a.IsSorting());
}

TEST(BoolArray, OnlyAByteOfOneReadsTrue)
{
    WBoolArray b(5);
    b.SetFlag(1, true);
    // SetItem stores the raw byte, which lets a value in that SetFlag would not write. GetFlag
    // must compare with 1 and not merely test for nonzero.
    const std::uint8_t two = 2;
    b.SetItem(2, &two);
    EXPECT_TRUE(b.GetFlag(1));
    EXPECT_FALSE(b.GetFlag(2));
    EXPECT_EQ(static_cast<std::uint8_t>(*b.ItemPtr(1)), 1);
    for (int n : kOutside) {
        b.SetFlag(n, true);
        EXPECT_FALSE(b.GetFlag(n)) << n;
    }
    b.FillFlags(true);
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(b.GetFlag(n));
    b.FillFlags(false);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(b.GetFlag(n));
}

TEST(FloatArray, KeepsExtendedPrecisionAndTheRangeRules)
{
    WFloatArray f(5);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(f.GetValue(n), 0.0L);
    // The smallest step above 1, which is lost if the value passes through a narrower type on the
    // way.
    const long double fine = 1.0L + LDBL_EPSILON;  // not representable as a double on x87
    f.SetValue(3, fine);
    EXPECT_EQ(f.GetValue(3), fine);
    f.SetValue(4, -12345.625L);
    EXPECT_EQ(f.GetValue(4), -12345.625L);
    for (int n : kOutside) {
        f.SetValue(n, 1.5L);
        EXPECT_EQ(f.GetValue(n), 0.0L) << n;
    }
    f.Fill(-1.0L);  // the "not computed yet" mark of memo tables
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(f.GetValue(n), -1.0L);
    // A 64-bit mantissa means the x87 format, whose value fills 10 bytes; elements are stored
    // without the padding that sizeof would add.
    if (std::numeric_limits<long double>::digits == 64) {
        EXPECT_EQ(f.GetElementSize(), 10);
    }
}

TEST(OffsetIndex, HoldsOffsetsBeyond4GiB)
{
    WOffsetIndex index(0);
    EXPECT_EQ(index.GetCount(), 0);
    // 5 * 2^32 + 17 = 21474836497; cut to 32 bits it would read back as 17.
    const std::int64_t big = (std::int64_t{5} << 32) + 17;
    EXPECT_EQ(index.AddOffset(0), 1);
    EXPECT_EQ(index.AddOffset(big), 2);
    EXPECT_EQ(index.GetOffset(1), 0);
    EXPECT_EQ(index.GetOffset(2), big);
}

TEST(OffsetIndex, OutsideTheRangeThrowsTheIndexMessage)
{
    // The 4 does not create elements, unlike the size given to WIntArray: after one AddOffset only
    // index 1 is valid, so 2 must already throw.
    WOffsetIndex index(4);
    index.AddOffset(100);
    for (int n : {0, 2, -3}) {
        try {
            index.GetOffset(n);
            // Reached only if GetOffset returns normally; without this line a missing exception
            // would pass unnoticed.
            ADD_FAILURE() << "no error for " << n;
        } catch (const WError& e) {
            EXPECT_EQ(std::string(e.what()), "Error: In valid index value = " + std::to_string(n));
        }
    }
}

TEST(IntStack, ReusesSlotsBelowTheHighWaterMark)
{
    WIntStack s;
    s.Push(5);
    s.Push(6);
    EXPECT_EQ(s.Pop(), 6);
    // The 7 goes into the slot the popped 6 had, so the high-water mark stays at 2 although three
    // values were pushed.
    s.Push(7);
    EXPECT_EQ(s.GetCount(), 2);
    EXPECT_EQ(s.GetHighWater(), 2);
    EXPECT_EQ(s.Peek(1), 5);
    EXPECT_EQ(s.Peek(2), 7);
    // Position 0 means the top of the stack; 1 is the bottom.
    EXPECT_EQ(s.Peek(0), 7);
    // The text runs from bottom to top, with a comma after every value including the last.
    EXPECT_EQ(s.ToText(), "5,7,");
    EXPECT_TRUE(s.Contains(5));
    EXPECT_FALSE(s.Contains(6));  // popped, though still in its slot
    EXPECT_EQ(s.Peek(3), 0);
    EXPECT_EQ(s.Peek(-1), 0);
}

TEST(IntStack, EmptyStackGivesZeros)
{
    WIntStack s;
    EXPECT_TRUE(s.IsEmpty());
    // Popping an empty stack gives 0 and leaves the count at 0. A stored 0 looks the same, so only
    // IsEmpty tells them apart.
    EXPECT_EQ(s.Pop(), 0);
    EXPECT_EQ(s.GetCount(), 0);
    EXPECT_EQ(s.Peek(0), 0);
    EXPECT_EQ(s.ToText(), "");
    s.Push(1);
    s.Push(2);
    // Clear resets the high-water mark too, so the next push starts again at position 1.
    s.Clear();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetHighWater(), 0);
    EXPECT_FALSE(s.Contains(1));
    s.Push(3);
    EXPECT_EQ(s.Peek(1), 3);
    EXPECT_EQ(s.GetHighWater(), 1);
}

} // namespace
} // namespace kinloom
