/*
 * Keeps the texts of the help dialogs that appear once and tracks in the settings which of them
 * are still to be shown. Each topic has a bool setting of its own, and DispInitHelp is a master
 * switch over all of them. IsDue() reads both, MarkShown() clears the topic's setting and writes
 * the switch, and Reset() turns everything on again. The state lives entirely in the settings
 * object, so it lasts beyond the program run only when those settings are saved.
 */
#include "app/QuickHelp.h"

#include <charconv>

#include "app/Options.h"

namespace kinloom {

namespace {

// A row holds the topic number, the key of its bool setting, the title, the text with CR LF line
// breaks, and the links as "caption|number" entries separated by semicolons. The key must exist in
// the settings table, since GetBool and SetBool throw for an unknown one. Numbers are not
// positions: 12 is absent, so topic 13 stands at index 11.
const std::vector<WQuickHelpTopic> kTopics = {
    {1, "IH1", "Welcome to Kinloom for Pellam",
     "Kinloom shows the contents of genealogy files: GEDCOM files (.ged) and PAF databases (.paf).\r\n"
     "It only reads them. Nothing you do here ever changes a file.\r\n"
     "\r\n"
     "Open a file with File > Open, the Directory Panel or the list of recent files in the File menu. "
     "The bar above the tabs shows the active individual; every tab shows something about that person "
     "or about the whole file.\r\n"
     "\r\n"
     "Dialogs like this one appear the first time you use a part of the program. "
     "Help > Reset Quick Help Dialog Boxes brings them back.",
     "Welcome to Kinloom|100;Uninstalling Kinloom|130;Quick Help|140;Main Screen|200"},
    {2, "IH2", "General Tab",
     "The General tab describes the file rather than one person: the rows of its header "
     "(the program that wrote it, its character set, dates), its submitter, and the file's size, "
     "date, the time the last load took and the number of individuals, families, notes and sources.",
     "Tabs Overview|999;General Tab|1000"},
    {3, "IH3", "Individual Tab",
     "The Individual tab lists the events of the active individual, then the parents, the marriages "
     "with their spouses and the children.\r\n"
     "The \"N\" and \"S\" columns show whether a row has notes or sources; select the row to read them "
     "below the table.\r\n"
     "Double-click a row that names a person to make that person the active individual.",
     "Tabs Overview|999;Individual Tab|1100;Active Individual|2070"},
    {4, "IH4", "Family Tab",
     "The Family tab shows the family group of the active individual: the person and the spouse, "
     "their parents, the marriage and the children. The children are sorted by birth date.\r\n"
     "Double-click a person box or a child to make that person the active individual.",
     "Tabs Overview|999;Family Tab|1200;Active Individual|2070"},
    {5, "IH5", "Pedigree Tab",
     "The Pedigree tab draws four generations of ancestors of the active individual, with the "
     "siblings and the children in the lists beside the chart, both sorted by birth date.\r\n"
     "Double-click any box or list entry to make that person the active individual.",
     "Tabs Overview|999;Pedigree Tab|1300;Active Individual|2070"},
    {6, "IH6", "Descendants Tab",
     "The Descendants tab lists the descendants of the active individual, one generation per indent. "
     "A spouse married more than once is marked \"[1 of x]\" at the end of the line.\r\n"
     "The \"Columns\" button chooses the columns shown beside the names. "
     "Double-click a row to make that person the active individual.",
     "Tabs Overview|999;Descendants Tab|1400;Active Individual|2070;Columns|2050"},
    {7, "IH7", "List Tab",
     "The List tab shows every individual of the file in one table; the count of individuals stands in "
     "the upper right corner.\r\n"
     "Click a column header to sort by that column, click it again to reverse the order. "
     "The \"Columns\" button chooses the columns. Double-click a row to make that person the active individual.",
     "Tabs Overview|999;List Tab|1500;Columns|2050"},
    {8, "IH8", "Highlighted Tab",
     "The Highlighted tab lists only the highlighted individuals: those who meet the conditions chosen "
     "in the Highlighting Panel. It has the same columns as the List tab.\r\n"
     "Double-click a row to make that person the active individual.",
     "Tabs Overview|999;Highlighted Tab|1600;Highlighting Panel|2500;Columns|2050"},
    {9, "IH9", "Islands Tab",
     "An island is a group of individuals connected to each other by family links. The Islands tab lists "
     "the islands sorted by their number of individuals, and the members of the selected island below.\r\n"
     "The first individual of an island is the first one found in the file, not the earliest born.\r\n"
     "Islands can be set to be calculated only when you ask, in Tools > Options. "
     "Double-click a row to make that person the active individual.",
     "Tabs Overview|999;Islands Tab|1700;What are Islands|3001;Options|2040"},
    {10, "IH10", "Sources Tab",
     "The Sources tab lists the source records of the file. Click a column header to sort by it.\r\n"
     "The lower half shows the details of the selected source: its title, author, publication, "
     "text, note and repository.",
     "Tabs Overview|999;Sources Tab|1800"},
    {11, "IH11", "Internet Tab",
     "The Internet tab searches genealogy web sites for the active individual.\r\n"
     "It needs an installed web browser component.",
     "Tabs Overview|999;Internet Tab|1900"},
    {13, "IH13", "File Search Feature",
     "The File Search Panel looks through the genealogy files of a folder and its subfolders for "
     "individuals who meet the conditions added with its \"Add\" button.\r\n"
     "With no condition it only lists the genealogy files it finds.",
     "File Search Panel|2202"},
    {14, "IH14", "Highlighting Panel",
     "The Highlighting Panel builds conditions that pick out individuals, such as everyone born before a "
     "year or every ancestor of a person. Conditions can be combined with AND and OR.\r\n"
     "Highlighted individuals are drawn in yellow everywhere except on the Highlighted tab, which lists only them.",
     "Highlighting Panel|2204;Highlighted Tab|1600"},
    {15, "IH15", "Islands Panel",
     "The Islands Panel shows the same islands as the Islands tab.\r\n"
     "Tick \"Use Islands\" to limit the whole program to the individuals of the island selected in its table.\r\n"
     "Islands can be set to be calculated only when you ask, in Tools > Options.",
     "Islands Panel|2203;Islands Tab|1700;Options|2040"},
    {16, "IH16", "Directory Panel",
     "The Directory Panel opens files without a dialog. Choose a drive at the top, a folder in the list "
     "below it, and click a genealogy file in the lowest list to open it.",
     "Directory Panel|2201"},
};

} // namespace

// The table is a namespace-level vector filled at program start, so static initialisers of other
// source files must not rely on it being ready.
const std::vector<WQuickHelpTopic>& QuickHelpTopics()
{
    return kTopics;
}

// Searches by number because the numbering has a gap; 12, for example, gives nullptr. The pointer
// refers into the constant table, so the caller must not delete it and it stays valid while the
// program runs.
const WQuickHelpTopic* FindQuickHelpTopic(int number)
{
    for (const WQuickHelpTopic& topic : kTopics)
        if (topic.Number == number) return &topic;
    return nullptr;
}

// Splits the links text from left to right and keeps the order of the entries. "Quick
// Help|140;Main Screen|200" gives {"Quick Help", 140} and {"Main Screen", 200}. Malformed entries
// are left out without an error, and an empty text gives an empty list.
std::vector<WHelpLink> ParseHelpLinks(std::string_view links)
{
    std::vector<WHelpLink> result;
    while (!links.empty()) {
        const std::size_t semi = links.find(';');
        const std::string_view entry = links.substr(0, semi);
        // Moves past the entry before it is examined, because the continue statements below would
        // otherwise repeat the same entry forever. Without a further semicolon, entry has already
        // taken the whole rest, and emptying links ends the loop.
        links = semi == std::string_view::npos ? std::string_view() : links.substr(semi + 1);
        const std::size_t bar = entry.find('|');
        // Also drops the empty entry that two semicolons in a row produce.
        if (bar == std::string_view::npos) continue;
        const std::string_view number = entry.substr(bar + 1);
        int topic = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), topic);
        // The whole text after the bar must be a positive number. "100x" parses as 100 but stops
        // before the end, an empty or too large number sets ec, and "0" or "-5" fails the last
        // test. from_chars skips no blanks, so "| 100" is dropped too.
        if (ec != std::errc() || end != number.data() + number.size() || topic <= 0) continue;
        result.push_back({std::string(entry.substr(0, bar)), topic});
    }
    return result;
}

std::string QuickHelpNotice(std::string_view title)
{
    // The title is copied into a std::string first, because a string_view cannot simply be
    // appended with + here.
    return "This help dialog box for \"" + std::string(title) + "\" is only displayed once.";
}

// The null test comes first, so an unlisted number is never due and no setting is read for it. For
// a listed topic both the master switch and its own setting must be true.
bool WQuickHelp::IsDue(int topic) const
{
    const WQuickHelpTopic* entry = FindQuickHelpTopic(topic);
    return entry && options_.GetBool("DispInitHelp") && options_.GetBool(entry->Setting);
}

// Clearing the topic's setting keeps this one dialog from coming back, while stopAll silences
// every topic through the master switch. The switch is written on each call, even for an unlisted
// number: false for stopAll turns it on, whatever it was before. The settings of the other topics
// are not touched.
void WQuickHelp::MarkShown(int topic, bool stopAll)
{
    if (const WQuickHelpTopic* entry = FindQuickHelpTopic(topic)) options_.SetBool(entry->Setting, false);
    options_.SetBool("DispInitHelp", !stopAll);
}

void WQuickHelp::Reset()
{
    for (const WQuickHelpTopic& topic : kTopics) options_.SetBool(topic.Setting, true);
    // IH12 has no row in kTopics, so the loop above does not reach it.
    options_.SetBool("IH12", true);
    // Needed as well as the single settings: with the switch still off, IsDue would answer false
    // for every topic.
    options_.SetBool("DispInitHelp", true);
}

} // namespace kinloom
