/*
 * DecodeAll walks a collection from people to families, notes, sources, submitter and header rows,
 * and hands each event it meets to DecodeEvent. Both add to one DecodeReport: sizes go into Texts,
 * built objects into Objects, and indices outside their range into Problems. Nothing is compared
 * with expected content, so a caller learns that every getter returned and which indices were
 * wrong. Most loops run from 0 to count + 1, so the getters are also asked for numbers just
 * outside their range, and null results are skipped.
 */
#pragma once
// Decodes everything a loaded collection can hand out, the way the views
// would: every individual with its name, events, places, ordinances,
// families, notes and citations, every family, note, source, repository and
// the submitter, plus the base class's summaries. Used by the robustness
// tests and the fuzz target over damaged files; it knows nothing of PAF
// beyond the abstract model, and it reports every index handed out outside
// 0..count, which the model never allows.
#include "model/ABSAddress.h"
#include "model/ABSCitation.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSMarriage.h"
#include "model/ABSName.h"
#include "model/ABSNote.h"
#include "model/ABSPlace.h"
#include "model/ABSRepo.h"
#include "model/ABSSource.h"
#include "model/ABSSubmitter.h"
#include "model/ABSVitEvent.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kinloom::test {

// Texts also takes in a few small numbers, such as citation counts and the sex, so treat it as a
// measure of work done and not as an exact byte count.
struct DecodeReport {
    std::size_t Texts = 0;              // bytes of text handed out
    std::size_t Objects = 0;            // record objects built
    std::vector<std::string> Problems;  // indices outside their range
};

// Takes the base event type, so vital events, other events, ordinances and a family's sealing all
// pass through here. Date, place and note may each be null, and each is tested before use.
inline void DecodeEvent(WABSEvent& e, DecodeReport& r)
{
    ++r.Objects;
    r.Texts += e.GetDateText().size() + e.GetPlaceText().size() + e.GetEventName().size() + e.GetDescription().size();
    r.Texts += e.GetCitationsText().size() + e.GetNoteText().size();
    // The year adds 1 when it is not zero and nothing otherwise, so a negative year cannot pull
    // the unsigned sum down.
    if (const WDate* d = e.GetDate()) r.Texts += d->GetText().size() + static_cast<std::size_t>(d->GetYear() != 0);
    if (auto place = e.GetPlace()) {
        r.Texts += place->GetPlaceDisplayText().size() + place->GetCitationCount();
        if (auto note = place->GetNote()) r.Texts += note->GetText("\r\n").size();
        // With two citations this asks for 0, 1, 2 and 3; the first and last lie outside the range
        // and may come back null.
        for (int n = 0; n <= place->GetCitationCount() + 1; ++n)
            if (auto c = place->GetCitation(n)) r.Texts += c->GetPage().size();
    }
    // The result is dropped: the call is made only so that its code runs on this event.
    e.HasNote();
}

inline DecodeReport DecodeAll(const WABSCollection& c)
{
    DecodeReport r;
    const int people = c.GetIndividualCount(), families = c.GetMarriageCount();
    // 0 passes as "nobody" and people itself is the last valid index, so with 11 people the values
    // 0 to 11 are accepted, and -1 or 12 is reported together with the relation it came from.
    auto checkInd = [&](int ind, const char* what) {
        if (ind < 0 || ind > people) r.Problems.push_back(std::string(what) + " " + std::to_string(ind));
    };
    auto checkFam = [&](int fam, const char* what) {
        if (fam < 0 || fam > families) r.Problems.push_back(std::string(what) + " " + std::to_string(fam));
    };
    // People are asked for from 1 to the count only, without the extra step at either end, because
    // the checks below need a real index i. A null individual is skipped along with all its
    // checks.
    for (int i = 1; i <= people; ++i) {
        auto ind = c.GetIndividual(i);
        if (!ind) continue;
        ++r.Objects;
        r.Texts += ind->GetIDText().size() + ind->GetRefNumber().size() + ind->GetAFN().size();
        r.Texts += ind->GetDisplayName().size() + ind->GetGivenName().size() + ind->GetSurname().size();
        if (auto name = ind->GetName()) r.Texts += name->GetPrefix().size() + name->GetSuffix().size();
        r.Texts += static_cast<std::size_t>(ind->GetSex());
        if (const WDate* d = ind->GetCreateDate()) r.Texts += d->GetDisplayText().size();
        r.Texts += ind->GetChangeDateText().size();
        for (int kind : {kEventBirth, kEventDeath, kEventChristening, kEventBurial})
            if (auto e = ind->GetEvent(kind, 1)) DecodeEvent(*e, r);
        // The count is read once, then events are asked for from 0 to one past it; a null event is
        // passed over.
        const int others = ind->GetEventCount(kEventOther);
        for (int n = 0; n <= others + 1; ++n)
            if (auto e = ind->GetEvent(kEventOther, n)) DecodeEvent(*e, r);
        for (int kind : {kLDSBaptism, kLDSEndowment, kLDSSealingToParents})
            if (auto e = ind->GetLDSEvent(kind)) {
                DecodeEvent(*e, r);
                r.Texts += static_cast<std::size_t>(e->HasTemple()) + ind->GetLDSEventPlaceText(kind, true).size();
            }
        // The parent family is fetched in two ways, and both results must be in range. The three
        // outputs start at 0, which checkFam accepts, so a call that leaves them alone for an n
        // outside the range reports nothing.
        for (int n = 0; n <= ind->GetParentFamilyCount() + 1; ++n) {
            int fam = 0, father = 0, mother = 0;
            ind->GetParentFamilyEx(n, fam, father, mother);
            checkFam(fam, "parent family");
            checkFam(ind->GetParentFamily(n), "parent family");
        }
        for (int n = 0; n <= ind->GetMarriageCount() + 1; ++n) checkFam(ind->GetMarriage(n), "own family");
        r.Texts += ind->GetCitationsText().size() + ind->GetNoteText().size() + ind->GetAgeText().size();
        ind->HasNoParents();
        ind->HasNoMarriages();
        ind->IsPossiblyLiving(100);
        checkInd(c.GetFather(i), "father");
        checkInd(c.GetMother(i), "mother");
        for (int n = 1; n <= 3; ++n) checkInd(c.GetSpouse(i, n), "spouse");
        r.Texts += c.GetSummaryText(i).size() + c.GetNameAndBirth(i).size();
        // Index to RIN and back must give the same index. A result outside 0..people is reported
        // twice, once for its range here and once for the mismatch below.
        checkInd(c.RINToIndex(c.IndexToRIN(i)), "RIN round trip");
        if (c.RINToIndex(c.IndexToRIN(i)) != i) r.Problems.push_back("RIN of " + std::to_string(i) + " does not lead back");
        c.CountSons(i);
        c.CountParents(i);
        c.HasSourcesIncludingMarriages(i);
        c.HasNotesIncludingMarriages(i);
    }
    for (int f = 0; f <= families + 1; ++f) {
        auto fam = c.GetMarriage(f);
        if (!fam) continue;
        ++r.Objects;
        checkInd(fam->GetHusband(), "husband");
        checkInd(fam->GetWife(), "wife");
        fam->GetSpouseCount();
        // Sorting comes before the child loop, so the children are read in the order it leaves and
        // an index spoiled by the sort would be reported.
        fam->SortChildren();
        for (int n = 0; n <= fam->GetChildCount() + 1; ++n) checkInd(fam->GetChild(n), "child");
        r.Texts += fam->GetMarriageDatePlaceText().size() + fam->GetCitationsText().size() + fam->GetNoteText().size();
        if (auto sealing = fam->GetSealing()) DecodeEvent(*sealing, r);
        fam->HasSealing();
    }
    for (int n = 0; n <= c.GetNoteCount() + 1; ++n)
        if (auto note = c.GetNote(n)) r.Texts += note->GetText("\r\n").size();
    for (int n = 0; n <= c.GetSourceCount() + 1; ++n) {
        auto s = c.GetSource(n);
        if (!s) continue;
        ++r.Objects;
        r.Texts += s->GetSummaryText().size() + s->GetAbbreviation().size();
        if (auto note = s->GetNote()) r.Texts += note->GetText("\r\n").size();
        if (auto text = s->GetText()) r.Texts += text->GetText("\r\n").size();
        s->HasNote();
        s->HasText();
        s->HasRepo();
        // The source's repository index goes to GetRepo unchecked; a null answer covers a source
        // that leads to no repository.
        if (auto repo = c.GetRepo(s->GetRepoIndex())) {
            r.Texts += repo->GetRepoName().size();
            if (auto a = repo->GetAddress())
                r.Texts += a->GetAddress().size() + a->GetAddressLine1().size() + a->GetAddressLine2().size() +
                           a->GetPhone().size() + a->GetCity().size();
        }
    }
    if (auto submitter = c.GetSubmitter())
        r.Texts += submitter->GetSubmitterName().size() + submitter->GetAddressLine1().size() +
                   submitter->GetAddressLine3().size() + submitter->GetCountry().size() + submitter->GetPhone().size() +
                   submitter->GetEmail().size();
    for (const GenHeaderRec& row : c.GetHeaderInfo()) r.Texts += row.Label.size() + row.Value.size();
    return r;
}

} // namespace kinloom::test
