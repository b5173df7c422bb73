/*
 * Builds one person's report as a state machine: Begin loads the person and resets the counters,
 * and Produce emits the bands of the current stage, or one item of it, and returns true while more
 * may follow. User events, marriage rows and note lines are spread over several calls through
 * counters that live between them, so Begin must run before a second pass. Some calls emit nothing
 * and only move the stage on. Free helpers join event texts and split notes into lines.
 */
#include "reportlogic/IndividualReport.h"

#include <algorithm>

#include "model/ABSCollection.h"
#include "model/ABSCollectionItem.h"
#include "model/ABSEvent.h"
#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSMarriage.h"
#include "model/ABSNote.h"
#include "model/ABSVitEvent.h"

namespace kinloom {

namespace {

enum Stage { kIdentity, kUserEvents, kLDS, kParents, kMarriagesHead, kMarriages, kNotes, kDone };

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The note's lines, with the "\r\n" line breaks of a note text split.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::string EventSummaryText(const std::string& description, const std::string& date, const std::string& place)
{
    std::string text;
    for (const std::string* part : {&description, &date, &place}) {
        if (part->empty()) continue;
        if (!text.empty()) text += ", ";
        text += *part;
    }
    // Parts that hold only blanks are not empty and do get joined: a blank date and a blank place
    // leave a lone comma among spaces, which counts as no summary. Any other text is returned
    // untrimmed.
    return Trimmed(text) == "," ? std::string() : text;
}

WIndividualReport::WIndividualReport(const WABSCollection* collection, std::string title, std::string fileName,
                                     int individual, const WIndividualReportOptions& options)
    : WBandReport(collection, std::move(title), std::move(fileName)), individual_(individual), options_(options)
{
}

// Defined here, where the model headers are included: the class header only forward-declares the
// types held by unique_ptr, and deleting them needs the full types.
WIndividualReport::~WIndividualReport() = default;

void WIndividualReport::Begin()
{
    stage_ = kIdentity;
    event_ = 0;
    // Without a collection, or with an index outside it, person_ stays null and Produce ends at
    // once without a band.
    person_ = collection_ && collection_->IsIndividualIndex(individual_) ? collection_->GetIndividual(individual_)
                                                                          : nullptr;
    marriage_ = 0;
    family_.reset();
    familyIndex_ = 0;
    child_ = 0;
    noteLines_.clear();
    noteLine_ = 0;
}

// A null event still gives its caption line, with blank text, so the vital events keep their
// places. Note lines follow under an empty caption.
WReportBand WIndividualReport::EventBand(const std::string& caption, WABSEvent* event) const
{
    std::string text;
    if (event) text = EventSummaryText(event->GetDescription(), event->GetDateText(), event->GetPlaceText());
    WReportBand band = CaptionLineBand(caption, text);
    if (options_.IncludeNotes && event) {
        const std::string note = event->GetNoteText();
        if (!note.empty())
            for (const std::string& line : SplitLines(note)) AddCaptionLine(band, "", line);
    }
    return band;
}

// Emits at most one row per call. An open family_ means its children are being listed; a null one
// means the next marriage is due. When the children run out, the call closes the family and
// returns true without a row; false comes only once marriage_ has passed the last marriage.
bool WIndividualReport::ProduceMarriageRow()
{
    const WABSCollection& file = *collection_;
    WABSIndividual& person = *person_;
    // Between families: open the next one that exists and give its row.
    while (!family_) {
        // Counted up before use, so marriages run from 1, and one that cannot be opened is skipped
        // but keeps its number: if the first is missing, the list starts with "Marriage 2".
        if (++marriage_ > person.GetMarriageCount()) return false;
        familyIndex_ = person.GetMarriage(marriage_);
        if (!file.IsMarriageIndex(familyIndex_)) continue;
        family_ = file.GetMarriage(familyIndex_);
        if (!family_) continue;
        family_->LoadMarriageDate();
        std::string text;
        const int spouse = family_->GetOtherSpouse(individual_);
        if (spouse != 0 && spouse != individual_ && file.IsIndividualIndex(spouse))
            text = file.GetIndividualName(spouse) + ", m. " + family_->GetMarriageDateText();
        Emit(CaptionLineBand("Marriage " + std::to_string(marriage_), text));
        // Sorted once, before child_ starts counting, because child_ is a position in the sorted
        // order; a change of order between calls could skip or repeat a child.
        family_->SortChildren();
        child_ = 0;
        return true;
    }
    // The family's next child.
    while (child_ < family_->GetChildCount()) {
        const int kid = family_->GetChild(++child_);
        if (kid <= 0) continue;
        auto child = file.GetIndividual(kid);
        if (!child) continue;
        std::string term;
        // A child may have several parent families, so the one being listed is looked up by its
        // index. The relation shown is the one to this person: the father's when the person is the
        // family's husband, else the mother's. Without a match the term stays empty.
        for (int p = 1; p <= child->GetParentFamilyCount(); ++p) {
            int fam = 0, fatherRel = 0, motherRel = 0;
            if (!child->GetParentFamilyEx(p, fam, fatherRel, motherRel) || fam != familyIndex_) continue;
            term = file.GetChildRelationText(family_->GetHusband() == individual_ ? fatherRel : motherRel,
                                             child->GetSex());
            break;
        }
        Emit(CaptionLineBand("   " + term, child->GetNameWithDates(true)));
        return true;
    }
    family_.reset();
    return true;
}

bool WIndividualReport::Produce()
{
    if (!person_) return false;
    const WABSCollection& file = *collection_;
    WABSIndividual& person = *person_;
    switch (stage_) {
    case kIdentity: {
        WReportBand identity;
        identity.Height = 0;
        AddCaptionLine(identity, file.GetFileType() == kFileTypeGEDCOM ? "REF/AFN/Cust ID" : "RIN/AFN/Cust ID",
                       person.GetIDText() + " / " + person.GetAFN() + " / " + person.GetRefNumber());
        AddCaptionLine(identity, "Name", person.GetFullName(true));
        AddCaptionLine(identity, "Sex", std::string(1, person.GetSex()));
        Emit(std::move(identity));
        const std::pair<const char*, int> vitals[] = {
            {"Birth", kEventBirth}, {"Chr", kEventChristening}, {"Death", kEventDeath}, {"Burial", kEventBurial}};
        for (const auto& [caption, kind] : vitals) {
            auto event = person.GetEvent(kind, 1);
            Emit(EventBand(caption, event.get()));
        }
        stage_ = kUserEvents;
        return true;
    }
    case kUserEvents: {
        // One event per call: a person may have thousands.
        if (event_ == 0 && person.GetEventCount(kEventOther) > 0) Emit(GroupHeaderBand("User Events"));
        if (event_ < person.GetEventCount(kEventOther)) {
            auto event = person.GetEvent(kEventOther, ++event_);
            Emit(EventBand(event ? event->GetEventName() : std::string(), event.get()));
            return true;
        }
        stage_ = kLDS;
        return true;
    }
    case kLDS: {
        if (options_.UseLDS) {
            Emit(GroupHeaderBand("LDS Events"));
            WReportBand band;
            band.Height = kLineHeight;
            const double xs[] = {0, 240, 480};
            const char* captions[] = {"Baptism", "Endowment", "Sealed to Par."};
            for (int i = 0; i < 3; ++i) {
                std::string text = person.GetLDSEventDateText(7 + i) + ", " + person.GetLDSEventPlaceText(7 + i, false);
                // Two empty parts leave just ", ", which is 2 characters long and is blanked; a
                // single character on either side makes 3 and is kept.
                if (text.size() < 3) text.clear();
                band.Cells.push_back({xs[i], 0, 80, kLineHeight, captions[i], WReportFont::Bold});
                band.Cells.push_back({xs[i] + 82, 0, 150, kLineHeight, text});
            }
            Emit(std::move(band));
        }
        stage_ = kParents;
        return true;
    }
    case kParents: {
        Emit(GroupHeaderBand("Parents"));
        const int families = person.GetParentFamilyCount();
        // Two lines per family, and at least one pair when there is none. With 2 families k runs
        // from 1 to 4 and (k + 1) / 2 gives 1, 1, 2, 2, odd k being the father; only the first
        // pair is then marked (P).
        const int lines = 2 * std::max(1, families);
        for (int k = 1; k <= lines; ++k) {
            const bool father = k % 2 == 1;
            std::string caption = father ? "Father" : "Mother";
            if (k <= 2 && families > 1) caption += " (P)";
            std::string text;
            const int fam = person.GetParentFamily((k + 1) / 2);
            if (file.IsMarriageIndex(fam))
                if (auto family = file.GetMarriage(fam)) {
                    const int parent = father ? family->GetHusband() : family->GetWife();
                    if (auto who = file.IsIndividualIndex(parent) ? file.GetIndividual(parent) : nullptr)
                        text = who->GetNameWithDates(true);
                }
            Emit(CaptionLineBand(caption, text));
        }
        stage_ = kMarriagesHead;
        return true;
    }
    case kMarriagesHead:
        Emit(GroupHeaderBand("Marriages"));
        stage_ = kMarriages;
        return true;
    case kMarriages:
        if (!ProduceMarriageRow()) stage_ = kNotes;
        return true;
    case kNotes:
        if (!options_.IncludeNotes) return false;
        // The first call emits the header together with the first line, or ends the report after
        // the header when there are no lines. noteLines_ is filled here once and kept for the
        // later calls.
        if (noteLine_ == 0) {
            Emit(GroupHeaderBand("Notes"));
            if (auto note = person.GetNote()) noteLines_ = note->GetLines();
        }
        if (noteLine_ >= noteLines_.size()) return false;
        {
            WReportBand line;
            line.Kind = WReportBandKind::Text;
            line.Cells.push_back({0, 0, kReportWidth, kLineHeight, noteLines_[noteLine_]});
            ++noteLine_;
            Emit(std::move(line));
        }
        return noteLine_ < noteLines_.size();
    default:
        return false;
    }
}

}  // namespace kinloom
