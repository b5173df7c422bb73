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
#include "model/Error.h"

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
    static const std::string path = [] {
        // Memory-backed when there is such a folder: the file is rewritten per input.
        const char* dir = std::getenv("TMPDIR");
        if (!dir || !*dir) dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(dir) + "/kinloom-fuzz-XXXXXX.ged";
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
    int fd = open(ScratchFile().c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) std::abort();
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n <= 0) std::abort();
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    close(fd);
}

void UseNote(const std::unique_ptr<WABSNote>& note)
{
    if (note) note->GetText("\r\n");
}

void UseCitations(WABSName& name)
{
    for (int n = 1; n <= name.GetCitationCount() + 1; ++n) {
        if (auto citation = name.GetCitation(n)) {
            citation->GetCitationText();
        }
    }
}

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
    family->SortChildren();
    for (int n = 1; n <= family->GetChildCount(); ++n) family->GetChild(n);
    family->GetMarriageDatePlaceText();
    family->GetRecordText();
    family->GetCitationsText();
    family->GetNoteText();
    if (auto sealing = family->GetSealing()) sealing->GetDateText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteScratch(data, size);
    try {
        WGEDCollection collection(ScratchFile());
        if (!collection.Load(SilentProgress())) std::abort();  // only Cancel stops a load
        collection.SortMarriages();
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
