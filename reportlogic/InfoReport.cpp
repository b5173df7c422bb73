/*
 * Makes the file information report in three steps, one group per call of Produce: header rows,
 * submitter, then file statistics. A step counter that Begin resets is the only state of its own,
 * and it moves on as it is read. Each group starts with its header and column heads, followed by
 * caption lines filled from the collection.
 */
#include "reportlogic/InfoReport.h"

#include <algorithm>

#include "model/ABSCollection.h"
#include "model/ABSSubmitter.h"
#include "model/FormatCount.h"

namespace kinloom {

WInfoReport::WInfoReport(const WABSCollection* collection, std::string title, std::string fileName)
    : WBandReport(collection, std::move(title), std::move(fileName))
{
}

std::string SubmitterCountryCaption(int fileType)
{
    return fileType == 3 ? "Web Site" : "Country";
}

bool WInfoReport::Produce()
{
    if (!collection_) return false;
    const WABSCollection& file = *collection_;
    // The counter rises before the case runs, so no case sets its successor. The cases must stay
    // numbered from 0 without gaps, or the default would end the report early.
    switch (stage_++) {
    case 0: {
        // The header rows are few (a dozen or so): taken in one go.
        Emit(GroupHeaderBand("Header Information"));
        Emit(ColumnHeadsBand({"Information", "Description"}, {0, kTextX}));
        for (const GenHeaderRec& row : file.GetHeaderInfo()) {
            // A copy, since the row is const; tabs inside the value become blanks, so "a\tb" is
            // shown as "a b".
            std::string value = row.Value;
            std::replace(value.begin(), value.end(), '\t', ' ');
            Emit(CaptionLineBand(row.Label, value));
        }
        return true;
    }
    case 1: {
        Emit(GroupHeaderBand("Submitter"));
        Emit(ColumnHeadsBand({"Description", "Information"}, {0, kTextX}));
        auto submitter = file.GetSubmitter();
        // Takes the getter as a pointer to member, so that a file without a submitter still gets
        // all seven captions, with blank texts.
        auto text = [&submitter](std::string (WABSSubmitter::*get)()) {
            return submitter ? ((*submitter).*get)() : std::string();
        };
        WReportBand block;
        block.Height = 0;
        AddCaptionLine(block, "Name", text(&WABSSubmitter::GetSubmitterName));
        AddCaptionLine(block, "Address 1", text(&WABSSubmitter::GetAddressLine1));
        AddCaptionLine(block, "Address 2", text(&WABSSubmitter::GetAddressLine2));
        AddCaptionLine(block, "Address 3", text(&WABSSubmitter::GetAddressLine3));
        AddCaptionLine(block, SubmitterCountryCaption(file.GetFileType()), text(&WABSSubmitter::GetCountry));
        AddCaptionLine(block, "Phone", text(&WABSSubmitter::GetPhone));
        AddCaptionLine(block, "Email", text(&WABSSubmitter::GetEmail));
        Emit(std::move(block));
        return true;
    }
    case 2: {
        Emit(GroupHeaderBand("File Information"));
        Emit(ColumnHeadsBand({"Stats", "Description"}, {0, kTextX}));
        WReportBand block;
        block.Height = 0;
        AddCaptionLine(block, "File Name", FileName());
        AddCaptionLine(block, "File Size", file.GetFileSizeText() + " bytes");
        AddCaptionLine(block, "File Date", file.GetFileDateText());
        AddCaptionLine(block, "# Individuals", FormatCount(file.GetIndividualCount()));
        AddCaptionLine(block, "# Families", FormatCount(file.GetMarriageCount()));
        AddCaptionLine(block, "# Notes", FormatCount(file.GetNoteCount()));
        AddCaptionLine(block, "# Sources", FormatCount(file.GetSourceCount()));
        Emit(std::move(block));
        // False marks the last group; its bands have already been emitted above.
        return false;
    }
    default:
        return false;
    }
}

}  // namespace kinloom
