#pragma once
// The mapped PAF database and the one bounds-checked way to read it.
//
// Ownership: the collection owns its WPAFMMF; every pointer and text view
// handed out here points into the mapping and must not outlive it. Record
// objects keep such pointers, which is why they must not outlive their
// collection.
//
// Every read goes through Span or TextAt, which check offset and length
// against the file size first; a field read from a pointer returned by Span
// stays inside the span it was checked for.
#include "fileaccess/MMF.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kinloom {

class WPAFMMF : public WMMFReadOnly {
public:
    // Throws WError with the file-access message when the file cannot be mapped.
    explicit WPAFMMF(const std::string& fileName);

    std::uint64_t FileSize() const { return static_cast<std::uint64_t>(GetSize()); }
    // The bytes [offset, offset + length) when they lie wholly inside the file
    // and offset is not 0 (nothing is ever read at offset 0); nullptr otherwise.
    const unsigned char* Span(std::uint64_t offset, std::uint64_t length) const;
    // The bytes from offset up to the first zero byte, at most maxLength of
    // them, cut at the end of the file; empty when offset is 0 or outside.
    std::string_view TextAt(std::uint64_t offset, std::uint64_t maxLength) const;
};

namespace paf {

inline std::uint16_t U16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t U32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// 0 and 0xFFFFFFFF both mean "no link".
inline bool IsLive(std::uint32_t link)
{
    return link != 0 && link != 0xFFFFFFFFu;
}

// A record number from a link field: 0 unless the link is live and fits an int.
inline int RecordNumber(std::uint32_t link)
{
    return IsLive(link) && link <= static_cast<std::uint32_t>(INT_MAX) ? static_cast<int>(link) : 0;
}

// A fixed-width text field: its bytes up to the first zero or the width.
inline std::string_view FieldText(const unsigned char* record, int at, int width)
{
    const char* text = reinterpret_cast<const char*>(record + at);
    const void* zero = std::memchr(text, 0, static_cast<std::size_t>(width));
    return {text, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : static_cast<std::size_t>(width)};
}

inline bool AllZero(const unsigned char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

} // namespace paf

// Remembers the links a chain walk has passed, so that a chain that comes
// back to an earlier record ends there. Short chains (the usual case) are
// checked linearly; long ones move to a hash set.
class WPAFChainGuard {
public:
    // False when value was seen before; otherwise remembers it.
    bool Visit(std::uint64_t value)
    {
        if (set_.empty()) {
            for (std::uint64_t v : small_)
                if (v == value) return false;
            if (small_.size() < kSmall) {
                small_.push_back(value);
                return true;
            }
            set_.insert(small_.begin(), small_.end());
        }
        return set_.insert(value).second;
    }

private:
    static constexpr std::size_t kSmall = 32;
    std::vector<std::uint64_t> small_;
    std::unordered_set<std::uint64_t> set_;
};

} // namespace kinloom
