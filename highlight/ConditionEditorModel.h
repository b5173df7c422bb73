#pragma once
// The state of a highlighting condition editor, without widgets: up to ten
// condition rows joined by And/Or connectors, each row a sign, a position in
// the list of offered kinds and the values of its option panel; the pending
// and deferring flags behind manual and automatic apply; and the combination
// text (HLStrings) in both directions. The editor widgets draw a model and
// hand every user action to it.
//
// Events: OnChange (the combination changed and should be taken over),
// OnApply (the pending state changed), OnMessage (a message for the user).
// They are plain callbacks, called synchronously.
#include "highlight/HLOptionValues.h"
#include "highlight/HLString.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

inline constexpr const char* kTooManyRowsMessage = "Too many conditions.  Max = ";
inline constexpr const char* kNoMoreRowsMessage = "No more conditions.";

// The enable states of the editor's three buttons.
struct WConditionEditorButtons {
    bool AddEnabled = true;
    bool DeleteEnabled = false;
    bool ApplyEnabled = false;
    bool ApplyVisible = false;
    bool ApplyRed = false;  // manual mode with changes not yet applied
};

class WConditionEditorModel {
public:
    static constexpr int kMaxRows = 10;

    struct Row {
        bool Negated = false;
        int Position = 0;  // in the offered kinds; 0 = "Select a Condition"
        WHLOptionValues Option;
    };

    // The kinds the highlighting panel offers (112) and those the file
    // search offers (89), in list order.
    static std::vector<int> HighlightingKinds();
    static std::vector<int> FileSearchKinds();

    // dateToday: the display text of today's date, where a new date panel starts.
    explicit WConditionEditorModel(std::vector<int> offeredKinds, std::string dateToday = {});

    std::function<void()> OnChange;
    std::function<void()> OnApply;
    std::function<void(const std::string&)> OnMessage;

    const std::vector<int>& OfferedKinds() const { return offered_; }
    // The list entries of a row: the captions, negated while the row is.
    std::vector<std::string> Captions(bool negated) const;

    // ---- rows ----
    int GetRowCount() const { return static_cast<int>(rows_.size()); }
    const Row& GetRow(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    int RowKind(int row) const;
    int RowPanelKind(int row) const;
    std::string RowOptionLayout(int row) const;
    // HLCondStr: "+1", "-17:F", "+44:218".
    std::string GetConditionText(int row) const;
    // Selects the sign and kind of the text; the option piece fills the
    // panel (its values keep the defaults where the text gives none). An
    // empty text selects "Select a Condition". Raises no event.
    void SetConditionText(int row, std::string_view text);
    // Connector k stands between row k - 1 and row k (k from 1); true = And.
    bool GetConnector(int k) const;

    // ---- user actions; each ends in NotifyChange unless notify is false
    // (a widget that first shows the change and then reports it) ----
    // "Add": false (and the message) when ten rows exist.
    bool AddRow();
    // "Delete": removes the last row; false (and the message) without rows.
    bool DeleteLastRow();
    void ToggleSign(int row, bool notify = true);
    void SelectPosition(int row, int position, bool notify = true);
    void SetOption(int row, const WHLOptionValues& values, bool notify = true);
    void ToggleConnector(int k, bool notify = true);
    // The individual panels' arrows: within 1..the context's individual count.
    bool NextIndividual(int row);
    bool PreviousIndividual(int row);
    // "Apply".
    void Apply();

    // ---- the combination ----
    // Empty when a row still shows "Select a Condition".
    std::string GetHLStrings() const;
    // Replaces every row (connectors start as And, then take the text's). A
    // text of more than ten conditions is ignored. Marks the editor pending.
    void SetHLStrings(std::string_view text);
    const std::string& LastSetText() const { return lastSetText_; }

    // ---- the owner ----
    // Before (true) and after (false) the owner handles OnChange; changes
    // made in between are reported once more afterwards.
    void SetBusy(bool busy);
    void SetManualApply(bool manual);
    // The number of individuals the individual panels step through.
    void SetContext(int individualCount);
    int IndividualCount() const { return individualCount_; }
    bool IsApplyPending() const { return manual_ && pending_; }
    bool IsPending() const { return pending_; }
    bool IsManualApply() const { return manual_; }
    bool IsDeferring() const { return deferring_; }
    WConditionEditorButtons Buttons() const;

    // Every change of a row or connector comes here.
    void NotifyChange();

private:
    Row NewRow() const;
    void RebuildOption(Row& row) const;
    int KindAt(int position) const;
    int PositionOf(int kind) const;
    void Message(const std::string& text) const;
    void RaiseApply() const;

    std::vector<int> offered_;
    std::string dateToday_;
    std::vector<Row> rows_;
    std::vector<bool> connectors_;  // connectors_[k - 1] = connector k
    std::string lastSetText_;
    int individualCount_ = 0;
    bool pending_ = false;
    bool manual_ = false;
    bool deferring_ = false;
};

} // namespace kinloom
