#pragma once
// The news file of the update check and what the news dialog shows of it,
// without any widget or network: the parser, the version message, the tree
// of groups and links with their pictures, and which copy of the file a
// download's outcome leaves to show, with its status text.
//
// The file is lines of "key=value" (the key is the text before the first
// "="), in any order; the first line of a key counts. "item<n>" (n 0..99)
// titles news group n; "subitem<n>-<m>" (m 0..99) is link m of group n,
// "title|address". The file comes from a web server: it is refused when it
// is larger than kNewsFileLimit, holds a NUL byte or has no "key=value" line.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/ModelOptions.h"

namespace kinloom {

inline constexpr std::size_t kNewsFileLimit = 256 * 1024;
// Of a link's address, at most this many characters are used.
inline constexpr std::size_t kNewsAddressLimit = 128;

class WNewsFile {
public:
    // None when the text is refused (see above).
    static std::optional<WNewsFile> Parse(std::string_view text);
    // The value of key; empty when the file has no such key.
    std::string Value(std::string_view key) const;
    bool Has(std::string_view key) const;

private:
    std::unordered_map<std::string, std::string> values_;
};

// The pictures of the tree's nodes.
enum WNewsPicture { kNewsGroupPicture = 0, kNewsLinkPicture = 1, kNewsZipPicture = 2, kNewsExePicture = 3 };
// The picture of a link by its address's extension (the text after its last
// ".", any letter case): zip, exe, anything else.
WNewsPicture NewsLinkPicture(std::string_view address);

struct WNewsLink {
    std::string Title;
    std::string Address;
    WNewsPicture Picture = kNewsLinkPicture;
};
struct WNewsGroup {
    std::string Title;
    std::vector<WNewsLink> Links;
};

struct WNewsView {
    bool ShowVersion = false;
    std::string VersionText;  // the label over the tree
    std::vector<WNewsGroup> Groups;
};

// What the dialog shows of a file: versionKey's value compared as text with
// runningVersion ("New Version ... of <product> is available" or "You have
// the latest version of Kinloom"), then groups 0..99 with links 0..99.
WNewsView BuildNewsView(const WNewsFile& file, std::string_view versionKey, std::string_view runningVersion,
                        std::string_view productName);

// How a download of the news file ended.
enum class WNewsDownload {
    Complete,   // a whole, successful answer that the parser accepts
    Failed,     // no connection, an error, a time-out, any other HTTP status
    NotFound,   // the server answered "not found" (HTTP 404 or 410)
    Refused,    // the answer was too large or is not a news file
};

struct WNewsOutcome {
    bool ShowFile = false;       // a file is read and shown
    bool UseEarlierCopy = false; // ... the earlier copy rather than the download
    std::string Status;          // the status bar's text (empty on success)
};

// Which file to show after a download and what the status bar says. The
// earlier copy takes over when the download brought nothing usable.
WNewsOutcome DecideNewsOutcome(WNewsDownload download, bool hasEarlierCopy);

// The start-up check is due when more than periodDays have passed since the
// midnight that began lastCheck; no stored date, or one after today (a clock
// put back), counts as long ago. now is today's date and the seconds since
// its midnight.
bool IsNewsCheckDue(const std::optional<WCalendarDay>& lastCheck, int periodDays, const WCalendarDay& today,
                    int secondsIntoToday);

} // namespace kinloom
