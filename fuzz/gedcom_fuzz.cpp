// Fuzz entry of the GEDCOM reader: the bytes become a file, the file is
// loaded, and every record it indexed is decoded through the model, so any
// read outside the mapping, overflow or runaway loop shows up under the
// sanitizers. Also built into the corpus replayer (replay_main.cpp).
#include "gedcom/GEDCollection.h"
#include "model/ABSCitation.h"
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
#include "text/Error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace kinloom;

// One scratch file per process, rewritten for every input.
const std::string& ScratchFile()
{
    // The lambda runs on the first call only, so every input of the process goes through the same
    // path.
    static const std::string path = [] {
        // Memory-backed when there is such a folder: the file is rewritten per input.
        const char* dir = std::getenv("TMPDIR");
        if (!dir || !*dir) dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(dir) + "/kinloom-fuzz-XXXXXX.ged";
        // The 4 is the length of ".ged", which mkstemps leaves alone while it overwrites the six
        // X's in place. That is why pattern holds the real file name afterwards.
        int fd = mkstemps(pattern.data(), 4);
        if (fd < 0) std::abort();
        close(fd);
        std::atexit([] { unlink(ScratchFile().c_str()); });
        return pattern;
    }();
    return path;
}

void WriteScratch(const std::uint8_t* data, std::size_t size)
{
    // O_TRUNC drops the previous input, so a shorter one is not followed by leftover bytes. An
    // empty input leaves an empty file.
    int fd = open(ScratchFile().c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) std::abort();
    // write may take fewer bytes than asked for, so the loop moves on by what was accepted until
    // nothing is left.
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n <= 0) std::abort();
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    close(fd);
}

// The two sides of every family link agree, and every index is in range.
void CheckLinks(const WGEDCollection& c)
{
    const WIndLinks& inds = *c.GetIndividualLinks();
    const WFamLinks& fams = *c.GetFamilyLinks();
    const int individuals = c.GetIndividualCount();
    const int families = c.GetMarriageCount();
    // Record numbers count from 1, so 0 is out of range here and an absent spouse has to be
    // skipped before this test.
    auto inRange = [](int n, int count) { return n >= 1 && n <= count; };
    for (int f = 1; f <= families; ++f) {
        for (int spouse : {fams.GetHusband(f), fams.GetWife(f)}) {
            if (spouse == 0) continue;
            if (!inRange(spouse, individuals)) std::abort();
            bool found = false;
            // The family may stand anywhere in the spouse's list, so the whole list is searched.
            // If family 3 names husband 5, some GetMarriage(5, n) must return 3.
            for (int n = 1; n <= inds.GetMarriageCount(spouse); ++n) found |= inds.GetMarriage(spouse, n) == f;
            if (!found) std::abort();
        }
        for (int n = 1; n <= fams.GetChildCount(f); ++n) {
            const int child = fams.GetChild(f, n);
            // Unlike a spouse, a child has no "none" value: a 0 in the child list aborts.
            if (!inRange(child, individuals)) std::abort();
            bool found = false;
            for (int k = 1; k <= inds.GetParentFamilyCount(child); ++k) found |= inds.GetParentFamily(child, k) == f;
            if (!found) std::abort();
        }
    }
    // This pass starts from the individuals and reaches links that no family points back to. It
    // checks their range only, not whether the family lists the person.
    for (int i = 1; i <= individuals; ++i) {
        for (int n = 1; n <= inds.GetParentFamilyCount(i); ++n)
            if (!inRange(inds.GetParentFamily(i, n), families)) std::abort();
        for (int n = 1; n <= inds.GetMarriageCount(i); ++n)
            if (!inRange(inds.GetMarriage(i, n), families)) std::abort();
    }
}

void UseNote(const std::unique_ptr<WABSNote>& note)
{
    // A record without a note gives null, which is accepted. The text is thrown away, since
    // running the decoder is the whole point.
    if (note) note->GetText("\r\n");
}

void UseCitations(WABSName& name)
{
    // The loop goes one past the count, so GetCitation is also asked for an index beyond the end:
    // with 2 citations n runs 1, 2, 3, and with none it is still called with 1. A null result is
    // accepted.
    for (int n = 1; n <= name.GetCitationCount() + 1; ++n) {
        if (auto citation = name.GetCitation(n)) {
            citation->GetCitationText();
        }
    }
}

// Calls the getters for their reads and drops the results. The one condition tested here is that
// the person exists; absent names, events, places and notes are passed over.
void DecodeIndividual(const WABSCollection& c, int ind)
{
    std::unique_ptr<WABSIndividual> person = c.GetIndividual(ind);
    if (!person) std::abort();  // every indexed individual must decode
    person->GetIDText();
    person->GetRefNumber();
    person->GetAFN();
    person->GetSex();
    person->GetChangeDateText();
    person->GetRecordText();
    person->GetNoteText();
    person->GetCitationsText();
    person->GetAgeText();
    if (auto name = person->GetName()) {
        name->GetFullName(true);
        name->GetPrefix();
        name->GetSuffix();
        UseNote(name->GetNote());
        UseCitations(*name);
    }
    // For these kinds only the first event is asked for, while kind 6 below is walked through its
    // full count.
    for (int kind = 1; kind <= 4; ++kind) {
        if (auto event = person->GetEvent(kind, 1)) {
            event->GetDescription();
            event->GetDateText();
            if (auto place = event->GetPlace()) place->GetPlaceText();
            UseNote(event->GetNote());
        }
    }
    for (int n = 1; n <= person->GetEventCount(6); ++n) {
        if (auto event = person->GetEvent(6, n)) {
            event->GetDescription();
            event->GetDateText();
        }
    }
    for (int kind = 7; kind <= 9; ++kind) {
        person->GetLDSEventDateText(kind);
        person->GetLDSEventPlaceText(kind, true);
    }
    c.GetSummaryText(ind);
}

void DecodeFamily(const WABSCollection& c, int fam)
{
    std::unique_ptr<WABSMarriage> family = c.GetMarriage(fam);
    if (!family) std::abort();
    // Sorting comes before the walk, so GetChild is exercised on the reordered list.
    family->SortChildren();
    for (int n = 1; n <= family->GetChildCount(); ++n) family->GetChild(n);
    family->GetMarriageDatePlaceText();
    family->GetRecordText();
    family->GetCitationsText();
    family->GetNoteText();
    if (auto sealing = family->GetSealing()) sealing->GetDateText();
}

} // namespace

// Runs one input from scratch file to decoded records; a broken expectation ends in abort, which
// the fuzzer reports as a crash. The file must be written before the collection is built on it,
// and the collection is destroyed at the end of the try block, before the next call rewrites that
// file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteScratch(data, size);
    // Only WError is caught below, so any other exception escapes and also counts as a failure.
    try {
        WGEDCollection collection(ScratchFile());
        if (!collection.Load(SilentProgress())) std::abort();  // only Cancel stops a load
        // The one-pass index agrees with the plain level-0 line walk.
        if (collection.CountIndividualRecords() != collection.GetIndividualCount()) std::abort();
        for (int table = kTableIndividual; table <= kTableCount; ++table) {
            // Every identifier finds the first record of its name.
            for (int i = 1; i <= collection.GetRecordCount(table); ++i) {
                std::string_view xref = collection.GetXrefText(table, i);
                // Duplicate names are allowed, so found may be lower than i. If records 2 and 5
                // share a name, a result of 2 passes for both, while 5 fails at i = 2 and 0 fails
                // at either.
                const int found = collection.FindXref(table, xref);
                if (found < 1 || found > i || collection.GetXrefText(table, found) != xref) std::abort();
            }
        }
        CheckLinks(collection);
        collection.SortMarriages();
        // The links are checked a second time because sorting must not lose a link or break the
        // match between its two sides.
        CheckLinks(collection);
        collection.GetHeaderInfo();
        collection.GetHeaderText();
        if (auto submitter = collection.GetSubmitter()) {
            submitter->GetSubmitterName();
            submitter->GetAddressLine1();
            submitter->GetEmail();
        }
        for (int i = 1; i <= collection.GetIndividualCount(); ++i) DecodeIndividual(collection, i);
        for (int f = 1; f <= collection.GetMarriageCount(); ++f) DecodeFamily(collection, f);
        for (int n = 1; n <= collection.GetNoteCount(); ++n) UseNote(collection.GetNote(n));
        for (int n = 1; n <= collection.GetSourceCount(); ++n) {
            // A null source is skipped here, whereas a null individual or family aborts.
            if (auto source = collection.GetSource(n)) {
                source->GetTitle();
                source->GetAuthor();
                source->GetRepoIndex();
                UseNote(source->GetText());
            }
        }
        for (int n = 1; n <= collection.GetRecordCount(kTableRepo); ++n) {
            if (auto repo = collection.GetRepo(n)) repo->GetRepoName();
        }
    } catch (const WError& e) {
        // Only an empty file may fail: it cannot be mapped.
        if (size != 0) std::abort();
    }
    return 0;
}
