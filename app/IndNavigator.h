#pragma once
// The active individual and the back/forward history: the state behind the
// active-individual bar (WIndScroll), kept free of widgets so that the rules
// are tested on their own.
//
// The active individual is a position in the current view (the whole file, or
// one island). The history pushes individual indices, never positions, so it
// survives nothing but moves inside one view: SetCollection and ResetView
// clear it.
//
// Ownership: the collection, the view and the highlighter are not owned; the
// main window detaches them (SetCollection(nullptr), SetView(nullptr),
// SetHighlighter(nullptr)) before it frees them.
#include <functional>
#include <vector>

namespace kinloom {

class WABSCollection;
class WHighlightColors;

// The individuals the bar scrolls through, in view order.
class WIndividualView {
public:
    virtual ~WIndividualView() = default;
    virtual int GetViewCount() const = 0;
    // The individual at a 1-based position; 0 outside 1..GetViewCount.
    virtual int ViewToIndividual(int position) const = 0;
    // The position of an individual; 0 when it is not in the view.
    virtual int IndividualToView(int ind) const = 0;
};

class WIndNavigator {
public:
    using ChangeHandler = std::function<void()>;

    // Raised after every change of the active individual, a reset included.
    void SetOnActiveChanged(ChangeHandler handler) { onChanged_ = std::move(handler); }

    // Holds the collection (and the whole-file view) and resets, when it differs.
    void SetCollection(const WABSCollection* collection);
    const WABSCollection* GetCollection() const { return collection_; }
    // Restricts the bar to a view (an island); nullptr is the whole file. Call
    // ResetView afterwards.
    void SetView(const WIndividualView* view) { view_ = view; }
    // Empties the history and makes the first individual of the view active.
    void ResetView();

    // The bar is usable: a collection is held.
    bool IsEnabled() const { return collection_ != nullptr; }
    int GetViewCount() const;
    int ViewToIndividual(int position) const;
    int IndividualToView(int ind) const;
    // 1..GetViewCount, or 0 without an active individual.
    int GetActivePosition() const { return position_; }
    int GetActiveIndividual() const;

    // Makes an individual active and records the move. Ignored without a
    // collection, for 0 or a negative index, and for an individual outside
    // the current view (past the count, or in another island).
    void SetActiveIndividual(int ind);

    // Moving the scroll bar by hand: each step is reported before it takes
    // effect and once more when the gesture ends (ReportScrollStep), and the
    // position itself changes without touching the history (ScrollTo).
    void ReportScrollStep();
    void ScrollTo(int position);

    void GoBack();
    void GoForward();
    bool CanGoBack() const { return !back_.empty(); }
    bool CanGoForward() const { return !forward_.empty(); }

    void GoToFather();
    void GoToMother();

    // The highlighted search; it needs a highlighter and does not wrap around.
    void SetHighlighter(const WHighlightColors* highlighter) { highlighter_ = highlighter; }
    const WHighlightColors* GetHighlighter() const { return highlighter_; }
    bool CanSearchHighlighted() const { return collection_ && highlighter_; }
    void NextHighlighted();
    void PreviousHighlighted();

    // For tests and the bar's enable rules.
    const std::vector<int>& BackStack() const { return back_; }
    const std::vector<int>& ForwardStack() const { return forward_; }
    int GetLast() const { return last_; }

private:
    static int Top(const std::vector<int>& stack) { return stack.empty() ? 0 : stack.back(); }
    void SearchHighlighted(int step);
    void Changed();

    const WABSCollection* collection_ = nullptr;
    const WIndividualView* view_ = nullptr;
    const WHighlightColors* highlighter_ = nullptr;
    int position_ = 0;
    int last_ = 0;
    std::vector<int> back_;
    std::vector<int> forward_;
    ChangeHandler onChanged_;
};

} // namespace kinloom
