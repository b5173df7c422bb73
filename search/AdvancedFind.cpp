/*
 * Holds what a find dialog needs to know: the current mode and the ordering that belongs to it.
 * SetMode fetches the ordering from WFindOrders; row lookups, Search and the row texts then work
 * through it, with rows counted from 1 and 0 meaning nothing found. Until SetMode has run there is
 * no ordering, and they answer 0 or empty texts. MarriageRows needs only the collection and an
 * individual.
 */
#include "search/AdvancedFind.h"

#include "analysis/ColSortIterator.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "model/ABSName.h"
#include "search/FindController.h"
#include "search/FindOrders.h"

#include <algorithm>

namespace kinloom {

namespace {

// SetMode rejects modes out of range before calling this, so it never gets the 0.
int OrderKind(int mode)
{
    switch (mode) {
    case kModeIndex: return kOrderIndex;
    case kModeId: return kOrderId;
    case kModeCustom: return kOrderCustomId;
    case kModeSurnameName: return kOrderSurname;
    case kModeNameSurname: return kOrderFullName;
    default: return 0;
    }
}

} // namespace

// The two numberings cannot be passed through unchanged: Custom is 5 in the setting but 2 as a
// mode, and Index is 1 against 0.
int ModeFromSetting(int findDlg)
{
    switch (findDlg) {
    case 1: return kModeIndex;
    case 2: return kModeId;
    case 3: return kModeSurnameName;
    case 4: return kModeNameSurname;
    case 5: return kModeCustom;
    default: return kModeSurnameName;
    }
}

// The inverse of ModeFromSetting for 1 to 5, with the same default, so a setting in that range
// survives the trip there and back. A new mode needs a case in both.
int SettingFromMode(int mode)
{
    switch (mode) {
    case kModeIndex: return 1;
    case kModeId: return 2;
    case kModeCustom: return 5;
    case kModeSurnameName: return 3;
    case kModeNameSurname: return 4;
    default: return 3;
    }
}

WAdvancedFind::WAdvancedFind(WFindOrders& orders) : Orders(orders) {}

const WABSCollection* WAdvancedFind::Collection() const { return Orders.GetCollection(); }

void WAdvancedFind::SetMode(int mode, WProgressSink& progress)
{
    // An unknown mode changes nothing: the old mode and its ordering stay in use.
    if (mode < 0 || mode >= kAdvancedFindModeCount) return;
    Mode_ = mode;
    // Mode_ and Order_ must change together, because Search picks the lookup by Mode_ but runs it
    // on Order_.
    Order_ = Orders.Get(OrderKind(mode), true, progress);
}

int WAdvancedFind::RowCount() const { return Order_ ? Order_->GetCount() : 0; }

int WAdvancedFind::IndividualAt(int row) const { return Order_ ? Order_->GetIndividualAt(row) : 0; }

int WAdvancedFind::RowOf(int ind) const { return Order_ && ind > 0 ? Order_->PositionOf(ind) : 0; }

// Without a collection the caption is "RIN".
std::string WAdvancedFind::IdButtonCaption() const
{
    const WABSCollection* c = Collection();
    return c && c->GetFileType() == kFileTypeGEDCOM ? "REF" : "RIN";
}

std::string WAdvancedFind::IdColumnTitle() const
{
    return Mode_ == kModeCustom ? "Custom ID" : IdButtonCaption();
}

std::string WAdvancedFind::KeyText(int row) const
{
    const WABSCollection* c = Collection();
    const int ind = IndividualAt(row);
    if (!c || !c->IsIndividualIndex(ind)) return {};
    // In index mode the key is the row number itself, the same number Search takes back, so no
    // person has to be opened.
    if (Mode_ == kModeIndex) return std::to_string(row);
    auto person = c->GetIndividual(ind);
    if (!person) return {};
    switch (Mode_) {
    case kModeId: return person->GetIDText();
    case kModeCustom: return person->GetRefNumber();
    default: break;
    }
    auto name = person->GetName();
    const std::string surname = name ? name->GetSurnameText() : std::string();
    const std::string given = name ? name->GetGivenName() : std::string();
    return Mode_ == kModeSurnameName ? surname + ", " + given : given + " " + surname;
}

int WAdvancedFind::Search(std::string_view text) const
{
    if (text.empty() || !Order_) return 0;
    switch (Mode_) {
    case kModeIndex: {
        long long n = 0;
        for (char ch : text) {
            if (ch < '0' || ch > '9') return 0;
            // The cap keeps a long run of digits from overflowing: 2^40 times 10 plus 9 still fits
            // in 64 bits.
            n = std::min<long long>(n * 10 + (ch - '0'), 1LL << 40);
        }
        // A number past the end leads to the last row: "9999" with 500 rows gives 500. "0" gives
        // 0, and "12a" has already returned 0 at the letter.
        return static_cast<int>(std::min<long long>(n, RowCount()));
    }
    case kModeId: return Order_->FindById(text);
    case kModeCustom: return Order_->FindByRefNumber(text);
    case kModeSurnameName: {
        const WNameParts parts = SplitNameParts(text);
        return Order_->FindByName(parts.Surname, parts.Given, parts.Comma);
    }
    case kModeNameSurname: return Order_->FindByFullName(text);
    default: return 0;
    }
}

WAdvancedFind::RowTexts WAdvancedFind::Row(int row) const
{
    RowTexts texts;
    const WABSCollection* c = Collection();
    const int ind = IndividualAt(row);
    if (!c || !c->IsIndividualIndex(ind)) return texts;
    auto person = c->GetIndividual(ind);
    if (!person) return texts;
    texts.Index = std::to_string(ind);
    texts.Id = Mode_ == kModeCustom ? person->GetRefNumber() : person->GetIDText();
    auto name = person->GetName();
    const std::string surname = name ? name->GetSurnameText() : std::string();
    const std::string given = name ? name->GetGivenName() : std::string();
    // Surname first always has the comma, so a missing given name leaves "Smith, ". The other
    // order drops the space instead and gives "Smith".
    if (Mode_ == kModeSurnameName)
        texts.Name = surname + ", " + given;
    else
        texts.Name = given + (given.empty() ? "" : " ") + surname;
    texts.Birth = person->GetEventDateText(1, 1);
    // The date of event 1 wins. Only when it is empty does the date of event 3 stand in, and the
    // square brackets mark it as a substitute.
    if (texts.Birth.empty()) {
        const std::string christened = person->GetEventDateText(3, 1);
        if (!christened.empty()) texts.Birth = "[" + christened + "]";
    }
    return texts;
}

std::vector<WAdvancedFind::MarriageRow> WAdvancedFind::MarriageRows(int ind) const
{
    std::vector<MarriageRow> rows;
    const WABSCollection* c = Collection();
    if (!c || !c->IsIndividualIndex(ind)) return rows;
    auto person = c->GetIndividual(ind);
    if (!person) return rows;
    // Builds one row. When who is 0 the name stays empty and the other fields keep their defaults,
    // which MarriageRowText shows as a spouse not entered.
    auto describe = [&](bool spouse, int who) {
        MarriageRow row;
        row.Spouse = spouse;
        row.Ind = who;
        if (who > 0) {
            auto p = c->GetIndividual(who);
            row.Name = p ? p->GetFullName(true) : std::string();
            if (row.Name.empty()) row.Name = "<No Given Name>";
            row.HasChildren = c->HasChildren(who);
            row.BirthYear = p ? p->GetEventYear(1, 1) : 0;
        }
        return row;
    };
    // Tested before each row is added, in both loops, so the list ends at kMaxMarriageRows, even
    // in the middle of a family; the rest is dropped without notice.
    auto full = [&] { return static_cast<int>(rows.size()) >= kMaxMarriageRows; };
    for (int m = 1; m <= person->GetMarriageCount() && !full(); ++m) {
        auto family = c->GetMarriage(person->GetMarriage(m));
        if (!family) continue;
        // Has to come before the loop below, which reads the children by position.
        family->SortChildren();
        rows.push_back(describe(true, family->GetOtherSpouse(ind)));
        for (int k = 1; k <= family->GetChildCount() && !full(); ++k)
            if (const int child = family->GetChild(k); child > 0) rows.push_back(describe(false, child));
    }
    return rows;
}

// The name of an entered person is never empty here, since MarriageRows has already put in its
// placeholder.
std::string WAdvancedFind::MarriageRowText(const MarriageRow& row)
{
    if (row.Spouse) return row.Ind > 0 ? "Spouse: " + row.Name : std::string("Spouse: <Not Entered>");
    return row.Name;
}

} // namespace kinloom
