/*
 * Draws ancestor charts, one band per Produce call, from two queues that hold a subject and the
 * marriage to show with it. Begin seeds the queues with the starting person; Produce takes one
 * pair, and Chart may append a pair for a person in its last column, which feeds later calls.
 * printedAt_ and printedOn_ carry over between charts and decide who is drawn in full and who
 * becomes a reference. The two queues must be pushed and popped together, or subjects would be
 * paired with the wrong marriage.
 */
#include "reportlogic/PedigreeReport.h"

#include <memory>

#include "model/ABSCollection.h"
#include "model/ABSCollectionItem.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"

namespace kinloom {

namespace {

// Geometry of a chart, in report units.
constexpr double kChartHeight = 840;
constexpr double kSlotsTop = 70;
constexpr double kSlotHeight = (kChartHeight - kSlotsTop) / 8;
constexpr double kLine = 11;
constexpr double kColumnX[] = {0, 180, 360, 540};
constexpr double kColumnWidth[] = {165, 165, 165, 150};
constexpr double kContinuationX = 695;

int Generation(int position)
{
    return position >= 8 ? 3 : position >= 4 ? 2 : position >= 2 ? 1 : 0;
}

double CentreY(int position)
{
    // A position in generation g spans 8 >> g slots and sits in their middle, which puts a child
    // halfway between the parents: positions 8 and 9 centre on 118.125 and 214.375, position 4 on
    // 166.25.
    const int g = Generation(position);
    const int index = position - (1 << g);
    return kSlotsTop + (index + 0.5) * kSlotHeight * (8 >> g);
}

bool ShowsMarriage(int position)
{
    // A couple's marriage is printed once, in the box of the even-numbered father; position 1
    // shows the marriage passed in for the subject.
    return position == 1 || (position % 2 == 0 && position <= 14);
}

WReportCell Text(double x, double y, double width, std::string text, WReportFont font = WReportFont::Small)
{
    WReportCell cell;
    cell.X = x;
    cell.Y = y;
    cell.Width = width;
    cell.Height = font == WReportFont::Small ? kLine : 14;
    cell.Text = std::move(text);
    cell.Font = font;
    return cell;
}

// A date or place of a vital event, or with the stand-in the other event's in
// "[" "]" when the event has no date.
struct DatePlace {
    std::string Date;
    std::string Place;
};

DatePlace VitalWithStandIn(WABSIndividual& person, int kind, int standInKind, bool standIn)
{
    DatePlace result{person.GetEventDateText(kind, 1), person.GetEventPlaceText(kind, 1)};
    if (result.Date.empty() && standIn) {
        const std::string date = person.GetEventDateText(standInKind, 1);
        if (!date.empty()) {
            result.Date = "[" + date + "]";
            const std::string place = person.GetEventPlaceText(standInKind, 1);
            result.Place = place.empty() ? std::string() : "[" + place + "]";
        }
    }
    return result;
}

}  // namespace

WPedigreeReport::WPedigreeReport(const WABSCollection* collection, std::string fileName, int individual,
                                 int marriage, const WPedigreeReportOptions& options)
    : WBandReport(collection, std::string(), std::move(fileName)), individual_(individual), marriage_(marriage),
      options_(options)
{
}

void WPedigreeReport::Begin()
{
    // Individuals are numbered from 1, so one extra element lets their numbers index the vectors
    // directly.
    const std::size_t size = collection_ ? static_cast<std::size_t>(collection_->GetIndividualCount()) + 1 : 0;
    printedAt_.assign(size, 0);
    printedOn_.assign(size, 0);
    subjects_.Clear();
    marriages_.Clear();
    chartCount_ = 0;
    continuationCount_ = 1;
    // An invalid individual leaves the queues empty, and Produce then ends without a chart.
    if (collection_ && collection_->IsIndividualIndex(individual_)) {
        subjects_.Push(individual_);
        marriages_.Push(marriage_);
    }
}

bool WPedigreeReport::WasPrinted(int ind) const
{
    return ind > 0 && static_cast<std::size_t>(ind) < printedOn_.size() && printedOn_[ind] != 0;
}

void WPedigreeReport::Record(int ind, int position)
{
    if (ind <= 0 || static_cast<std::size_t>(ind) >= printedOn_.size()) return;
    // A later call overwrites the earlier place: a continued person ends up recorded as position 1
    // of their own chart, and further references point there.
    printedAt_[ind] = position;
    printedOn_[ind] = chartCount_;
}

bool WPedigreeReport::Produce()
{
    if (!collection_) return false;
    if (!options_.Cascading && chartCount_ >= 1) return false;
    std::int32_t subject = 0, marriage = 0;
    if (!subjects_.Pop(subject) || !marriages_.Pop(marriage)) return false;
    Emit(Chart(subject, marriage));
    return subjects_.GetCount() > 0 && options_.Cascading;
}

WReportBand WPedigreeReport::Chart(int subject, int marriage)
{
    const WABSCollection& file = *collection_;
    ++chartCount_;

    // The people of the chart and the families of its couples: the couple
    // 2p, 2p + 1 is the first parent family of position p.
    std::array<int, kPositions + 1> person{};
    std::array<int, kPositions + 1> family{};
    person[1] = subject;
    family[1] = marriage;
    for (int p = 1; p <= 7; ++p) {
        if (!person[p]) continue;
        person[2 * p] = file.GetFather(person[p]);
        person[2 * p + 1] = file.GetMother(person[p]);
        // Only even entries get a family here; the odd ones from 3 up stay 0, and a mother's
        // family is looked up under the even number beside hers.
        if (auto child = file.GetIndividual(person[p])) family[2 * p] = child->GetParentFamily(1);
    }

    WReportBand band;
    band.Kind = WReportBandKind::Chart;
    band.NewPage = true;
    band.Height = kChartHeight;
    band.Cells.push_back(Text(0, 0, 300, "Pedigree Chart", WReportFont::Title));
    if (options_.Cascading) {
        band.Cells.push_back(Text(0, 24, 60, "Chart No.", WReportFont::Bold));
        band.Cells.push_back(Text(62, 24, 80, std::to_string(chartCount_), WReportFont::Bold));
        if (chartCount_ > 1) {
            // The vectors still hold the subject's place on the earlier chart, because the loop
            // over the boxes records the new one only afterwards.
            const std::size_t s = static_cast<std::size_t>(subject);
            const int at = s < printedAt_.size() ? printedAt_[s] : 0;
            const int on = s < printedOn_.size() ? printedOn_[s] : 0;
            band.Cells.push_back(Text(0, 42, 400,
                                      "No. 1 on this chart is the same as no. " + std::to_string(at) +
                                          " on chart no. " + std::to_string(on),
                                      WReportFont::Normal));
        }
    }
    if (options_.UseLDS) {
        const double x = 470;
        band.Cells.push_back(Text(x, 0, 120, "Completed Ordinances:"));
        const char* letters[] = {"B", "E", "P", "S"};
        const char* words[] = {"Baptized", "Endowment", "Sealed to Parents", "Sealed to Spouse"};
        for (int i = 0; i < 4; ++i) {
            band.Cells.push_back(Text(x + 125, i * kLine, 10, letters[i]));
            band.Cells.push_back(Text(x + 137, i * kLine, kReportWidth - x - 137, words[i]));
        }
    }

    const int lines = options_.UseLDS ? 8 : 7;
    // Name, four vital lines, two marriage lines and perhaps the ordinance line: 8 * 11 + 4 = 92
    // units, which fits the 96.25 of a last-generation slot.
    const double boxHeight = lines * kLine + 4;
    for (int p = 1; p <= kPositions; ++p) {
        const int g = Generation(p);
        const double x = kColumnX[g];
        const double w = kColumnWidth[g];
        const double top = CentreY(p) - boxHeight / 2;
        WReportCell box = Text(x, top, w, "");
        box.Height = boxHeight;
        box.Framed = true;
        band.Cells.push_back(std::move(box));

        const double tx = x + 3, tw = w - 6;
        if (p == 1) {
            int spouse = 0;
            if (file.IsMarriageIndex(marriage))
                if (auto fam = file.GetMarriage(marriage)) spouse = fam->GetOtherSpouse(subject);
            band.Cells.push_back(Text(x, top + boxHeight + 4, w, "(Spouse of #1)"));
            band.Cells.push_back(Text(x, top + boxHeight + 4 + kLine, w,
                                      spouse && spouse != subject ? file.GetIndividualName(spouse) : ""));
        }
        const int ind = person[p];
        auto who = ind ? file.GetIndividual(ind) : nullptr;
        if (!who) continue;
        double y = top + 2;
        band.Cells.push_back(Text(tx, y, tw, who->GetFullName(true), WReportFont::Bold));
        y += kLine;
        // Position 1 is exempt: the subject of a continuation was already printed in the last
        // column of an earlier chart and would otherwise shrink to a reference.
        if (p != 1 && WasPrinted(ind)) {
            band.Cells.push_back(Text(tx, y, tw, "    Already printed."));
            band.Cells.push_back(Text(tx, y + kLine, tw,
                                      "    See #" + std::to_string(printedAt_[ind]) + " on Page " +
                                          std::to_string(printedOn_[ind])));
            // Leaving here also skips the queueing further down, so a person is queued at most
            // once and loops in the family links come to an end.
            continue;
        }
        Record(ind, p);
        auto field = [&](const char* caption, const std::string& value) {
            band.Cells.push_back(Text(tx, y, 14, caption));
            band.Cells.push_back(Text(tx + 16, y, tw - 16, value));
            y += kLine;
        };
        const DatePlace birth = VitalWithStandIn(*who, kEventBirth, kEventChristening, options_.FamBirChr);
        const DatePlace death = VitalWithStandIn(*who, kEventDeath, kEventBurial, options_.FamBirChr);
        field("B:", birth.Date);
        field("P:", birth.Place);
        field("D:", death.Date);
        field("P:", death.Place);
        if (ShowsMarriage(p)) {
            std::string date, place;
            if (file.IsMarriageIndex(family[p]))
                if (auto fam = file.GetMarriage(family[p])) {
                    fam->LoadMarriageDate();
                    date = fam->GetMarriageDateText();
                    place = fam->GetMarriagePlaceText();
                }
            field("M:", date);
            field("P:", place);
        }
        if (options_.UseLDS) {
            // Each letter has a fixed column, with a blank where the ordinance is missing: B and S
            // alone give "B  S".
            std::string code = "    ";
            if (who->HasLDSEvent(7)) code[0] = 'B';
            if (who->HasLDSEvent(8)) code[1] = 'E';
            if (who->HasLDSEvent(9)) code[2] = 'P';
            if (file.HasSealing(ind, 0)) code[3] = 'S';
            band.Cells.push_back(Text(tx, top + boxHeight - kLine - 1, tw, code));
        }
        if (p >= 8 && options_.Cascading && file.CountParents(ind) > 0) {
            subjects_.Push(ind);
            // p & ~1 turns a mother's number into the father's, where the couple's family is kept:
            // 9 becomes 8.
            marriages_.Push(family[p & ~1]);
            // The number printed beside the box is the one the continued chart will carry: each
            // push raises this counter as each drawn chart raises chartCount_, and pairs leave the
            // queue in the order they entered.
            ++continuationCount_;
            WReportCell next = Text(kContinuationX, CentreY(p) - kLine / 2, kReportWidth - kContinuationX,
                                    std::to_string(continuationCount_), WReportFont::Normal);
            band.Cells.push_back(std::move(next));
        }
    }

    // Connectors: from each child box to the bracket joining its parents.
    for (int p = 1; p <= 7; ++p) {
        const int g = Generation(p);
        const double right = kColumnX[g] + kColumnWidth[g];
        const double left = kColumnX[g + 1];
        // The vertical stroke runs midway through the gap between two columns, for instance at
        // 172.5 between 165 and 180.
        const double mid = (right + left) / 2;
        const double y = CentreY(p), yf = CentreY(2 * p), ym = CentreY(2 * p + 1);
        band.Lines.push_back({right, y, mid, y});
        band.Lines.push_back({mid, yf, mid, ym});
        band.Lines.push_back({mid, yf, left, yf});
        band.Lines.push_back({mid, ym, left, ym});
    }
    return band;
}

}  // namespace kinloom
