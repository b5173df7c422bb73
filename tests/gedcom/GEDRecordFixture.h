#pragma once
// Small GEDCOM files for the record tests: lines joined with a chosen line
// break, written to a temporary file and loaded into a WGEDCollection.
#include "gedcom/GEDCollection.h"
#include "model/ModelOptions.h"
#include "model/Progress.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace kinloom::test {

// The lines joined with eol after every line (also the last one unless lastEol is false).
inline std::string GedLines(std::initializer_list<std::string_view> lines, std::string_view eol = "\r\n",
                            bool lastEol = true)
{
    std::string text;
    std::size_t i = 0;
    for (std::string_view line : lines) {
        text += line;
        if (++i < lines.size() || lastEol) text += eol;
    }
    return text;
}

// A header with the given character set, the records, and the trailer.
inline std::string GedFile(std::string_view records, std::string_view charSet = "ASCII", std::string_view eol = "\r\n")
{
    std::string text = "0 HEAD";
    text += eol;
    text += "1 CHAR ";
    text += charSet;
    text += eol;
    text += records;
    text += "0 TRLR";
    text += eol;
    return text;
}

// A loaded collection over its own temporary file.
class LoadedGed {
public:
    explicit LoadedGed(std::string_view bytes, WModelOptions options = {})
        : File(bytes), Collection(File.Path(), options)
    {
        Loaded = Collection.Load(SilentProgress());
    }
    TempFile File;
    WGEDCollection Collection;
    bool Loaded = false;
};

} // namespace kinloom::test
