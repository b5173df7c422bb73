/*
 * Builds web search addresses from a person's names and year, works out which controls are
 * enabled, and tests whether a text is a web address. FillInternetForm copies names and a year
 * from the collection into a form, and BuildSearchUrl joins the host, fixed address pieces and the
 * encoded form texts. FamilySearch takes its own path there because its query is nested inside a
 * parameter; the other sites use the three pieces in the table. Apart from constant tables no
 * state is kept between calls.
 */
#include "viewlogic/InternetUrls.h"

#include <charconv>
#include <memory>

#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "text/Trim.h"

namespace kinloom {

namespace {

// The sites' addresses are settings (the program's settings table holds
// their defaults): where a site no longer answers in this form, the user can
// point its setting at a successor that does.
const std::array<WSearchSiteInfo, kSearchSiteCount> kSites = {{
    {WSearchSite::FamilySearch, "FamilySearch", "Search FamilySearch for the individual", "SiteFamilySearch",
     false, "", "", "", false},
    {WSearchSite::Ancestry, "Ancestry", "Search Ancestry for the individual", "SiteAncestry",
     false, "/cgi-bin/sse.dll?gsfn=", "&gsln=", "&gspl=1%2CAny+Locality&submit=Search&gl=allgs&prox=1&ti=0", false},
    {WSearchSite::GenSeeker, "GenSeeker", "Search GenSeeker for the individual", "SiteGenSeeker",
     false, "/cgi-bin/htsearch?config=&restrict=&exclude=&method=and&format=builtin-long&sort=score&words=", "+",
     " ", false},
    {WSearchSite::RootsWeb, "RootsWeb", "Search RootsWeb for the individual", "SiteRootsWeb",
     false, "/cgi-bin/metasearch?given=", "&surname=", " ", false},
    {WSearchSite::Google, "Google", "Search Google for the individual", "SiteGoogle",
     true, "/search?q=", "+", " ", true},
    {WSearchSite::Yahoo, "Yahoo", "Search Yahoo for the individual", "SiteYahoo",
     true, "/search?p=", "+", "&hc=0&hs=0", false},
    {WSearchSite::AltaVista, "AltaVista", "Search AltaVista for the individual", "SiteAltaVista",
     true, "/cgi-bin/query?q=", "+", "&kl=XX&pg=q&Translate=on", false},
    {WSearchSite::NorthernLights, "Northern Lights", "Search Northern Lights for the individual", "SiteNorthernLights",
     true, "/nlquery.fcg?cb=0&qr=", "+", " ", false},
    {WSearchSite::HotBot, "HotBot", "Search HotBot for the individual", "SiteHotBot",
     true, "/?MT=", "+", "&SM=MC&DV=0&LG=any&DC=10&DE=2&AM1=MC", false},
    {WSearchSite::Excite, "Excite", "Search Excite for the individual", "SiteExcite",
     true, "/search.gw?search=", "+", " ", false},
    {WSearchSite::Dejanews, "Dejanews", "Search the Dejanews newsgroup archive for the individual", "SiteDejanews",
     true, "/dnquery.xp?QRY=", "+", "&ST=MS&svcclass=dnserver&DBS=2&test=PS", true},
}};

// These pieces replace the table's empty ones for FamilySearch. The inner query's separators are
// already encoded, "%26" for "&" and "%3D" for "=", so that the outer query does not split at
// them; a plain "&" here would end the PAGE value early.
constexpr std::string_view kFamilySearchStart =
    "/eng/Search/frameset_search.asp?PAGE=AncestorSearchResults.asp%3Ffirst%5Fname%3D";
constexpr std::string_view kFamilySearchAfterGiven = "%26last%5Fname%3D";
constexpr std::string_view kFamilySearchAfterSurname =
    "%26fathers%5Ffirst%5Fname%3D"
    "%26fathers%5Flast%5Fname%3D%26mothers%5Ffirst%5Fname%3D%26mothers%5Flast%5Fname%3D%26spouses%5Ffirst%5Fname%3D%"
    "26spouses%5Flast%5Fname%3D%26"
    "from%5Fdate%3D";
constexpr std::string_view kFamilySearchDateRange = "%26to%5Fdate%3D%26date%5Frange%3D";
constexpr std::string_view kFamilySearchEnd =
    "%26standardize%3D%26juris1index%3D%26juris2index%3D%26juris1friendly%3D%26juris2friendly%3D%26event%5Findex%"
    "3D%26testing%3D%26juris1%3D%26juris2%3D%26juris3%3D";

// Takes an unsigned byte and only accepts ASCII, so each byte of a multi-byte UTF-8 character is
// percent-encoded.
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Drops every trailing slash, because the pieces that follow start with their own. The result is a
// view into the caller's text and is valid only as long as that text.
std::string_view HostWithoutSlash(std::string_view host)
{
    while (!host.empty() && host.back() == '/') host.remove_suffix(1);
    return host;
}

void ReplaceBlanks(std::string& text)
{
    for (char& c : text)
        if (c == ' ') c = '+';
}

// The year box as a whole number; 0 when it holds anything else.
int YearOf(std::string_view text)
{
    std::string_view digits = TrimBlanks(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int year = 0;
    // The whole text must be used up, so "1850?" gives 0, as does a number too large for int. A
    // leading "+" is removed above because from_chars does not accept one; a minus sign it does
    // accept.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return 0;
    return year;
}

// FamilySearch carries its query inside the PAGE parameter, which is itself
// encoded once: a name is encoded, then its "%" signs are encoded again, so
// that the name survives both decodings.
std::string EncodeNestedQueryWord(std::string_view text)
{
    // An "&" becomes "%26" and then "%2526"; a blank becomes "+" in the first step and stays so,
    // since only "%" is encoded again.
    std::string once = EncodeQueryWord(text);
    std::string twice;
    twice.reserve(once.size() + once.size() / 2);
    for (char c : once) {
        if (c == '%') twice += "%25";
        else twice += c;
    }
    return twice;
}

} // namespace

const std::array<WSearchSiteInfo, kSearchSiteCount>& SearchSites() { return kSites; }

const WSearchSiteInfo& SearchSiteInfo(WSearchSite site)
{
    for (const WSearchSiteInfo& info : kSites)
        if (info.Site == site) return info;
    // A value that is not in the table gets the first entry, so the returned reference is always
    // valid.
    return kSites.front();
}

std::string EncodeQueryWord(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Without the unsigned cast, a byte above 0x7F could be negative and give a negative index
        // into kHex. The two halves of the byte pick the digits: 0xC3 becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string BuildSearchUrl(WSearchSite site, std::string_view host, const WInternetForm& form)
{
    std::string url(HostWithoutSlash(host));
    if (site == WSearchSite::FamilySearch) {
        url += kFamilySearchStart;
        url += EncodeNestedQueryWord(form.GivenNames);
        url += kFamilySearchAfterGiven;
        url += EncodeNestedQueryWord(form.Surname);
        url += kFamilySearchAfterSurname;
        // An unused, empty or unreadable year leaves both the date and the range value empty,
        // while their parameter names stay in the address.
        const int year = form.UseYear ? YearOf(form.Year) : 0;
        if (year != 0) {
            url += std::to_string(year);
            url += kFamilySearchDateRange;
            const int range = form.YearRange;
            // The list index is turned into years, so index 3 adds "5". Index 0, the exact date,
            // and indexes outside the list add nothing.
            if (range > 0 && range < static_cast<int>(kYearRangeYears.size()))
                url += std::to_string(kYearRangeYears[static_cast<std::size_t>(range)]);
        } else {
            url += kFamilySearchDateRange;
        }
        url += kFamilySearchEnd;
    } else {
        const WSearchSiteInfo& info = SearchSiteInfo(site);
        // The quotes enclose both names and the piece between them, so the site gets one phrase:
        // for Google, John and Smith give "%22John+Smith%22". They are used only when the form
        // asks for it and the site accepts them.
        const std::string_view quote = form.MatchAll && info.AcceptsQuotedName ? "%22" : "";
        url += info.Piece1;
        url += quote;
        url += EncodeQueryWord(form.GivenNames);
        url += info.Piece2;
        url += EncodeQueryWord(form.Surname);
        url += quote;
        url += info.Piece3;
    }
    // This catches blanks in the host and the fixed pieces, such as a third piece that is a single
    // blank. The names have none left, and a "+" typed in a name is already "%2B".
    ReplaceBlanks(url);
    return url;
}

bool FillInternetForm(const WABSCollection* collection, int ind, bool useYear, WInternetForm& form)
{
    if (!collection || ind < 1 || ind > collection->GetIndividualCount()) return false;
    std::unique_ptr<WABSIndividual> person = collection->GetIndividual(ind);
    if (!person) return false;
    form.GivenNames = person->GetGivenName();
    form.Surname = person->GetSurname();
    // Cleared even when no year is wanted or found, so that an earlier person's year does not stay
    // in the form.
    form.Year.clear();
    if (useYear) {
        int year = 0;
        // The death is tried only when the birth has no date. A dated birth whose year is 0 leaves
        // the box empty.
        if (person->HasEventDate(kEventBirth, 1)) year = person->GetEventYear(kEventBirth, 1);
        else if (person->HasEventDate(kEventDeath, 1)) year = person->GetEventYear(kEventDeath, 1);
        if (year != 0) form.Year = std::to_string(year);
    }
    return true;
}

WInternetEnables ComputeInternetEnables(const WInternetFacts& facts)
{
    WInternetEnables e;
    // The site buttons and StartBrowser need an open file with an active individual; Back, Forward
    // and Stop depend only on the browser's state.
    const bool person = facts.HasFile && facts.HasActiveIndividual;
    e.SiteButtons = person && facts.HasBrowser;
    e.Back = facts.HasBrowser && facts.CanGoBack;
    e.Forward = facts.HasBrowser && facts.CanGoForward;
    e.Stop = facts.HasBrowser && facts.Animating;
    e.StartBrowser = person && facts.HasBrowser && facts.HasCurrentAddress;
    return e;
}

bool IsWebAddress(std::string_view address)
{
    std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(address.substr(0, colon));
    // Lowering the case lets "HTTPS:" pass like "https:"; only ASCII letters are changed, so the
    // result does not depend on the locale.
    for (char& c : scheme)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = address.substr(colon + 1);
    if (rest.size() < 3 || rest.substr(0, 2) != "//") return false;
    const char first = rest[2];
    if (first == '/' || first == '?' || first == '#') return false;
    // No control characters or blanks anywhere: a handler gets exactly one address.
    for (char ch : address) {
        // As a signed char, a UTF-8 byte above 0x7F could be negative and be refused as a control
        // character; unsigned, it passes.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

} // namespace kinloom
