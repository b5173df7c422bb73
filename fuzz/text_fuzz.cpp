// Fuzz entry of the text decoders and keys: whatever the bytes, every decoder
// hands out well-formed UTF-8, a valid input decodes to itself as UTF-8, and
// keys and cuts stay well-formed and within their limits.
#include "text/Encoding.h"
#include "text/TextKeys.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kinloom;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (WTextEncoding e : {WTextEncoding::Unknown, WTextEncoding::Ansel, WTextEncoding::Utf8,
                            WTextEncoding::Windows1252, WTextEncoding::Cp437, WTextEncoding::Latin1}) {
        const std::string text = DecodeText(e, bytes);
        Check(IsValidUtf8(text));
        const std::string key = MakeSortKey(text, 47);
        Check(key.size() <= 47 && IsValidUtf8(key));
        Check(IsValidUtf8(FastUpperCase(text)) && IsValidUtf8(RemoveAccents(text)));
        Check(Soundex(text).size() == 0 || Soundex(text).size() == 4);
        for (std::size_t cut : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(15)})
            Check(IsValidUtf8(CutAtCharBoundary(text, cut)));
    }
    Check(IsValidUtf8(bytes) == (DecodeUtf8(bytes) == bytes));
    return 0;
}
