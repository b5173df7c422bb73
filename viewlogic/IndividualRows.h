#pragma once
// The rows of the Individual tab for one individual: identifiers, name, vital
// events, LDS ordinances, other events, parents, marriages with their spouses
// and children; each row with its note and citations. The desktop tab and the
// tests read the same rows; the tab only draws them.
//
// Ownership: the rows are plain copies of model texts; nothing refers back to
// the collection once BuildIndividualRows returns. The collection is read,
// never kept.
#include <string>
#include <vector>

namespace kinloom {

class WABSCollection;

struct IndividualRow {
    int Link = 0;                // the individual a double-click makes active; 0 = none
    bool PersonColours = false;  // draw the Information cell in Link's highlighter colours
    std::string TypeText;
    std::string DateText;
    std::string SortDateText;
    std::string InfoText;
    std::string AgeText;
    std::string SourcesText;
    std::string NotesText;
};

struct WIndividualRowOptions {
    bool Chrono = false;  // rows after the name in date order, label-only rows left out
    bool UseLDS = true;
};

struct WIndividualRows {
    std::vector<IndividualRow> Rows;  // empty when the individual cannot be read
    std::string SexText;              // "F", "M" or "U"
    std::string ModifiedText;         // the record's change date
};

// Every row of the individual, in the tab's order (or date order with Chrono).
// Nothing is capped: a person with thousands of events or children gets a row
// for each.
WIndividualRows BuildIndividualRows(const WABSCollection& collection, int ind, const WIndividualRowOptions& options);

// Rows from the third on in date order: rows without a usable date first (by
// date text, then type text), then the dated rows ascending (equal dates by
// type text). Stable, and finite whatever the dates compare like.
void SortRowsChronologically(std::vector<IndividualRow>& rows);

} // namespace kinloom
