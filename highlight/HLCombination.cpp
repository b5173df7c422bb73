/*
 * Turns a typed combination into a group that is ready to be asked, in three stages: names become
 * kind numbers, options that refer to an individual are checked against the collection, and a
 * group parses the numbered text and is recalculated. The first mistake found ends the work with
 * Error filled and Group left empty.
 */
#include "highlight/HLCombination.h"

#include "highlight/HLGroup.h"
#include "highlight/HLString.h"
#include "highlight/HighLighter.h"
#include "model/ABSCollection.h"

namespace kinloom {

namespace {

// The individual a kind's option names, or -1 for kinds that name none.
// False when the option must be a number and is not.
bool OptionIndividualOf(int kind, const std::string& option, int& individual)
{
    individual = -1;
    switch (kind) {
    case 21:
    case 22: {
        int generations = 0;
        // Starting from 0, not -1, keeps the caller's index check active even if the parse leaves
        // the value untouched.
        individual = 0;
        WABSHLInd::ParseIndividualOption(option, individual, generations);
        return true;
    }
    case 23:
    case 60:
    case 61:
    case 62:
    case 63:
    case 95:
    case 96: individual = 0; return ParseDecimal(option, individual);
    default: return true;
    }
}

} // namespace

WCombinationBuild BuildHighlightGroup(const WABSCollection& collection, std::string_view combination)
{
    WCombinationBuild build;
    std::string numbered;
    WCombinationError mistake;
    if (!ResolveCombination(combination, numbered, mistake)) {
        build.Error = mistake.Message;
        build.Nearest = std::move(mistake.Nearest);
        return build;
    }
    WHLString parsed;
    parsed.Parse(numbered);
    // The options are checked before a group exists, so a wrong index is reported with its
    // condition instead of passing for an empty result. With 40 individuals, parent-is:99 ends
    // here, reported as outside 1..40.
    for (int i = 0; i < parsed.GetCount(); ++i) {
        const int kind = parsed.GetKind(i);
        int individual = -1;
        if (!OptionIndividualOf(kind, parsed.GetOptionText(i), individual)) {
            build.Error = "condition \"" + parsed.GetConditionText(i) + "\": " +
                          ConversionErrorText(parsed.GetOptionText(i));
            return build;
        }
        if (individual != -1 && !collection.IsIndividualIndex(individual)) {
            build.Error = "condition \"" + parsed.GetConditionText(i) + "\" names individual " +
                          std::to_string(individual) + ", which is not in the file (1.." +
                          std::to_string(collection.GetIndividualCount()) + ")";
            build.FileCannotAnswer = true;
            return build;
        }
    }
    // Raised before the group is built, so a message from the group returns with the flag set;
    // only success clears it.
    build.FileCannotAnswer = true;
    auto group = std::make_unique<WHLGroup>(&collection);
    std::string error;
    group->SetMessageHandler([&error](const std::string& message) { error = message; });
    group->SetConditionString(numbered);
    group->SetMessageHandler(nullptr);  // the handler refers to this call's error text
    if (!error.empty()) {
        build.Error = error;
        return build;
    }
    group->Recalculate();
    build.Group = std::move(group);
    build.FileCannotAnswer = false;
    return build;
}

} // namespace kinloom
