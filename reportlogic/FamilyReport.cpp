/*
 * Lays out a family sheet: a husband block, a wife block, then one block per child. The
 * constructor decides who stands on which side and copies the sorted child indexes; Produce emits
 * both spouse blocks on its first call and handles one child per call. The blocks are stacks of
 * lines added by AddLine, which uses the band's Height as the position of the next line, so a
 * block must start with Height 0.
 */
#include "reportlogic/FamilyReport.h"

#include <algorithm>

#include "model/ABSCollection.h"
#include "model/ABSCollectionItem.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"

namespace kinloom {

namespace {

// Column positions within a line. Cells stop 4 units before the next column, so a date followed by
// a place is 290 - 4 - 80 = 206 wide.
constexpr double kDateX = 80;
constexpr double kPlaceCaptionX = 290;
constexpr double kPlaceX = 340;
constexpr double kLine = 15;

WReportCell Cell(double x, double y, double width, std::string text, WReportFont font = WReportFont::Normal)
{
    WReportCell cell;
    cell.X = x;
    cell.Y = y;
    cell.Width = width;
    cell.Text = std::move(text);
    cell.Font = font;
    return cell;
}

// A line of a caption, a text, and optionally a second caption and text
// ("Place", a temple).
void AddLine(WReportBand& band, const std::string& caption, const std::string& text,
             const std::string& secondCaption = {}, const std::string& second = {}, bool twoParts = false)
{
    const double y = band.Height;
    band.Cells.push_back(Cell(0, y, kDateX - 4, caption, WReportFont::Bold));
    // Without a second part the text may run on to the right margin, which leaves room for long
    // names.
    band.Cells.push_back(Cell(kDateX, y, (twoParts ? kPlaceCaptionX - 4 : kReportWidth) - kDateX, text));
    if (twoParts) {
        band.Cells.push_back(Cell(kPlaceCaptionX, y, kPlaceX - kPlaceCaptionX - 4, secondCaption, WReportFont::Bold));
        band.Cells.push_back(Cell(kPlaceX, y, kReportWidth - kPlaceX, second));
    }
    band.Height = y + kLine;
}

void AddDatePlace(WReportBand& band, const std::string& caption, const std::string& date, const std::string& place)
{
    AddLine(band, caption, date, "Place", place, true);
}

}  // namespace

// Decides the side from the individual's sex first; the spouse's matters only for 'U'. A 'U' with
// an 'F' or 'U' spouse is the husband, but with an 'M' spouse, or with none (passed as 0), the
// wife.
bool IndividualIsHusband(char individualSex, char spouseSex)
{
    if (individualSex == 'M') return true;
    if (individualSex == 'U') return spouseSex == 'F' || spouseSex == 'U';
    return false;
}

WFamilyReport::WFamilyReport(const WABSCollection* collection, std::string title, std::string fileName,
                             int individual, int spouse, int marriage, const WFamilyReportOptions& options)
    : WBandReport(collection, std::move(title), std::move(fileName)), options_(options)
{
    if (!collection_) return;
    const WABSCollection& file = *collection_;
    auto person = file.GetIndividual(individual);
    if (!person) return;
    auto partner = file.IsIndividualIndex(spouse) ? file.GetIndividual(spouse) : nullptr;
    // An invalid or unreadable spouse becomes 0, which the blocks treat as an empty side.
    if (!partner) spouse = 0;
    if (IndividualIsHusband(person->GetSex(), partner ? partner->GetSex() : 0)) {
        husband_ = individual;
        wife_ = spouse;
    } else {
        husband_ = spouse;
        wife_ = individual;
    }
    // marriage_ remains 0 for an invalid index; the sheet then has no children and a blank Married
    // line.
    if (!file.IsMarriageIndex(marriage)) return;
    marriage_ = marriage;
    if (auto family = file.GetMarriage(marriage)) {
        // Sorting comes before the indexes are copied, since children_ keeps the order in which
        // the blocks are printed.
        family->SortChildren();
        const int count = std::min(family->GetChildCount(), kMaxChildren);
        for (int c = 1; c <= count; ++c) children_.push_back(family->GetChild(c));
    }
}

void WFamilyReport::AddVitals(WReportBand& band, WABSIndividual& person) const
{
    const std::pair<const char*, int> vitals[] = {
        {"Born", kEventBirth}, {"Christened", kEventChristening}, {"Died", kEventDeath}, {"Buried", kEventBurial}};
    for (const auto& [caption, kind] : vitals)
        AddDatePlace(band, caption, person.GetEventDateText(kind, 1), person.GetEventPlaceText(kind, 1));
}

void WFamilyReport::AddOrdinances(WReportBand& band, WABSIndividual& person, int ind, bool sealingToSpouse) const
{
    if (!options_.UseLDS) return;
    // The heading runs over the empty date column: its caption is longer
    // than the captions below it.
    AddLine(band, "LDS Ordinance Dates", "", "Temple", "", true);
    // The two-part AddLine has just added four cells, so the fourth from the end is the heading's
    // caption.
    band.Cells[band.Cells.size() - 4].Width = kPlaceCaptionX - 4;
    AddLine(band, "B", person.GetLDSEventDateText(7), "", person.GetLDSEventPlaceText(7, true), true);
    AddLine(band, "E", person.GetLDSEventDateText(8), "", person.GetLDSEventPlaceText(8, false), true);
    AddLine(band, "SP", person.GetLDSEventDateText(9), "", person.GetLDSEventPlaceText(9, false), true);
    // The spouse sealing is looked up by the individual's index and not from the person object,
    // hence the separate ind parameter.
    if (sealingToSpouse)
        AddLine(band, "SS", collection_->GetMarriageSealingDateText(ind, 1), "",
                collection_->GetMarriageSealingPlaceText(ind, 1, false), true);
}

WReportBand WFamilyReport::SpouseBlock(bool husband) const
{
    const WABSCollection& file = *collection_;
    const int ind = husband ? husband_ : wife_;
    WReportBand band;
    band.Height = 0;
    auto person = ind ? file.GetIndividual(ind) : nullptr;
    AddLine(band, husband ? "Husband" : "Wife", person ? person->GetFullName(true) : std::string());
    // The first cell is the "Husband" or "Wife" caption added just above.
    band.Cells[0].Font = WReportFont::Heading;
    if (person) {
        AddVitals(band, *person);
        // Only the husband's block asks for the SS line, so the couple's sealing is not printed
        // twice.
        AddOrdinances(band, *person, ind, husband);
    } else {
        // An empty side keeps its captions with blank values, but gets no ordinance lines.
        for (const char* caption : {"Born", "Christened", "Died", "Buried"}) AddDatePlace(band, caption, "", "");
    }
    if (husband) {
        std::string date, place;
        if (marriage_)
            if (auto family = file.GetMarriage(marriage_)) {
                // The marriage date is loaded before its text is read; ChildBlock keeps the same
                // order.
                family->LoadMarriageDate();
                date = family->GetMarriageDateText();
                place = family->GetMarriagePlaceText();
            }
        AddDatePlace(band, "Married", date, place);
    }
    AddLine(band, "Father", ind ? file.GetIndividualName(file.GetFather(ind)) : std::string());
    AddLine(band, "Mother", ind ? file.GetIndividualName(file.GetMother(ind)) : std::string());
    // Leaves a gap above the rule. Without ordinances the husband's block has 8 lines and ends at
    // 8 * 15 + 6 = 126; the wife's, lacking the Married line, ends at 111.
    band.Height += 6;
    band.RuleBelow = WReportRule::Solid;
    return band;
}

WReportBand WFamilyReport::ChildBlock(int child) const
{
    const WABSCollection& file = *collection_;
    WReportBand band;
    band.Height = 0;
    auto person = file.IsIndividualIndex(child) ? file.GetIndividual(child) : nullptr;
    // A band without cells tells Produce to leave this child out.
    if (!person) return band;
    band.Cells.push_back(Cell(0, 0, kPlaceCaptionX - 4, person->GetFullName(true), WReportFont::Bold));
    band.Cells.push_back(Cell(kPlaceCaptionX, 0, kReportWidth - kPlaceCaptionX, std::string(1, person->GetSex())));
    band.Height = kLine;
    AddVitals(band, *person);
    AddOrdinances(band, *person, child, true);
    std::string spouseName, date, place;
    // Only the child's first marriage is shown. Without a valid one the three texts stay empty and
    // the Spouse and Married lines are printed blank.
    if (person->GetMarriageCount() > 0)
        if (const int fam = person->GetMarriage(1); file.IsMarriageIndex(fam))
            if (auto family = file.GetMarriage(fam)) {
                const int spouse = family->GetOtherSpouse(child);
                // If the marriage gives back the child itself as the other spouse, the name is
                // left blank.
                if (spouse != child) spouseName = file.GetIndividualName(spouse);
                family->LoadMarriageDate();
                date = family->GetMarriageDateText();
                place = family->GetMarriagePlaceText();
            }
    AddLine(band, "Spouse", spouseName);
    AddDatePlace(band, "Married", date, place);
    band.Height += 6;
    band.RuleBelow = WReportRule::DottedGrey;
    return band;
}

bool WFamilyReport::Produce()
{
    if (!collection_ || (!husband_ && !wife_)) return false;
    // Both spouse blocks are emitted even when one side is empty. A childless family ends in this
    // same call, and the base class still delivers the queued blocks.
    if (position_ == 0) {
        Emit(SpouseBlock(true));
        Emit(SpouseBlock(false));
        if (!children_.empty()) Emit(GroupHeaderBand("Children"));
    }
    if (position_ >= static_cast<int>(children_.size())) return false;
    if (WReportBand block = ChildBlock(children_[static_cast<std::size_t>(position_)]); !block.Cells.empty())
        Emit(std::move(block));
    // Advances even when the child was left out; otherwise Next would keep asking for the same
    // child, and at position 0 the spouse blocks would be emitted again.
    ++position_;
    return position_ < static_cast<int>(children_.size());
}

}  // namespace kinloom
