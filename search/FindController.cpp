/*
 * Turns the box's text into an individual and asks the host to make it active. Index and id texts
 * are resolved directly, while surname and given name texts are looked up in a sorted ordering,
 * where matches lie next to each other. Anchor is the first position of that run and Position the
 * current one; both count from 1, and 0 means that no run is known. FindNext and FindPrevious step
 * within the run and wrap at its ends. Searches and steps set Busy, because a sort or a host call
 * may lead back into this object.
 */
#include "search/FindController.h"

#include "analysis/ColSortIterator.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSName.h"

#include <cmath>
#include <cstdlib>

namespace kinloom {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A text of digits, signs and a decimal point that reads as a whole number;
// 0 for anything else.
int WholeNumber(std::string_view text)
{
    if (text.empty() || text.size() > 20) return 0;
    // Letters are refused before strtod sees them, since it would also read "1e3", "0x10" or
    // "inf". Of what remains, "12." gives 12, while "1-2" is not read to its end and "2.5" is not
    // whole, so both give 0.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return 0;
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value) || value != std::floor(value)) return 0;
    // Converting a double outside the range of int is undefined, so the limits are tested before
    // the cast.
    if (value < -2147483647.0 || value > 2147483647.0) return 0;
    return static_cast<int>(value);
}

// The record id a box text names. On a GEDCOM file "12" means I12; a text
// that already is an identifier ("I12", "P7") is taken as it is when the
// prefixed one names nobody.
int IndividualById(const WABSCollection& collection, std::string_view text)
{
    if (text.empty()) return 0;
    if (collection.GetFileType() == kFileTypeGEDCOM) {
        if (const int ind = collection.FindIndividual("I" + std::string(text)); ind > 0) return ind;
    }
    const int ind = collection.FindIndividual(text);
    return collection.IsIndividualIndex(ind) ? ind : 0;
}

// Gives null for an index outside the file as well as for a missing record; the callers treat both
// as an empty name or text.
std::unique_ptr<WABSName> NameOf(const WABSCollection& collection, int ind)
{
    if (!collection.IsIndividualIndex(ind)) return nullptr;
    auto person = collection.GetIndividual(ind);
    return person ? person->GetName() : nullptr;
}

} // namespace

WNameParts SplitNameParts(std::string_view text)
{
    WNameParts parts;
    const auto comma = text.find(',');
    // Without a comma, find returns npos and substr takes the whole text. "Smith , John, Jr" gives
    // the surname "Smith" and the given name "John".
    parts.Surname = std::string(Trimmed(text.substr(0, comma)));
    if (comma != std::string_view::npos) {
        parts.Comma = true;
        std::string_view rest = text.substr(comma + 1);
        parts.Given = std::string(Trimmed(rest.substr(0, rest.find(','))));
    }
    return parts;
}

std::string FindSelectorItems(int fileType)
{
    return fileType == kFileTypeGEDCOM ? "Find Index:;Find REF:;Find Surname:;Find Given:"
                                       : "Find Index:;Find RIN:;Find Surname:;Find Given:";
}

WFindController::WFindController(WFindHost& host) : Host(host) {}

WFindController::~WFindController() = default;

void WFindController::SetCollection(WABSCollection* collection)
{
    // FindOrder points into Orders_, so it is cleared before the orderings are freed.
    FindOrder = nullptr;
    Orders_.reset();
    Collection = collection;
    if (collection) Orders_ = std::make_unique<WFindOrders>(collection);
    Text.clear();
    SetEnabled(false);
}

void WFindController::SetFindKind(int kind)
{
    if (kind < kFindIndex || kind > kFindGiven) return;
    Kind = kind;
    Text.clear();
    SetEnabled(false);
}

// Forgets the run whichever way the flag goes. SearchOnce therefore sets Enabled directly when it
// has a run to keep, and ActiveKeyText calls this with true to make the next step look for a new
// run.
void WFindController::SetEnabled(bool on)
{
    Anchor = Position = 0;
    Enabled = on;
}

bool WFindController::MatchesText(WABSCollection& collection, int kind, const std::string& text, int ind)
{
    if (kind == kFindGiven) {
        const auto name = NameOf(collection, ind);
        return ComparePrefix(name ? name->GetGivenName() : std::string(), text) == 0;
    }
    if (kind == kFindSurname) {
        const WNameParts parts = SplitNameParts(text);
        if (parts.Surname.empty()) return false;
        const auto name = NameOf(collection, ind);
        const std::string surname = name ? name->GetSurnameText() : std::string();
        // Without a comma the typed surname may be just a beginning, so "Smi" finds Smith. With
        // one, both sides are joined by ", ": "Smith, J" fits "Smith, John", but "Smithson, John"
        // already differs after the "h".
        if (!parts.Comma) return ComparePrefix(surname, parts.Surname) == 0;
        return ComparePrefix(surname + ", " + (name ? name->GetGivenName() : std::string()),
                             parts.Surname + ", " + parts.Given) == 0;
    }
    return true;
}

bool WFindController::Matches(int ind) const
{
    return Collection && MatchesText(*Collection, Kind, Text, ind);
}

WColSortIterator* WFindController::SelectOrder(int kind)
{
    if (!Orders_) return nullptr;
    WColSortIterator* existing = Orders_->Existing(kind);
    // Worked out before Get, which does the sorting itself, so the busy cursor appears only when a
    // sort is really due.
    const bool sorts = kind != kOrderIndex && !(existing && existing->IsSorted());
    if (sorts) Host.BeginBusy();
    try {
        FindOrder = Orders_->Get(kind, true, Host.SortProgress());
    } catch (...) {
        // Ends the busy state on a failed sort too. FindOrder then still holds the earlier
        // ordering, as the assignment was never reached.
        if (sorts) Host.EndBusy();
        throw;
    }
    if (sorts) Host.EndBusy();
    return FindOrder;
}

void WFindController::Activate(int position)
{
    if (!FindOrder) return;
    if (const int ind = FindOrder->GetIndividualAt(position); ind > 0) Host.SetActiveIndividual(ind);
}

void WFindController::TextChanged(std::string_view text)
{
    // Stored before the Busy test, so the loop of a running search finds the newest text here.
    Text = std::string(text);
    if (!Collection) return;
    if (Busy) {
        // Typed while a sort processes input: searched once the sort is done.
        TextPending = true;
        return;
    }
    Busy = true;
    try {
        do {
            // Cleared before the search, so that a text arriving during it causes another pass. If
            // "S" starts a sort and "Sm" and "Smi" come in meanwhile, the next pass searches just
            // "Smi".
            TextPending = false;
            SearchOnce();
        } while (TextPending);
    } catch (...) {
        // Busy must be reset on every way out, or later texts would be kept as pending and steps
        // would be ignored.
        Busy = false;
        throw;
    }
    Busy = false;
}

bool WFindController::SearchOnce()
{
    if (Text.empty()) {
        SetEnabled(false);
        return true;
    }
    switch (Kind) {
    case kFindIndex: {
        SelectOrder(kOrderIndex);
        if (const int n = WholeNumber(Text); n != 0) Host.SetActiveIndividual(n);
        return true;
    }
    case kFindId: {
        // Looked up in the file's id table; the id ordering is sorted only
        // when a dialog shows it, so typing an id never waits for a sort.
        if (const int ind = IndividualById(*Collection, Text); ind > 0) Host.SetActiveIndividual(ind);
        return true;
    }
    case kFindSurname: {
        SelectOrder(kOrderSurname);
        // The text changed during the sort, so this pass stops before moving the active
        // individual; TextChanged then runs another.
        if (TextPending) return false;
        const WNameParts parts = SplitNameParts(Text);
        if (parts.Surname.empty()) {  // ", John" names no surname: nothing matches
            SetEnabled(false);
            return true;
        }
        const int p = FindOrder ? FindOrder->FindByName(parts.Surname, parts.Given, parts.Comma) : 0;
        if (p != 0) Enabled = true;
        // When the lookup returns 0, the box goes to the first entry of the ordering and Enabled
        // stays as it was.
        Anchor = Position = p != 0 ? p : 1;
        Activate(Position);
        return true;
    }
    case kFindGiven: {
        SelectOrder(kOrderFullName);
        if (TextPending) return false;
        const int n = FindOrder ? FindOrder->FindByFullName(Text) : 0;
        // Without a hit the active individual and the earlier run stay untouched, unlike in a
        // surname find.
        if (n == 0) return true;
        Enabled = true;
        // The lookup may land inside the run, so walk back to its start: with matches at 40 to 44
        // and a hit at 42, first ends at 40. Stepping relies on Anchor being the first match.
        int first = n;
        while (first > 1 && Matches(FindOrder->GetIndividualAt(first - 1))) --first;
        Anchor = Position = first;
        Activate(first);
        return true;
    }
    default: return true;
    }
}

// Finds a starting position again for a text that was not searched, such as one set by
// ActiveKeyText. Returns 0 when there is nothing to look up, and 1 when the lookup finds nothing.
int WFindController::AnchorForCurrentText()
{
    if (!FindOrder || Text.empty()) return 0;
    int p = 0;
    if (Kind == kFindSurname) {
        const WNameParts parts = SplitNameParts(Text);
        if (parts.Surname.empty()) return 0;  // nothing to step through
        p = FindOrder->FindByName(parts.Surname, parts.Given, parts.Comma);
    } else if (Kind == kFindGiven) {
        p = FindOrder->FindByFullName(Text);
    }
    return p > 0 ? p : 1;
}

void WFindController::FindNext()
{
    if (!Collection || !FindOrder || Busy) return;
    Busy = true;
    try {
        switch (Kind) {
        case kFindIndex: SelectOrder(kOrderIndex); break;
        case kFindId: break;  // steps nowhere: an id names one individual
        case kFindSurname:
        case kFindGiven:
            // The current ordering may belong to another kind, so the right one is chosen before
            // any position is used in it.
            SelectOrder(Kind == kFindSurname ? kOrderSurname : kOrderFullName);
            if (Anchor == 0 || Position == 0) Anchor = Position = AnchorForCurrentText();
            break;
        default: break;
        }
        // Index and id finds never set these, so for them the step ends here.
        if (Anchor != 0 && Position != 0) {
            // With a run from 40 to 44, a step from 43 gives 44, and the next tries 45, fails and
            // returns to 40.
            ++Position;
            if (!(Position <= FindOrder->GetCount() && Matches(FindOrder->GetIndividualAt(Position))))
                Position = Anchor;  // past the run: back to its first match
            Activate(Position);
        }
    } catch (...) {
        Busy = false;
        throw;
    }
    Busy = false;
}

void WFindController::FindPrevious()
{
    // Unlike FindNext, this does not look for a run itself; a search or FindNext must have set
    // one.
    if (!Collection || !FindOrder || Busy || Anchor == 0 || Position == 0) return;
    Busy = true;
    try {
        --Position;
        // The Anchor test comes first, so position 0 is never looked up when the run starts at 1.
        if (!(Position >= Anchor && Matches(FindOrder->GetIndividualAt(Position)))) {
            // Before the run: to its last match.
            const int count = FindOrder->GetCount();
            // Nothing stores the end of the run, so it is found by walking from Anchor, at most to
            // the last entry.
            int last = Anchor;
            while (last < count && Matches(FindOrder->GetIndividualAt(last + 1))) ++last;
            Position = last;
        }
        Activate(Position);
    } catch (...) {
        Busy = false;
        throw;
    }
    Busy = false;
}

std::optional<std::string> WFindController::ActiveKeyText(int active)
{
    // While Busy, a host that asks for the key from within SetActiveIndividual gets none, so the
    // typed text is not replaced in the middle of a search.
    if (!Collection || Busy || !Collection->IsIndividualIndex(active)) return std::nullopt;
    std::string text;
    switch (Kind) {
    case kFindIndex: text = std::to_string(active); break;
    case kFindId: {
        auto person = Collection->GetIndividual(active);
        text = person ? person->GetIDText() : std::string();
        break;
    }
    case kFindSurname:
    case kFindGiven: {
        const auto name = NameOf(*Collection, active);
        text = name ? (Kind == kFindSurname ? name->GetSurnameText() : name->GetGivenName()) : std::string();
        SetEnabled(true);
        break;
    }
    default: break;
    }
    // An empty key leaves nothing to step through, so this undoes the enabling done above for a
    // missing name.
    if (text.empty()) SetEnabled(false);
    Text = text;
    return text;
}

std::vector<int> WFindController::ListMatches(WABSCollection& collection, int kind, std::string_view text,
                                              WProgressSink& progress)
{
    std::vector<int> found;
    const std::string wanted(text);
    if (wanted.empty()) return found;
    switch (kind) {
    case kFindIndex:
        if (const int n = WholeNumber(wanted); collection.IsIndividualIndex(n)) found.push_back(n);
        return found;
    case kFindId:
        if (const int ind = IndividualById(collection, wanted); ind > 0) found.push_back(ind);
        return found;
    case kFindSurname:
    case kFindGiven: break;
    default: return found;
    }
    // Private orderings for this call, so the controller's own run is not disturbed, but each name
    // search sorts anew.
    WFindOrders orders(&collection);
    WColSortIterator* order = orders.Get(kind == kFindSurname ? kOrderSurname : kOrderFullName, true, progress);
    int first = 0;
    if (kind == kFindSurname) {
        const WNameParts parts = SplitNameParts(wanted);
        if (parts.Surname.empty()) return found;
        first = order->FindByName(parts.Surname, parts.Given, parts.Comma);
    } else {
        first = order->FindByFullName(wanted);
        while (first > 1 && MatchesText(collection, kind, wanted, order->GetIndividualAt(first - 1))) --first;
    }
    const int count = order->GetCount();
    // A first of 0 skips the loop, and a hit that is merely near fails the first match test; both
    // leave the list empty.
    for (int p = first; p >= 1 && p <= count; ++p) {
        const int ind = order->GetIndividualAt(p);
        if (!MatchesText(collection, kind, wanted, ind)) break;
        found.push_back(ind);
    }
    return found;
}

} // namespace kinloom
