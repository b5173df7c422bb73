#pragma once
// The reader factory: picks a reader for a genealogy file by its extension
// (and, for PAF, by the version bytes) and builds an unloaded collection.
// The caller owns the collection, calls Load on it and frees it.
#include "model/ABSCollection.h"
#include "model/ModelOptions.h"

#include <memory>
#include <string>
#include <string_view>

namespace kinloom {

// Messages shown when no reader can be created.
inline constexpr const char* kUnknownFileFormat = "Unknown file format";
inline constexpr const char* kUnknownPAFFormat = "Unknown PAF file format";
// Followed directly by the path.
inline constexpr const char* kUnicodeGEDCOMMessage = "Error: Cannot read unicode GEDCOM file\r";

// File-type code of a lower-cased extension with its dot (".ged" gives 1,
// ".paf" 2, ".ftw"/".fbk" 4, ".tmg" 5, ".pjc" 6, ".rmg" 7, anything else 0).
int FileTypeFromExtension(std::string_view ext);

// True when the file starts with a UTF-16 byte-order mark (FF FE or FE FF) or
// has a zero byte among its first four bytes (UTF-16 without a mark). A file
// that cannot be read counts as not Unicode.
bool IsUnicodeFile(const std::string& path);

// 300, 400 or 500 from the version fields at bytes 4..7 and 8..11 of a PAF
// file; 1 when the file cannot be read or the fields name no known version.
int DetectPAFVersion(const std::string& path);

struct WCreateResult {
    std::unique_ptr<WABSCollection> Collection;  // none when ErrorText is set
    std::string ErrorText;
};

// A collection for the file, constructed but not loaded. fileType 0 chooses
// by the extension. Failure texts: "Unknown file format", "Unknown PAF file
// format", or the Unicode message followed by the path. A file that exists
// but cannot be mapped throws WError with the file-access message.
WCreateResult CreateCollection(const std::string& path, int fileType = 0, WModelOptions options = {});

} // namespace kinloom
