/*
 * Turns the news text of the update check into what the dialog shows; the only state kept is the
 * parsed key map. Parse either refuses the text or returns a filled WNewsFile, and BuildNewsView
 * then looks up numbered keys in it, trimming and cutting the values on their way into the view.
 * DecideNewsOutcome picks the copy to show, and IsNewsCheckDue works from dates alone; neither of
 * them reads a WNewsFile.
 */
#include "viewlogic/NewsFile.h"

#include <chrono>

#include "text/Trim.h"

namespace kinloom {

namespace {

// Cuts text to at most limit bytes without splitting a UTF-8 sequence.
std::string_view CutUtf8(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) return text;
    // text[end] is the first byte dropped. While it is a continuation byte the cut moves back, so
    // a two-byte character at offsets 127 and 128 with limit 128 leaves 127 bytes.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

} // namespace

std::optional<WNewsFile> WNewsFile::Parse(std::string_view text)
{
    if (text.size() > kNewsFileLimit) return std::nullopt;
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    // A byte-order mark is not part of the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    WNewsFile file;
    bool anyPair = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final newline the rest becomes empty, which ends the loop after this line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        anyPair = true;
        // The split is at the first "=", so "item0=a=b" stores "a=b" under "item0". Blanks around
        // the key are kept as part of it.
        file.values_.try_emplace(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }
    if (!anyPair) return std::nullopt;
    return file;
}

std::string WNewsFile::Value(std::string_view key) const
{
    const auto it = values_.find(std::string(key));
    return it == values_.end() ? std::string() : it->second;
}

bool WNewsFile::Has(std::string_view key) const { return values_.count(std::string(key)) != 0; }

WNewsPicture NewsLinkPicture(std::string_view address)
{
    const std::size_t dot = address.rfind('.');
    if (dot == std::string_view::npos) return kNewsLinkPicture;
    std::string extension(address.substr(dot + 1));
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension == "zip") return kNewsZipPicture;
    if (extension == "exe") return kNewsExePicture;
    return kNewsLinkPicture;
}

WNewsView BuildNewsView(const WNewsFile& file, std::string_view versionKey, std::string_view runningVersion,
                        std::string_view productName)
{
    WNewsView view;
    // The copy is made within this statement, while the temporary string returned by Value still
    // exists.
    const std::string version(TrimBlanks(file.Value(versionKey)));
    if (!versionKey.empty() && !version.empty()) {
        view.ShowVersion = true;
        if (version != runningVersion)
            view.VersionText = "New Version " + version + " of " + std::string(productName) + " is available";
        else
            view.VersionText = "You have the latest version of Kinloom";
    }
    // Gaps in the numbering are skipped: item3 and item7 alone become two adjacent groups. A group
    // without a usable link is still added.
    for (int n = 0; n <= 99; ++n) {
        const std::string title = file.Value("item" + std::to_string(n));
        if (title.empty()) continue;
        WNewsGroup group;
        group.Title = std::string(TrimBlanks(title));
        for (int m = 0; m <= 99; ++m) {
            const std::string link = file.Value("subitem" + std::to_string(n) + "-" + std::to_string(m));
            const std::size_t bar = link.find('|');
            if (link.empty() || bar == std::string::npos) continue;
            WNewsLink entry;
            entry.Title = std::string(TrimBlanks(std::string_view(link).substr(0, bar)));
            // Trimmed a second time because the cut can end on a blank. The picture is chosen from
            // the cut address, not the full one.
            entry.Address = std::string(
                TrimBlanks(CutUtf8(TrimBlanks(std::string_view(link).substr(bar + 1)), kNewsAddressLimit)));
            entry.Picture = NewsLinkPicture(entry.Address);
            group.Links.push_back(std::move(entry));
        }
        view.Groups.push_back(std::move(group));
    }
    return view;
}

WNewsOutcome DecideNewsOutcome(WNewsDownload download, bool hasEarlierCopy)
{
    WNewsOutcome outcome;
    if (download == WNewsDownload::Complete) {
        outcome.ShowFile = true;
        return outcome;
    }
    outcome.ShowFile = hasEarlierCopy;
    outcome.UseEarlierCopy = hasEarlierCopy;
    const char* cause = download == WNewsDownload::NotFound ? "Remote server \"Not Found\" error"
                        : download == WNewsDownload::Refused ? "No update information received"
                                                             : "Connection error";
    outcome.Status = std::string(cause) + (hasEarlierCopy ? ", using previous update" : ", request aborted");
    return outcome;
}

bool IsNewsCheckDue(const std::optional<WCalendarDay>& lastCheck, int periodDays, const WCalendarDay& today,
                    int secondsIntoToday)
{
    using namespace std::chrono;
    if (!lastCheck) return true;
    const year_month_day last{year(lastCheck->Year), month(static_cast<unsigned>(lastCheck->Month)),
                              day(static_cast<unsigned>(lastCheck->Day))};
    const year_month_day now{year(today.Year), month(static_cast<unsigned>(today.Month)),
                             day(static_cast<unsigned>(today.Day))};
    // Only valid dates can be subtracted meaningfully, so a stored day such as 30 February makes
    // the check due.
    if (!last.ok() || !now.ok()) return true;
    const long long days = (sys_days(now) - sys_days(last)).count();
    if (days < 0) return true;
    const long long elapsed = days * 86400LL + secondsIntoToday;
    // With a period of 7, a check stored on the 1st gives exactly 604800 seconds at midnight on
    // the 8th, which is not yet due; one second later it is.
    return elapsed > static_cast<long long>(periodDays) * 86400LL;
}

} // namespace kinloom
