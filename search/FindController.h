#pragma once
// WFindController: the toolbar's find box without its widgets. It knows what
// the box searches (the find kind), the run of matches the last search found
// in its ordering (anchor and position), and whether Find Next and Find
// Previous are enabled; the main window only passes the box's text, the
// buttons and the active individual through it.
//
// Typing never waits for a sort: the first search of a kind sorts its
// ordering, and that sort lets the window process pending input. A text
// typed meanwhile is kept, and as soon as the sort ends the newest text is
// searched (the older, half-typed one is skipped). While a search or a step
// runs, the box is not rewritten from the active individual.
//
// Ownership: owns the orderings (WFindOrders) of the file it was given;
// SetCollection frees them. The collection and the host are not owned and
// must outlive their use here.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Progress.h"
#include "search/FindOrders.h"

namespace kinloom {

class WABSCollection;
class WColSortIterator;

// What the controller needs from the window it serves.
class WFindHost {
public:
    virtual ~WFindHost() = default;
    virtual void SetActiveIndividual(int ind) = 0;
    // Ticked by the first sort of an ordering (may process pending input).
    virtual WProgressSink& SortProgress() { return SilentProgress(); }
    // Around a search that sorts: the busy cursor.
    virtual void BeginBusy() {}
    virtual void EndBusy() {}
};

// The find kinds of the box (selector items 1..4).
enum WFindKind { kFindIndex = 1, kFindId = 2, kFindSurname = 3, kFindGiven = 4 };

// The box text of a surname find split at its first comma, both parts
// trimmed; text after a second comma is ignored. After a comma the surname
// is complete: "Smith, J" is a Smith whose given names start with J.
struct WNameParts {
    std::string Surname;
    std::string Given;
    bool Comma = false;
};
WNameParts SplitNameParts(std::string_view text);

// The selector's items for a file type: the second reads "Find REF:" for a
// GEDCOM file and "Find RIN:" otherwise.
std::string FindSelectorItems(int fileType);

class WFindController {
public:
    explicit WFindController(WFindHost& host);
    ~WFindController();

    // A newly loaded file (null: none). Frees the previous file's orderings
    // and forgets the find.
    void SetCollection(WABSCollection* collection);
    WABSCollection* GetCollection() const { return Collection; }
    // The orderings of the loaded file, for the dialogs; null without a file.
    WFindOrders* Orders() { return Orders_.get(); }

    int GetFindKind() const { return Kind; }
    // A kind chosen in the selector (1..4, others ignored): forgets the
    // find and empties the text. The caller then shows the active
    // individual's key (ActiveKeyText).
    void SetFindKind(int kind);

    // The box's text changed (by the user): searches as the box does.
    void TextChanged(std::string_view text);
    void FindNext();
    void FindPrevious();

    // Find Next and Find Previous may be used.
    bool IsFindEnabled() const { return Enabled; }
    bool IsBusy() const { return Busy; }
    int GetAnchor() const { return Anchor; }
    int GetPosition() const { return Position; }
    const std::string& GetText() const { return Text; }
    // The ordering the last search or step used; null before any.
    WColSortIterator* GetFindOrder() const { return FindOrder; }

    // The text the box shows for the active individual, after which the
    // find starts afresh from it; none while a search runs or without a file
    // or an active individual (the box is then left alone).
    std::optional<std::string> ActiveKeyText(int active);

    // Individual ind matches the current text for the current kind (index
    // and id kinds: everyone).
    bool Matches(int ind) const;

    // Every individual one text finds, in the order the box steps through
    // them (the run from the first match on); empty when the box would only
    // land near where a match would be. No host is needed.
    static std::vector<int> ListMatches(WABSCollection& collection, int kind, std::string_view text,
                                        WProgressSink& progress = SilentProgress());

private:
    void SetEnabled(bool on);
    // Makes the ordering of a find kind the current one (sorted).
    WColSortIterator* SelectOrder(int kind);
    // One search of the text; false when a newer text arrived during a sort.
    bool SearchOnce();
    int AnchorForCurrentText();
    void Activate(int position);
    static bool MatchesText(WABSCollection& collection, int kind, const std::string& text, int ind);

    WFindHost& Host;
    WABSCollection* Collection = nullptr;
    std::unique_ptr<WFindOrders> Orders_;
    WColSortIterator* FindOrder = nullptr;  // not owned
    int Kind = kFindIndex;
    std::string Text;
    int Anchor = 0;
    int Position = 0;
    bool Enabled = false;
    bool Busy = false;
    bool TextPending = false;  // a newer text came in while Busy
};

} // namespace kinloom
