/*
 * Turns the rows of a condition editor into one combination text and back, and decides when a
 * change reaches the owner. A row stores a position in offered_; the kind number at that position
 * selects its caption, option panel and layout from the catalog functions. User actions other than
 * AddRow end in NotifyChange, which calls OnChange at once or, while deferring_ is set, marks
 * pending_ until Apply or SetBusy(false). Any non-empty set of n rows has n - 1 connectors, so
 * both lists must be changed together.
 */
#include "highlight/ConditionEditorModel.h"

#include "highlight/HLCatalog.h"
#include "highlight/HighLighter.h"

#include <algorithm>
#include <stdexcept>

namespace kinloom {

std::vector<int> WConditionEditorModel::HighlightingKinds()
{
    // A Row stores its index in this list, while the combination text stores the kind number, so
    // reordering the list changes the picker but not the meaning of a text. Kind 1 has to stay
    // first: a new row starts at position 0, and a text whose kind is not offered ends up there
    // too.
    return {1,  97, 44, 21, 106, 108, 95,  28,  39, 24, 42, 27, 63, 103, 111, 38,  40,  25, 56,
            59, 41, 26, 22, 107, 109, 96,  30,  20, 52, 77, 66, 73, 68,  76,  71,  74,  69, 75,
            70, 18, 100, 99, 31, 79, 83,  32,  80, 84, 35, 33, 81, 85,  34,  82,  86,  72, 67,
            12, 2,  3,  8,  9,  4,  5,   6,   7,  15, 14, 10, 11, 16,  13,  23,  65,  87, 91,
            88, 92, 89, 93, 90, 94, 43,  36,  37, 50, 49, 51, 78, 47,  45,  46,  48,  60, 104,
            112, 62, 102, 110, 17, 58, 57, 61, 105, 113, 29, 55, 53, 54, 98, 19, 64};
}

std::vector<int> WConditionEditorModel::FileSearchKinds()
{
    // Kinds 21 to 23, 60 to 63, 66 to 77, 95, 96, 99 and 100 of the highlighting list are not
    // offered here; a text with one of them falls back to position 0 in SetConditionText.
    return {1,  29, 30, 57, 58, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
            15, 16, 103, 111, 102, 110, 104, 112, 105, 113, 106, 108, 107, 109, 17, 18, 19, 20,
            97, 59, 98, 39, 24, 40, 25, 41, 26, 42, 27, 28, 31, 79, 83, 32, 80, 84,
            33, 81, 85, 34, 82, 86, 35, 87, 88, 89, 90, 91, 92, 93, 94, 36, 37, 38,
            43, 52, 44, 50, 51, 45, 78, 46, 47, 48, 49, 53, 54, 55, 56, 64, 65};
}

WConditionEditorModel::WConditionEditorModel(std::vector<int> offeredKinds, std::string dateToday)
    : offered_(std::move(offeredKinds)), dateToday_(std::move(dateToday))
{
    // Keeps offered_ non-empty, so that SelectPosition has a valid upper bound: for an empty list
    // std::clamp would get the range 0 to -1, which is undefined.
    if (offered_.empty()) offered_.push_back(1);
}

std::vector<std::string> WConditionEditorModel::Captions(bool negated) const
{
    std::vector<std::string> captions;
    captions.reserve(offered_.size());
    for (const int kind : offered_) captions.push_back(GetConditionCaption(kind, negated));
    return captions;
}

int WConditionEditorModel::KindAt(int position) const
{
    return position >= 0 && position < static_cast<int>(offered_.size()) ? offered_[static_cast<std::size_t>(position)]
                                                                          : 1;
}

int WConditionEditorModel::PositionOf(int kind) const
{
    const auto it = std::find(offered_.begin(), offered_.end(), kind);
    return it == offered_.end() ? -1 : static_cast<int>(it - offered_.begin());
}

int WConditionEditorModel::RowKind(int row) const
{
    return KindAt(GetRow(row).Position);
}

int WConditionEditorModel::RowPanelKind(int row) const
{
    const int kind = RowKind(row);
    // Just the first option of a kind gets a panel: kind 44 has the layout 5,0,0 and so panel 5,
    // while kind 2 has no option and gives kPanelNone.
    return GetOptionCount(kind) >= 1 ? GetOptionPanelKind(kind, 1) : kPanelNone;
}

std::string WConditionEditorModel::RowOptionLayout(int row) const
{
    const int kind = RowKind(row);
    return GetOptionCount(kind) >= 1 ? GetOptionLayout(kind, 1) : std::string();
}

WConditionEditorModel::Row WConditionEditorModel::NewRow() const
{
    return Row{};
}

void WConditionEditorModel::RebuildOption(Row& row) const
{
    const int kind = KindAt(row.Position);
    const int panel = GetOptionCount(kind) >= 1 ? GetOptionPanelKind(kind, 1) : kPanelNone;
    const std::string optionLayout = GetOptionCount(kind) >= 1 ? GetOptionLayout(kind, 1) : std::string();
    row.Option = DefaultOptionValues(panel, optionLayout, dateToday_);
}

std::string WConditionEditorModel::GetConditionText(int row) const
{
    const Row& r = GetRow(row);
    std::string text = WHLString::FormatCondition(r.Negated, RowKind(row), {});
    const int panel = RowPanelKind(row);
    if (panel != kPanelNone) text += ":" + OptionText(panel, r.Option);
    return text;
}

void WConditionEditorModel::SetConditionText(int row, std::string_view text)
{
    Row& r = rows_.at(static_cast<std::size_t>(row));
    if (text.empty()) {
        r = NewRow();
        return;
    }
    WHLString parsed;
    parsed.Parse(text);
    const std::string piece = parsed.GetConditionText(0);
    r.Negated = parsed.IsNegated(0);
    int kind = 1;
    try {
        kind = parsed.GetKind(0);
    } catch (const std::exception&) {
        kind = 1;
    }
    // PositionOf gives -1 for a kind that is not offered, which max turns into position 0. The
    // position must be set before RebuildOption and RowPanelKind, as both derive the panel from
    // it. For +44:218 in the highlighting list this gives position 2 and panel 5, and the option
    // piece is then read with the layout 5,0,0.
    r.Position = std::max(PositionOf(kind), 0);
    RebuildOption(r);
    const int panel = RowPanelKind(row);
    if (panel != kPanelNone && piece.find(':') != std::string::npos)
        r.Option = ReadOptionText(panel, RowOptionLayout(row), parsed.GetOptionText(0), dateToday_);
}

bool WConditionEditorModel::GetConnector(int k) const
{
    return k >= 1 && k <= static_cast<int>(connectors_.size()) && connectors_[static_cast<std::size_t>(k - 1)];
}

bool WConditionEditorModel::AddRow()
{
    if (GetRowCount() + 1 > kMaxRows) {
        Message(kTooManyRowsMessage + std::to_string(kMaxRows));
        return false;
    }
    // The first row gets no connector, which keeps connectors_ one shorter than rows_. No change
    // event is raised here, so SetHLStrings can add rows in a loop without reporting a half-built
    // combination.
    if (!rows_.empty()) connectors_.push_back(true);
    rows_.push_back(NewRow());
    pending_ = true;
    return true;
}

bool WConditionEditorModel::DeleteLastRow()
{
    if (rows_.empty()) {
        Message(kNoMoreRowsMessage);
        return false;
    }
    rows_.pop_back();
    if (!connectors_.empty()) connectors_.pop_back();
    pending_ = true;
    NotifyChange();
    return true;
}

void WConditionEditorModel::ToggleSign(int row, bool notify)
{
    Row& r = rows_.at(static_cast<std::size_t>(row));
    r.Negated = !r.Negated;
    if (notify) NotifyChange();
}

void WConditionEditorModel::SelectPosition(int row, int position, bool notify)
{
    Row& r = rows_.at(static_cast<std::size_t>(row));
    r.Position = std::clamp(position, 0, static_cast<int>(offered_.size()) - 1);
    // The old values belong to the previous kind's panel, so they are replaced by defaults, even
    // when the same position is chosen again.
    RebuildOption(r);
    if (notify) NotifyChange();
}

void WConditionEditorModel::SetOption(int row, const WHLOptionValues& values, bool notify)
{
    rows_.at(static_cast<std::size_t>(row)).Option = values;
    if (notify) NotifyChange();
}

void WConditionEditorModel::ToggleConnector(int k, bool notify)
{
    if (k < 1 || k > static_cast<int>(connectors_.size())) return;
    connectors_[static_cast<std::size_t>(k - 1)] = !connectors_[static_cast<std::size_t>(k - 1)];
    if (notify) NotifyChange();
}

bool WConditionEditorModel::NextIndividual(int row)
{
    Row& r = rows_.at(static_cast<std::size_t>(row));
    if (r.Option.Individual + 1 > individualCount_) return false;
    ++r.Option.Individual;
    NotifyChange();
    return true;
}

bool WConditionEditorModel::PreviousIndividual(int row)
{
    Row& r = rows_.at(static_cast<std::size_t>(row));
    if (r.Option.Individual - 1 < 1) return false;
    --r.Option.Individual;
    NotifyChange();
    return true;
}

// Pending is cleared before the owner takes the change over, so that what
// the user changes while the owner works stays pending.
void WConditionEditorModel::Apply()
{
    pending_ = false;
    // OnChange is called directly because NotifyChange would, in manual mode, just mark the change
    // pending again.
    if (OnChange) OnChange();
    RaiseApply();
}

std::string WConditionEditorModel::GetHLStrings() const
{
    std::string text;
    for (int row = 0; row < GetRowCount(); ++row) {
        if (RowKind(row) == 1) return {};
        if (row > 0) text += GetConnector(row) ? ";A;" : ";O;";
        text += GetConditionText(row);
    }
    return text;
}

void WConditionEditorModel::SetHLStrings(std::string_view text)
{
    lastSetText_ = std::string(text);
    WHLString parsed;
    parsed.Parse(text);
    // The check comes before the rows are cleared, so a text with too many conditions leaves the
    // present rows in place, although lastSetText_ already holds that text.
    if (parsed.GetCount() > kMaxRows) return;
    rows_.clear();
    connectors_.clear();
    for (int i = 0; i < parsed.GetCount(); ++i) {
        AddRow();
        SetConditionText(i, parsed.GetConditionText(i));
        // Overwrites the And that AddRow has just put in; the second condition (i = 1) sets
        // connectors_[0].
        if (i > 0) connectors_[static_cast<std::size_t>(i - 1)] = parsed.GetConnector(i - 1);
    }
}

void WConditionEditorModel::SetBusy(bool busy)
{
    // Manual mode needs deferring_ to stay set, so the owner's busy bracket must not clear it.
    if (manual_) return;
    deferring_ = busy;
    if (!busy && pending_) {
        // Several changes made while busy collapse into this one report; deferring_ is already
        // false, so NotifyChange goes straight to OnChange.
        pending_ = false;
        NotifyChange();
    }
}

void WConditionEditorModel::SetManualApply(bool manual)
{
    pending_ = false;
    deferring_ = manual;
    manual_ = manual;
}

void WConditionEditorModel::SetContext(int individualCount)
{
    individualCount_ = std::max(individualCount, 0);
    pending_ = false;
    RaiseApply();
}

WConditionEditorButtons WConditionEditorModel::Buttons() const
{
    WConditionEditorButtons buttons;
    buttons.AddEnabled = GetRowCount() != kMaxRows;
    buttons.DeleteEnabled = GetRowCount() != 0;
    buttons.ApplyEnabled = pending_;
    buttons.ApplyVisible = manual_;
    buttons.ApplyRed = manual_ && pending_;
    return buttons;
}

void WConditionEditorModel::NotifyChange()
{
    if (!OnChange) return;
    if (deferring_) {
        pending_ = true;
        RaiseApply();
    } else {
        // Reported now: nothing is left for SetBusy(false) to report again.
        pending_ = false;
        OnChange();
    }
}

void WConditionEditorModel::Message(const std::string& text) const
{
    if (OnMessage) OnMessage(text);
}

void WConditionEditorModel::RaiseApply() const
{
    if (OnApply) OnApply();
}

} // namespace kinloom
