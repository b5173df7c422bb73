// The search addresses of the Internet tab: the sites' query forms, the quoted
// name, the FamilySearch year range, names that would otherwise change the
// query, the form filled from an individual, the enable states and the rule
// for handing an address to the system's browser.
#include "viewlogic/InternetUrls.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

namespace kinloom::test {
namespace {

// Checks the search addresses built from a WInternetForm, and the rules around them. This helper
// makes a form from two names and the match-all flag, leaving the other fields at their defaults;
// BuildSearchUrl joins such a form to a host and a site's query. Other tests fill the form from an
// individual in a MemoryCollection, turn a set of facts into button states, and sort addresses
// into those that may go to the system browser and those that may not.
WInternetForm Form(std::string given, std::string surname, bool matchAll = true)
{
    WInternetForm form;
    form.GivenNames = std::move(given);
    form.Surname = std::move(surname);
    form.MatchAll = matchAll;
    return form;
}

const std::string kHost = "https://example.org";

TEST(InternetUrlsTest, TableSitesJoinThePiecesAndQuoteOnlyWhereAccepted)
{
    // With matchAll set, Google and Yahoo get the whole name inside %22 quotes. Ancestry gives the
    // same address for either setting, because its given name and surname travel as separate
    // parameters.
    struct Case {
        WSearchSite site;
        bool matchAll;
        std::string expected;
    } cases[] = {
        {WSearchSite::Google, true, kHost + "/search?q=%22John+Henry+Smith%22+"},
        {WSearchSite::Google, false, kHost + "/search?q=John+Henry+Smith+"},
        {WSearchSite::Yahoo, true, kHost + "/search?p=%22John+Henry+Smith%22&hc=0&hs=0"},
        {WSearchSite::HotBot, false, kHost + "/?MT=John+Henry+Smith&SM=MC&DV=0&LG=any&DC=10&DE=2&AM1=MC"},
        {WSearchSite::Ancestry, true,
         kHost + "/cgi-bin/sse.dll?gsfn=John+Henry&gsln=Smith&gspl=1%2CAny+Locality&submit=Search&gl=allgs&prox=1&ti=0"},
        {WSearchSite::Ancestry, false,
         kHost + "/cgi-bin/sse.dll?gsfn=John+Henry&gsln=Smith&gspl=1%2CAny+Locality&submit=Search&gl=allgs&prox=1&ti=0"},
        {WSearchSite::RootsWeb, true, kHost + "/cgi-bin/metasearch?given=John+Henry&surname=Smith+"},
    };
    for (const Case& c : cases) {
        // Names the site in any failure message, since all the cases share one EXPECT.
        SCOPED_TRACE(SearchSiteInfo(c.site).Caption);
        // The host is passed with a trailing slash but the expected text has only one before the
        // path, so the join must not double it. The later tests pass the host without a slash.
        EXPECT_EQ(BuildSearchUrl(c.site, kHost + "/", Form("John Henry", "Smith", c.matchAll)), c.expected);
    }
}

TEST(InternetUrlsTest, FamilySearchCarriesTheYearAndItsRange)
{
    WInternetForm form = Form("John", "Smith");
    form.Year = "1850";
    // YearRange is a position in a list of choices, not a number of years: 3 comes out as a date
    // range of 5, and 0 as an empty one.
    form.YearRange = 3;
    const std::string fiveYears = BuildSearchUrl(WSearchSite::FamilySearch, kHost, form);
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // address begins with this text.
    EXPECT_EQ(fiveYears.rfind(kHost + "/eng/Search/frameset_search.asp?PAGE=AncestorSearchResults.asp%3F"
                                       "first%5Fname%3DJohn%26last%5Fname%3DSmith%26fathers%5Ffirst%5Fname%3D",
                              0),
              0u);
    EXPECT_NE(fiveYears.find("from%5Fdate%3D1850%26to%5Fdate%3D%26date%5Frange%3D5%26standardize%3D"), std::string::npos);
    EXPECT_EQ(fiveYears.substr(fiveYears.size() - 24), "%26juris2%3D%26juris3%3D");

    form.YearRange = 0;
    EXPECT_NE(BuildSearchUrl(WSearchSite::FamilySearch, kHost, form).find("date%5Frange%3D%26standardize"),
              std::string::npos);
    // A missing, zero or non-numeric year leaves the from-date empty, but the parameter itself
    // stays in the query.
    for (const char* noYear : {"", "0", "18x0"}) {
        form.Year = noYear;
        EXPECT_NE(BuildSearchUrl(WSearchSite::FamilySearch, kHost, form).find("from%5Fdate%3D%26to%5Fdate%3D%26"),
                  std::string::npos)
            << noYear;
    }
    // The valid year is put back first, so that only UseYear can be the reason the date is empty.
    form.Year = "1850";
    form.UseYear = false;
    EXPECT_NE(BuildSearchUrl(WSearchSite::FamilySearch, kHost, form).find("from%5Fdate%3D%26to%5Fdate%3D%26date%5Frange%3D%26"),
              std::string::npos);
}

// A name can hold any character; none of them may end the value it stands in.
TEST(InternetUrlsTest, NamesAreEncodedSoTheyCannotChangeTheQuery)
{
    // Spaces become plus signs and a typed plus becomes %2B, which keeps the two apart. Letters
    // outside ASCII are encoded byte by byte from UTF-8, so ë gives %C3%AB.
    struct Case {
        std::string given, surname, googleQuery;
    } cases[] = {
        {"Tom & Jerry", "O'Brien#1", "%22Tom+%26+Jerry+O%27Brien%231%22+"},
        {"50%", "Who?", "%2250%25+Who%3F%22+"},
        {"C+D", "A=B/C", "%22C%2BD+A%3DB%2FC%22+"},
        {"Zoë Łucja", "Müller", "%22Zo%C3%AB+%C5%81ucja+M%C3%BCller%22+"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildSearchUrl(WSearchSite::Google, kHost, Form(c.given, c.surname)), kHost + "/search?q=" + c.googleQuery);
    }
    // FamilySearch's query sits inside an encoded parameter: the name is
    // encoded twice, so "&" survives both decodings.
    const std::string family = BuildSearchUrl(WSearchSite::FamilySearch, kHost, Form("Tom & Jerry", "Zoë"));
    // The first encoding turns & into %26, and the second turns that percent sign into %25, giving
    // %2526. In the same way ë becomes %25C3%25AB.
    EXPECT_NE(family.find("first%5Fname%3DTom+%2526+Jerry%26last%5Fname%3DZo%25C3%25AB%26"), std::string::npos);
    // A bare # would start the fragment, and a browser does not send that part to the server.
    EXPECT_EQ(family.find('#'), std::string::npos);
}

TEST(InternetUrlsTest, FormTakesTheBirthYearElseTheDeathYear)
{
    MemoryCollection file;
    const int born = file.Person("John Henry /Smith/").Born("1 JAN 1850").Died("1900");
    // There is no birth here, so the death supplies the year, and the ABT qualifier is left out of
    // it.
    const int died = file.Person("Ann /Lee/").Died("ABT 1901");
    const int none = file.Person("Bo /Ray/").Born("not a date");
    WInternetForm form;
    form.Year = "stale";
    ASSERT_TRUE(FillInternetForm(&file, born, true, form));
    EXPECT_EQ(form.GivenNames, "John Henry");
    EXPECT_EQ(form.Surname, "Smith");
    EXPECT_EQ(form.Year, "1850");
    ASSERT_TRUE(FillInternetForm(&file, died, true, form));
    EXPECT_EQ(form.Year, "1901");
    // The form still holds 1901 from the previous person, so an unreadable date has to clear the
    // year rather than leave it alone.
    ASSERT_TRUE(FillInternetForm(&file, none, true, form));
    EXPECT_EQ(form.Year, "");
    ASSERT_TRUE(FillInternetForm(&file, born, false, form));
    EXPECT_EQ(form.Year, "");

    // A failed fill must leave the form as it was; this marker value shows whether a null
    // collection, person 0 or an unknown number has touched it.
    form.GivenNames = "kept";
    EXPECT_FALSE(FillInternetForm(nullptr, born, true, form));
    EXPECT_FALSE(FillInternetForm(&file, 0, true, form));
    EXPECT_FALSE(FillInternetForm(&file, 99, true, form));
    EXPECT_EQ(form.GivenNames, "kept");
}

TEST(InternetUrlsTest, EnableStates)
{
    WInternetFacts facts;
    facts.HasBrowser = true;
    facts.HasCurrentAddress = true;
    facts.CanGoBack = true;
    WInternetEnables e = ComputeInternetEnables(facts);
    EXPECT_FALSE(e.SiteButtons);
    // A browser and a current address are not enough by themselves: no file or active individual
    // has been set yet.
    EXPECT_FALSE(e.StartBrowser);
    EXPECT_TRUE(e.Back);
    EXPECT_FALSE(e.Forward);
    EXPECT_FALSE(e.Stop);
    facts.HasFile = facts.HasActiveIndividual = facts.Animating = true;
    e = ComputeInternetEnables(facts);
    EXPECT_TRUE(e.SiteButtons && e.StartBrowser && e.Stop);
    // Only the address changes here, so it alone turns StartBrowser off.
    facts.HasCurrentAddress = false;
    EXPECT_FALSE(ComputeInternetEnables(facts).StartBrowser);
    // CanGoBack and Animating are still true, yet without a browser Back and Stop are off as well.
    facts.HasBrowser = false;
    e = ComputeInternetEnables(facts);
    EXPECT_FALSE(e.SiteButtons || e.Back || e.Stop || e.StartBrowser);
}

TEST(InternetUrlsTest, OnlyWebAddressesGoToTheSystemBrowser)
{
    // The scheme is matched without regard to case, and a bracketed IPv6 host with a port is
    // accepted.
    for (const char* yes : {"http://example.org", "HTTPS://example.org/a?b=c#d", "https://[::1]:8080/"})
        EXPECT_TRUE(IsWebAddress(yes)) << yes;
    // Besides other schemes, this refuses web addresses with missing slashes, an empty host, no
    // scheme, or a space or line break anywhere in the text.
    for (const char* no : {"", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "ftp://example.org",
                           "https:example.org", "https:///path", "//example.org", "https://exa mple.org",
                           "https://example.org/\n--flag", "about:blank", "data:text/html,x"})
        EXPECT_FALSE(IsWebAddress(no)) << no;
}

} // namespace
} // namespace kinloom::test
