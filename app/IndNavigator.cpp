/*
 * Moves the active individual through the current view and keeps the trail behind it. position_
 * holds where the bar stands and last_ the individual last recorded; SetActiveIndividual compares
 * a request with both, pushes last_ on back_ and then raises Changed. Parent jumps, the
 * highlighted search and the two history moves go through it, so an individual outside the view is
 * refused in one place. Dragging the bar differs: ScrollTo moves position_ alone, and last_ lags
 * until ReportScrollStep catches it up.
 */
#include "app/IndNavigator.h"

#include "app/HighlightColors.h"
#include "model/ABSCollection.h"

namespace kinloom {

void WIndNavigator::SetCollection(const WABSCollection* collection)
{
    // Passing the collection already held keeps the history and the view.
    if (collection == collection_) return;
    collection_ = collection;
    view_ = nullptr;
    ResetView();
}

void WIndNavigator::ResetView()
{
    back_.clear();
    forward_.clear();
    position_ = 0;
    last_ = 0;
    if (!collection_) return;
    last_ = ViewToIndividual(1);
    if (GetViewCount() < 1) return;
    position_ = 1;
    Changed();
}

int WIndNavigator::GetViewCount() const
{
    if (!collection_) return 0;
    if (view_) return view_->GetViewCount();
    return collection_->GetIndividualCount();
}

int WIndNavigator::ViewToIndividual(int position) const
{
    if (position < 1 || position > GetViewCount()) return 0;
    return view_ ? view_->ViewToIndividual(position) : position;
}

int WIndNavigator::IndividualToView(int ind) const
{
    if (!collection_ || ind < 1) return 0;
    if (view_) return view_->IndividualToView(ind);
    return ind <= collection_->GetIndividualCount() ? ind : 0;
}

int WIndNavigator::GetActiveIndividual() const
{
    return ViewToIndividual(position_);
}

void WIndNavigator::SetActiveIndividual(int ind)
{
    if (!collection_ || ind <= 0) return;
    // An index past the count or outside the island is not in the view: the
    // bar cannot show it, so the request is dropped rather than clamped.
    const int position = IndividualToView(ind);
    if (position < 1) return;
    // Choosing the individual already active is no move: nothing to go back to.
    const bool moved = position != position_ || last_ != ind;
    // position_ must change before last_ is refreshed, because GetActiveIndividual reads it. Until
    // then last_ still names the individual being left, which is the one to push.
    position_ = position;
    if (moved && last_ != 0 && Top(back_) != last_) back_.push_back(last_);
    last_ = GetActiveIndividual();
    Changed();
}

void WIndNavigator::ReportScrollStep()
{
    if (!collection_ || position_ < 1) return;
    // A drag from 5 to 7 in the whole-file view reports at 5, 6 and 7: back_ gains 5 and 6, and
    // last_ ends at 7.
    if (last_ != 0 && Top(back_) != last_) back_.push_back(last_);
    last_ = GetActiveIndividual();
    forward_.clear();
}

void WIndNavigator::ScrollTo(int position)
{
    const int count = GetViewCount();
    if (count < 1) return;
    if (position < 1) position = 1;
    if (position > count) position = count;
    if (position == position_) return;
    position_ = position;
    Changed();
}

void WIndNavigator::GoBack()
{
    if (!collection_ || back_.empty()) return;
    // The active individual can be on top already, after a reported scroll step that moved nowhere
    // or after GoForward; returning to it would be no move.
    if (back_.back() == GetActiveIndividual()) back_.pop_back();
    if (back_.empty()) return;
    forward_.push_back(last_);
    const int target = back_.back();
    back_.pop_back();
    // With last_ set to the target, SetActiveIndividual cannot push the individual being left,
    // which is on forward_ already.
    last_ = target;
    SetActiveIndividual(target);
    // SetActiveIndividual pushed the target again; going back must not keep it.
    if (!back_.empty() && back_.back() == target) back_.pop_back();
}

void WIndNavigator::GoForward()
{
    if (!collection_ || forward_.empty()) return;
    if (forward_.back() == GetActiveIndividual()) forward_.pop_back();
    if (forward_.empty()) return;
    back_.push_back(last_);
    const int target = forward_.back();
    forward_.pop_back();
    // The target lands on back_ above the individual just left; the first check in GoBack removes
    // it again.
    last_ = target;
    SetActiveIndividual(target);
}

void WIndNavigator::GoToFather()
{
    if (!collection_) return;
    const int father = collection_->GetFather(GetActiveIndividual());
    if (father != 0) SetActiveIndividual(father);
}

void WIndNavigator::GoToMother()
{
    if (!collection_) return;
    const int mother = collection_->GetMother(GetActiveIndividual());
    if (mother != 0) SetActiveIndividual(mother);
}

void WIndNavigator::NextHighlighted()
{
    SearchHighlighted(+1);
}

void WIndNavigator::PreviousHighlighted()
{
    SearchHighlighted(-1);
}

void WIndNavigator::SearchHighlighted(int step)
{
    if (!CanSearchHighlighted() || position_ < 1) return;
    const int count = GetViewCount();
    // The search starts beside the active position, so a highlighted active individual does not
    // find itself. From position 4 of 6, a step of +1 tries 5 and 6 and then gives up without a
    // move.
    for (int p = position_ + step; p >= 1 && p <= count; p += step) {
        const int ind = ViewToIndividual(p);
        if (ind != 0 && highlighter_->IsHighlighted(ind)) {
            SetActiveIndividual(ind);
            return;
        }
    }
}

void WIndNavigator::Changed()
{
    if (onChanged_) onChanged_();
}

} // namespace kinloom
