// Notes, source summaries and citation texts.
#include <gtest/gtest.h>

#include "model/ABSAddress.h"
#include "model/ABSCitation.h"
#include "model/ABSIndividual.h"
#include "model/ABSNote.h"
#include "model/ABSRepo.h"
#include "model/ABSSource.h"
#include "support/MemoryCollection.h"

namespace kinloom {
namespace {

using test::MemoryCollection;

// Follows text from single note lines up to a complete citation. A note skips empty lines and
// joins the rest with a separator chosen by the caller, a source joins its filled parts with
// commas, and a citation puts its page and notes in front of that source summary. Lines are stored
// with their spaces; trimming happens only when they are joined. Apart from this test, which uses
// a note directly, the records come from a MemoryCollection.
TEST(ABSNote, EmptyLinesAreDroppedAndLaterLinesTrimmed)
{
    WABSNote note;
    EXPECT_EQ(note.GetText("\r\n"), "");
    note.AddLine("  first ");
    note.AddLine("");
    note.AddLine("  third\t ");
    EXPECT_EQ(note.GetLineCount(), 2);
    EXPECT_EQ(note.GetLines(), (std::vector<std::string>{"  first ", "  third\t "}));
    EXPECT_EQ(note.GetText("\r\n"), "  first \r\nthird");  // the first line stays as stored
    // The two spaces come from the first line's own trailing space plus the separator.
    EXPECT_EQ(note.GetText(" "), "  first  third");
}

TEST(ABSSource, SummaryJoinsTheFilledPartsOnOneLine)
{
    // A carriage return with line feed becomes one space, but a lone line feed vanishes without
    // one, giving "Parishregister". Empty parts leave no stray commas.
    const struct {
        const char* author;
        const char* title;
        const char* publication;
        const char* call;
        const char* abbreviation;
        const char* summary;
    } cases[] = {
        {"", "Parish register", "", "", "", "Parish register"},
        {"", "Parish\r\nregister", "", "", "", "Parish register"},
        {"", "Parish\nregister", "", "", "", "Parishregister"},
        {"Kelly", "Directory", "London, 1881", "D/12", "KD", "Kelly, Directory, London, 1881, D/12, KD"},
        {"", "", "", "", "KD", "KD"},
        {"", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        MemoryCollection file;
        int n = file.Source(c.title).Author(c.author).Publication(c.publication).CallNumber(c.call).Abbreviation(
            c.abbreviation);
        EXPECT_EQ(file.GetSource(n)->GetSummaryText(), c.summary);
    }
}

TEST(ABSCitation, TextJoinsPageNotesAndSourceSummary)
{
    MemoryCollection file;
    int plain = file.Source().Author("Kelly").Title("Directory");
    int noted = file.Source("Census").Note("Transcribed").Note("by hand").Text("quoted text");
    auto citationText = [&](test::PersonBuilder person) {
        return file.GetIndividual(person)->GetCitation(1)->GetCitationText();
    };
    EXPECT_EQ(citationText(file.Person().Cite(plain, "p. 4")), "p. 4, Kelly, Directory");
    EXPECT_EQ(citationText(file.Person().Cite(plain)), "Kelly, Directory");
    // The source's own notes follow its summary, but its quoted text does not appear. Within each
    // group of notes, later lines are trimmed.
    EXPECT_EQ(citationText(file.Person().Cite(noted, "f. 7", {"Line one", " line two "})),
              "f. 7, Line one\r\nline two, Census, Transcribed\r\nby hand");
    EXPECT_EQ(citationText(file.Person().Cite(0, "", {"Only a note"})), "Only a note");
    // A citation without source, page or notes is still an object, with an empty text.
    EXPECT_EQ(citationText(file.Person().Cite(0)), "");
}

TEST(ABSSource, DefaultsOfTheBaseClasses)
{
    MemoryCollection file;
    int repo = file.Repo("County Archive", "Leeds", "England");
    int n = file.Source("Register").Note("kept in the vestry").Repo(repo);
    auto source = file.GetSource(n);
    EXPECT_EQ(source->GetRecordText(), "");
    // Stops on null, because the next line reads through the note object.
    ASSERT_NE(source->GetNoteObject(), nullptr);
    EXPECT_EQ(source->GetNoteObject()->GetText(" "), "kept in the vestry");
    EXPECT_EQ(source->GetRepoIndex(), repo);
    auto repository = file.GetRepo(repo);
    EXPECT_EQ(repository->GetRecordText(), "");
    EXPECT_EQ(repository->GetAddress()->GetCity(), "Leeds");
}

} // namespace
} // namespace kinloom
