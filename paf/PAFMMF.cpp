/*
 * Turns file offsets into pointers and text views inside the mapping, checking them against its
 * size so that a bad link yields nullptr or an empty view.
 */
#include "paf/PAFMMF.h"

#include <algorithm>

namespace kinloom {

WPAFMMF::WPAFMMF(const std::string& fileName) : WMMFReadOnly(fileName) {}

const unsigned char* WPAFMMF::Span(std::uint64_t offset, std::uint64_t length) const
{
    const std::uint64_t size = FileSize();
    // Once offset <= size holds, the subtraction cannot wrap, whereas offset + length could: with
    // size 100 and offset 90, length 10 passes and 11 is refused.
    if (offset == 0 || offset > size || length > size - offset) return nullptr;
    return reinterpret_cast<const unsigned char*>(GetBase()) + offset;
}

std::string_view WPAFMMF::TextAt(std::uint64_t offset, std::uint64_t maxLength) const
{
    const std::uint64_t size = FileSize();
    if (offset == 0 || offset >= size) return {};
    const std::uint64_t n = std::min(maxLength, size - offset);
    const char* text = GetBase() + offset;
    const void* zero = std::memchr(text, 0, static_cast<std::size_t>(n));
    return {text, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : static_cast<std::size_t>(n)};
}

} // namespace kinloom
