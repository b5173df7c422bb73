#pragma once
// The web look-ups of the Internet tab, without any widget: the search sites
// and how each builds its query address from the search form, the form filled
// from the active individual, the enable states of the tab's controls, and the
// rule that only web addresses go to the system's browser.
//
// Safety: the names come from the genealogy file (or the user's typing) and
// are percent-encoded byte by byte (UTF-8) before they enter an address, so a
// "&", "#", "?", "%" or "+" in a name stays part of the name. Blanks become
// "+", as the sites expect.
#include <array>
#include <string>
#include <string_view>

namespace kinloom {

class WABSCollection;

enum class WSearchSite {
    FamilySearch, Ancestry, GenSeeker, RootsWeb,
    Google, Yahoo, AltaVista, NorthernLights, HotBot, Excite,
    Dejanews,
};
inline constexpr int kSearchSiteCount = 11;

struct WSearchSiteInfo {
    WSearchSite Site;
    const char* Caption;      // the button's caption
    const char* Hint;         // the button's hint
    const char* SettingKey;   // the setting that holds the site's address (scheme and host)
    bool AcceptsQuotedName;
    const char* Piece1;
    const char* Piece2;
    const char* Piece3;
    bool DividerBefore;       // a divider stands above the button
};

// The sites in the order their buttons stand.
const std::array<WSearchSiteInfo, kSearchSiteCount>& SearchSites();
const WSearchSiteInfo& SearchSiteInfo(WSearchSite site);

// The year ranges of the "Year Range:" list, by list index.
inline constexpr std::array<const char*, 7> kYearRangeCaptions = {
    "Exact date", "+/- 1 year", "+/- 2 years", "+/- 5 years", "+/- 10 years", "+/- 20 years", "+/- 40 years"};
inline constexpr std::array<int, 7> kYearRangeYears = {0, 1, 2, 5, 10, 20, 40};

// What the search form holds when a button is pressed (UTF-8 texts as the
// boxes show them, possibly edited by the user).
struct WInternetForm {
    std::string GivenNames;
    std::string Surname;
    std::string Year;       // the year box's text
    int YearRange = 0;      // list index 0..6
    bool UseYear = true;
    bool MatchAll = true;
};

// Percent-encodes every byte but the unreserved ones (letters, digits,
// "-", ".", "_", "~") and the blank, which becomes "+".
std::string EncodeQueryWord(std::string_view text);

// The query address of a site for the form. host is the site's address
// (scheme and host, as the settings hold it; a trailing "/" is dropped).
std::string BuildSearchUrl(WSearchSite site, std::string_view host, const WInternetForm& form);

// The form's names and year for individual ind (1-based): given names,
// surname, and with useYear the birth year when the birth has a valid date,
// else the death year when the death has one. False (form untouched) when
// there is no collection or no such individual.
bool FillInternetForm(const WABSCollection* collection, int ind, bool useYear, WInternetForm& form);

// The enable states of the tab's controls.
struct WInternetFacts {
    bool HasFile = false;
    bool HasActiveIndividual = false;
    bool HasBrowser = false;
    bool CanGoBack = false;
    bool CanGoForward = false;
    bool Animating = false;     // the progress animation runs
    bool HasCurrentAddress = false;
};
struct WInternetEnables {
    bool SiteButtons = false;
    bool Back = false;
    bool Forward = false;
    bool Stop = false;
    bool StartBrowser = false;
};
WInternetEnables ComputeInternetEnables(const WInternetFacts& facts);

// True for an absolute http or https address with a host: the only kind the
// program hands to the system's default handler.
bool IsWebAddress(std::string_view address);

} // namespace kinloom
