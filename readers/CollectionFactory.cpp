#include "readers/CollectionFactory.h"

#include "gedcom/GEDCollection.h"
#include "paf/PAFCollection.h"

#include <cstdio>
#include <cstring>

namespace kinloom {

namespace {

// Up to n bytes from the start of the file; fewer when it is shorter or unreadable.
std::size_t ReadHead(const std::string& path, unsigned char* buffer, std::size_t n)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    std::size_t got = std::fread(buffer, 1, n, file);
    std::fclose(file);
    return got;
}

// The lower-cased extension with its dot, taken from the file name only.
std::string LowerExtension(const std::string& path)
{
    std::size_t slash = path.find_last_of("/\\");
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return ext;
}

// The PAF readers are created here, by the version DetectPAFVersion found
// (300: WPAF3Collection, 400: WPAF4Collection, 500: WPAF5Collection); any
// other value is an unknown PAF format.
std::unique_ptr<WABSCollection> CreatePAFCollection(const std::string& path, int version,
                                                    const WModelOptions& options)
{
    return WPAFCollection::Create(path, version, options);
}

} // namespace

int FileTypeFromExtension(std::string_view ext)
{
    if (ext == ".ged" || ext == ".sub" || ext == ".xxx") return kFileTypeGEDCOM;
    if (ext == ".paf") return kFileTypePAF;
    if (ext == ".ftw" || ext == ".fbk") return 4;
    if (ext == ".tmg") return 5;
    if (ext == ".pjc") return 6;
    if (ext == ".rmg") return 7;
    return kFileTypeNone;
}

bool IsUnicodeFile(const std::string& path)
{
    unsigned char head[4] = {};
    const std::size_t n = ReadHead(path, head, sizeof head);
    if (n >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF))) return true;
    // UTF-16 without a byte-order mark: the first characters are ASCII, so
    // every other byte is zero. An 8-bit or UTF-8 GEDCOM file has none there.
    for (std::size_t i = 0; i < n; ++i)
        if (head[i] == 0) return true;
    return false;
}

int DetectPAFVersion(const std::string& path)
{
    unsigned char head[12] = {};
    const std::size_t n = ReadHead(path, head, sizeof head);
    auto field = [&](std::size_t start) {
        std::string text;
        for (std::size_t i = start; i < start + 4 && i < n && head[i] != 0; ++i) text += static_cast<char>(head[i]);
        return text;
    };
    const std::string first = field(4);
    const std::string second = field(8);
    if (second == "300") return 300;
    if (second == "400") return 400;
    if (second == "PAF" && first == "500") return 500;
    return 1;
}

WCreateResult CreateCollection(const std::string& path, int fileType, WModelOptions options)
{
    WCreateResult result;
    if (fileType == 0) fileType = FileTypeFromExtension(LowerExtension(path));
    switch (fileType) {
    case kFileTypeGEDCOM:
        if (IsUnicodeFile(path)) {
            result.ErrorText = std::string(kUnicodeGEDCOMMessage) + path;
            return result;
        }
        result.Collection = std::make_unique<WGEDCollection>(path, options);
        return result;
    case kFileTypePAF:
        result.Collection = CreatePAFCollection(path, DetectPAFVersion(path), options);
        if (!result.Collection) result.ErrorText = kUnknownPAFFormat;
        return result;
    default:
        result.ErrorText = kUnknownFileFormat;
        return result;
    }
}

} // namespace kinloom
