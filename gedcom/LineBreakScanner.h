#pragma once
// The line-break scanner of the GEDCOM index: finds every CR and LF of a
// mapped text 64 bytes at a time.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kinloom {

// Every CR and LF of a text in turn, found 64 bytes at a time: the index
// scan looks only at the first bytes after each break.
class WLineBreakScanner {
public:
    WLineBreakScanner(const char* begin, const char* end) : block_(begin), end_(end) { Load(); }

    // The next CR or LF; nullptr at the end of the text.
    const char* Next()
    {
        while (mask_ == 0) {
            if (end_ - block_ <= 64) return nullptr;
            block_ += 64;
            Load();
        }
        const int bit = __builtin_ctzll(mask_);
        mask_ &= mask_ - 1;
        return block_ + bit;
    }

private:
    void Load()
    {
        const std::int64_t available = end_ - block_;
        mask_ = 0;
#if defined(__SSE2__)
        if (available >= 64) {
            const __m128i cr = _mm_set1_epi8('\r');
            const __m128i lf = _mm_set1_epi8('\n');
            for (int k = 0; k < 4; ++k) {
                __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block_ + 16 * k));
                std::uint64_t bits = static_cast<std::uint32_t>(
                    _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
                mask_ |= bits << (16 * k);
            }
            return;
        }
#endif
        const std::int64_t n = available < 64 ? available : 64;
        for (std::int64_t i = 0; i < n; ++i)
            if (block_[i] == '\r' || block_[i] == '\n') mask_ |= std::uint64_t(1) << i;
    }

    const char* block_;
    const char* end_;
    std::uint64_t mask_ = 0;
};

} // namespace kinloom
