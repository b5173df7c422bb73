/*
 * Turns one individual's record into a flat list of text rows for a table. BuildIndividualRows
 * reads the person, and a RowBuilder appends rows in a fixed order: identifiers, name, events,
 * parents, then the person's own marriages with sealing and children. The builder's row list is
 * the shared state, and its methods append to it, so the order of calls is the order of display.
 * Ages are measured from one reference date taken when the builder is created. In date order the
 * finished list is sorted, except for its first two rows, which must therefore be the identifiers
 * and the name.
 */
#include "viewlogic/IndividualRows.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "model/ABSCollection.h"
#include "model/ABSCollectionItem.h"
#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSMarriage.h"
#include "model/ABSName.h"
#include "model/ABSVitEvent.h"
#include "model/Date.h"

namespace kinloom {

namespace {

const char* const kIndent = "     ";  // child and sealing rows under their marriage

// Ages are measured from the birth date, or from the christening date as a
// stand-in (then shown in brackets).
struct Reference {
    std::optional<WDate> Date;
    bool Substitute = false;
};

// Christening is looked at only when there is no birth event at all. A date counts only when it is
// valid and its year is not 0; with no such date the result stays empty and AgeAt gives empty
// text.
Reference ReferenceDate(WABSIndividual& person)
{
    Reference ref;
    for (int kind : {kEventBirth, kEventChristening}) {
        auto event = person.GetEvent(kind, 1);
        if (!event) continue;
        const WDate* date = event->GetDate();
        if (date && date->IsValid() && date->GetYear() != 0) {
            ref.Date = *date;
            ref.Substitute = kind == kEventChristening;
        }
        break;  // a birth event without a usable date does not fall back
    }
    return ref;
}

// Whole years from the reference date to the given date. With a reference in 1850, an event ten
// years later gives "10" and one two years earlier "-2"; a christening reference turns these into
// "[10]" and "[-2]". A missing, invalid or yearless date gives empty text.
std::string AgeAt(const Reference& ref, const WDate* date)
{
    if (!ref.Date || !date || !date->IsValid() || date->GetYear() == 0) return {};
    const int order = ref.Date->Compare(date);
    // Equal dates return here, before the brackets are added, so the mark is the same for a
    // christening reference.
    if (order == 0) return "-----";
    WDateDiff diff;
    if (!diff.Compute(&*ref.Date, date)) return {};
    std::string text = std::to_string(std::abs(diff.GetYears()));
    // The year count was made absolute, so the sign comes from the comparison: 1 means the
    // reference is the later date. A count of 0 gets no minus sign.
    if (text != "0" && order == 1) text = "-" + text;
    return ref.Substitute ? "[" + text + "]" : text;
}

// Collects the rows of one person. The collection, the person and the options are held by
// reference and must outlive the builder.
class RowBuilder {
public:
    RowBuilder(const WABSCollection& collection, WABSIndividual& person, const WIndividualRowOptions& options)
        : collection_(collection), person_(person), options_(options), ref_(ReferenceDate(person))
    {
    }

    std::vector<IndividualRow> Rows;

    void LabelOnly(const std::string& label)
    {
        // A label without an event only holds a place in the fixed order; in date order there is
        // no such place to hold.
        if (options_.Chrono) return;
        IndividualRow row;
        row.TypeText = label;
        Rows.push_back(std::move(row));
    }

    void EventRow(WABSEvent& event, const std::string& label)
    {
        IndividualRow row;
        row.TypeText = label;
        row.DateText = event.GetDateText();
        row.SortDateText = row.DateText;
        std::string info = event.GetDescription();
        // The comma is added only between two texts: "Farmer" and "Leeds" give "Farmer, Leeds",
        // while a place alone gets no leading comma.
        if (const std::string place = event.GetPlaceText(); !place.empty()) {
            if (!info.empty()) info += ", ";
            info += place;
        }
        // An event may refer to another individual, whose name then goes first and becomes the
        // row's link. A reference that is no valid index leaves the row without a link.
        if (const int other = event.GetIndividualRef(); collection_.IsIndividualIndex(other)) {
            info = collection_.GetIndividualName(other) + ", " + info;
            row.Link = other;
        }
        row.InfoText = std::move(info);
        row.AgeText = AgeAt(ref_, event.GetDate());
        row.NotesText = event.GetNoteText();
        row.SourcesText = event.GetCitationsText();
        Rows.push_back(std::move(row));
    }

    // Adds a parent or child with that relative's birth date, note and citations. The age is still
    // the subject's: for a subject born in 1850, a child born in 1875 shows about "25" and a
    // father born in 1820 about "-30". A relative who cannot be read adds no row.
    void PersonRow(int relative, const std::string& label)
    {
        auto other = collection_.GetIndividual(relative);
        if (!other) return;
        IndividualRow row;
        row.Link = relative;
        row.PersonColours = true;
        row.TypeText = label;
        auto birth = other->GetEvent(kEventBirth, 1);
        // SortDateText is not set along with this text, so the date sort does not use the
        // relative's birth date.
        row.DateText = birth ? birth->GetDateText() : std::string();
        row.InfoText = other->GetNameWithDates(true);
        row.AgeText = AgeAt(ref_, birth ? birth->GetDate() : nullptr);
        row.NotesText = other->GetNoteText();
        row.SourcesText = other->GetCitationsText();
        Rows.push_back(std::move(row));
    }

    // Adds a marriage as a group: its own row, a sealing row where one applies, then a row for
    // each readable child. The number n is used only in the label of a marriage without a spouse.
    // A family that cannot be read adds nothing.
    void Marriage(int ind, int n, int fam)
    {
        auto family = collection_.IsMarriageIndex(fam) ? collection_.GetMarriage(fam) : nullptr;
        if (!family) return;
        family->LoadMarriageDate();
        const int children = family->GetChildCount();
        const int spouse = family->GetOtherSpouse(ind);
        IndividualRow row;
        row.DateText = family->GetMarriageDateText();
        row.SortDateText = row.DateText;
        row.AgeText = AgeAt(ref_, family->GetMarriageDate());
        row.NotesText = family->GetNoteText();
        row.SourcesText = family->GetCitationsText();
        // A spouse index that is 0, outside the collection or the subject's own counts as no
        // spouse, so the row gets no link and no person colours.
        const bool hasSpouse = spouse != 0 && spouse != ind && collection_.IsIndividualIndex(spouse);
        if (hasSpouse) {
            row.Link = spouse;
            row.PersonColours = true;
            row.TypeText = family->GetEventName();
            if (!options_.Chrono) row.TypeText += " (" + std::to_string(children) + ")";
            row.InfoText = collection_.GetIndividualName(spouse) + ", m. " + family->GetMarriageDatePlaceText();
        } else {
            // The second marriage with three children reads "Marriage 2 (3)".
            row.TypeText = "Marriage " + std::to_string(n) + " (" + std::to_string(children) + ")";
        }
        Rows.push_back(std::move(row));

        if (hasSpouse && options_.UseLDS && family->HasSealing()) {
            const std::string label = (options_.Chrono ? "" : kIndent) + std::string("LDS SS");
            // A sealing that is reported but cannot be fetched still gets its label, except in
            // date order, where LabelOnly adds nothing.
            if (auto sealing = family->GetSealing())
                EventRow(*sealing, label);
            else
                LabelOnly(label);
        }

        // Sorting comes before the children are read by position, so their rows follow the sorted
        // order.
        family->SortChildren();
        for (int c = 1; c <= children; ++c) {
            const int child = family->GetChild(c);
            auto kid = collection_.IsIndividualIndex(child) ? collection_.GetIndividual(child) : nullptr;
            if (!kid) continue;
            std::string word = "Child";
            // A child can have several parent families, so the entry for this family is searched
            // for. The subject's side picks the relation: the father's when the subject is the
            // husband here, otherwise the mother's. Without a match or a relation text the word
            // stays "Child".
            for (int p = 1; p <= kid->GetParentFamilyCount(); ++p) {
                int parentFam = 0, fatherRel = 0, motherRel = 0;
                if (!kid->GetParentFamilyEx(p, parentFam, fatherRel, motherRel) || parentFam != fam) continue;
                const int code = family->GetHusband() == ind ? fatherRel : motherRel;
                if (std::string text = collection_.GetChildRelationText(code, kid->GetSex()); !text.empty())
                    word = text;
                break;
            }
            PersonRow(child, (options_.Chrono ? "" : kIndent) + word);
        }
    }

private:
    const WABSCollection& collection_;
    WABSIndividual& person_;
    const WIndividualRowOptions& options_;
    Reference ref_;
};

// Only valid, exact dates with a text are compared as dates; other rows are ordered by their text.
bool UsableDate(const WDate& date)
{
    return date.IsValid() && date.IsExact() && !date.GetText().empty();
}

// True when a belongs after b.
bool After(const IndividualRow& a, const WDate& da, const IndividualRow& b, const WDate& db)
{
    const bool ua = UsableDate(da), ub = UsableDate(db);
    // When just one row has a usable date, the dated one belongs after the other, which puts
    // undated rows on top.
    if (ua != ub) return ua;
    if (ua) {
        const int c = da.Compare(db);
        if (c == 1) return true;
        if (c == 0) return a.TypeText > b.TypeText;
        return false;
    }
    if (a.SortDateText != b.SortDateText) return a.SortDateText > b.SortDateText;
    return a.TypeText > b.TypeText;
}

} // namespace

void SortRowsChronologically(std::vector<IndividualRow>& rows)
{
    constexpr std::size_t first = 2;  // the identifier and Name rows stay on top
    // With three rows or fewer there is at most one row to sort.
    if (rows.size() <= first + 1) return;
    struct Keyed {
        IndividualRow Row;
        WDate Date;
    };
    std::vector<Keyed> items;
    items.reserve(rows.size() - first);
    for (std::size_t i = first; i < rows.size(); ++i) {
        // The date is parsed once per row, and before the row is moved, because a move can empty
        // its text.
        WDate date(rows[i].SortDateText);
        items.push_back({std::move(rows[i]), std::move(date)});
    }
    // Bottom-up merge sort: n log n, stable, and it ends whatever the
    // comparison answers (dates with qualifiers need not be transitive).
    std::vector<Keyed> scratch(items.size());
    // Each pass merges neighbouring runs of width rows, so five rows need passes at 1, 2 and 4.
    // The limits on mid and hi allow a short last run: at width 1 the fifth row has mid and hi
    // both 5 and is simply carried over.
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        for (std::size_t lo = 0; lo < items.size(); lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, items.size());
            const std::size_t hi = std::min(lo + 2 * width, items.size());
            std::size_t i = lo, j = mid, out = lo;
            while (i < mid && j < hi) {
                // The right-hand row goes first only when the left one belongs after it; on a tie
                // the left one goes first, which keeps the sort stable.
                if (After(items[i].Row, items[i].Date, items[j].Row, items[j].Date))
                    scratch[out++] = std::move(items[j++]);
                else
                    scratch[out++] = std::move(items[i++]);
            }
            while (i < mid) scratch[out++] = std::move(items[i++]);
            while (j < hi) scratch[out++] = std::move(items[j++]);
        }
        // The merged rows must be back in items for the next pass and for the final move into
        // rows.
        items.swap(scratch);
    }
    for (std::size_t i = 0; i < items.size(); ++i) rows[first + i] = std::move(items[i].Row);
}

WIndividualRows BuildIndividualRows(const WABSCollection& collection, int ind, const WIndividualRowOptions& options)
{
    WIndividualRows result;
    // The person is declared before the builder and so outlives it. If the person cannot be read,
    // the sex text is returned empty too, not as "U".
    auto person = collection.IsIndividualIndex(ind) ? collection.GetIndividual(ind) : nullptr;
    if (!person) return result;
    RowBuilder b(collection, *person, options);

    IndividualRow id;
    id.TypeText = std::string(collection.GetFileType() == kFileTypeGEDCOM ? "REF/AFN/" : "RIN/AFN/") + "Custom";
    id.InfoText = person->GetIDText() + " / " + person->GetAFN() + " / " + person->GetRefNumber();
    id.NotesText = person->GetNoteText();
    id.SourcesText = person->GetCitationsText();
    b.Rows.push_back(std::move(id));

    IndividualRow name;
    name.Link = ind;
    name.PersonColours = true;
    name.TypeText = "Name";
    name.InfoText = person->GetFullName(true);
    if (auto n = person->GetName()) {
        name.NotesText = n->GetNoteText();
        name.SourcesText = n->GetCitationsText();
    }
    b.Rows.push_back(std::move(name));

    static const std::pair<int, const char*> vital[] = {
        {kEventBirth, "Birth"}, {kEventChristening, "Christening"}, {kEventDeath, "Death"}, {kEventBurial, "Burial"}};
    // Only the first event of each kind is read; a missing one still gets its label outside date
    // order.
    for (const auto& [kind, label] : vital) {
        if (auto event = person->GetEvent(kind, 1))
            b.EventRow(*event, label);
        else
            b.LabelOnly(label);
    }
    if (options.UseLDS) {
        static const std::pair<int, const char*> lds[] = {
            {kLDSBaptism, "LDS Baptism"}, {kLDSEndowment, "LDS Endowment"}, {kLDSSealingToParents, "LDS SP"}};
        for (const auto& [kind, label] : lds) {
            if (auto event = person->GetLDSEvent(kind))
                b.EventRow(*event, label);
            else
                b.LabelOnly(label);
        }
    }
    for (int n = 1, count = person->GetEventCount(kEventOther); n <= count; ++n) {
        if (auto event = person->GetEvent(kEventOther, n))
            b.EventRow(*event, event->GetEventName());
        else
            b.LabelOnly("User Event");
    }

    const int parentFamilies = person->GetParentFamilyCount();
    for (int n = 1; n <= parentFamilies; ++n) {
        int fam = 0, fatherRel = 0, motherRel = 0;
        if (!person->GetParentFamilyEx(n, fam, fatherRel, motherRel) || !collection.IsMarriageIndex(fam)) continue;
        auto family = collection.GetMarriage(fam);
        if (!family) continue;
        // The mark goes to the first parent family, and only when there are several: with two
        // families, the parents in the first get " (P)" and those in the second do not.
        const std::string mark = parentFamilies > 1 && n == 1 ? " (P)" : "";
        // Father and mother are checked separately, so a family with one known parent still gives
        // that parent's row.
        if (const int father = family->GetHusband(); collection.IsIndividualIndex(father))
            b.PersonRow(father, collection.GetRelationText(fatherRel) + mark);
        if (const int mother = family->GetWife(); collection.IsIndividualIndex(mother))
            b.PersonRow(mother, collection.GetRelationText(motherRel) + mark);
    }

    for (int n = 1, count = person->GetMarriageCount(); n <= count; ++n) b.Marriage(ind, n, person->GetMarriage(n));

    // Sorting waits for the last row, since a row appended later would stay at the end whatever
    // its date.
    if (options.Chrono) SortRowsChronologically(b.Rows);

    result.Rows = std::move(b.Rows);
    const char sex = person->GetSex();
    result.SexText = sex == 'F' || sex == 'f' ? "F" : (sex == 'M' || sex == 'm' ? "M" : "U");
    result.ModifiedText = person->GetChangeDateText();
    return result;
}

} // namespace kinloom
