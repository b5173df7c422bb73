/*
 * Shows the active individual in a label and moves to others by parent buttons, a list of
 * relatives, highlight arrows and a scroll bar. The controls do not change the display themselves:
 * they call the navigator, whose callback OnNavigatorChanged refreshes the scroll bar and label
 * and then emits activeChanged. Since refreshing the scroll bar raises the same signals as the
 * user does, syncing_ marks that time and the scroll handlers ignore it. A scroll step is reported
 * to the navigator before and after the move, which brackets it for the history.
 */
#include "views/IndScroll.h"

#include <algorithm>

#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include "app/ErrorGuard.h"
#include "app/HighlightColors.h"
#include "app/Options.h"
#include "app/QtText.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "views/IndInfoPanel.h"
#include "views/SelectionButton.h"
#include "views/SummaryTip.h"

namespace kinloom {

namespace {

constexpr int kButton = 16;

QToolButton* SmallButton(QWidget* parent, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

WIndScroll::WIndScroll(const WOptions& options, QWidget* parent) : QWidget(parent), options_(options)
{
    setFixedHeight(BarHeight);
    setProperty("helpContext", 2070);

    label_ = new QLabel(this);
    // Plain text keeps a name containing "<" from being read as markup.
    label_->setTextFormat(Qt::PlainText);
    // Without this the label would not paint the Window colour that RedrawLabel uses for the
    // highlight.
    label_->setAutoFillBackground(true);
    label_->setMargin(0);
    father_ = SmallButton(this, QStringLiteral("F"));
    mother_ = SmallButton(this, QStringLiteral("M"));
    relativesButton_ = new WSelectionButton(this);
    relativesButton_->setText(QStringLiteral("S"));
    relativesButton_->setFocusPolicy(Qt::NoFocus);
    relativesButton_->setToolTip(QStringLiteral("Spouses and children"));
    previous_ = SmallButton(this, QString());
    previous_->setArrowType(Qt::LeftArrow);
    previous_->setToolTip(QStringLiteral("Previous Highlighted Individual"));
    next_ = SmallButton(this, QString());
    next_->setArrowType(Qt::RightArrow);
    next_->setToolTip(QStringLiteral("Next Highlighted Individual"));
    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setSingleStep(1);

    nav_.SetOnActiveChanged([this] { OnNavigatorChanged(); });

    connect(father_, &QToolButton::clicked, this, [this] { Guarded(this, [this] { nav_.GoToFather(); }); });
    connect(mother_, &QToolButton::clicked, this, [this] { Guarded(this, [this] { nav_.GoToMother(); }); });
    connect(previous_, &QToolButton::clicked, this,
            [this] { Guarded(this, [this] { nav_.PreviousHighlighted(); }); });
    connect(next_, &QToolButton::clicked, this, [this] { Guarded(this, [this] { nav_.NextHighlighted(); }); });
    // The list is built when the button is about to open it, so it belongs to the individual
    // active at that moment.
    connect(relativesButton_, &WSelectionButton::beforeShow, this,
            [this] { Guarded(this, [this] { relativesButton_->SetItems(BuildRelativesList()); }); });
    connect(relativesButton_, &WSelectionButton::itemChange, this,
            [this](int k) { Guarded(this, [&] { PickRelative(k); }); });
    connect(scroll_, &QScrollBar::actionTriggered, this,
            [this](int action) { Guarded(this, [&] { OnScrollAction(action); }); });
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) { Guarded(this, [&] { OnScrollValue(value); }); });
    // Dragging moved the individual step by step with the history untouched;
    // the release records where the drag started and drops the forward
    // history, and the window's Back and Forward must hear of it.
    connect(scroll_, &QScrollBar::sliderReleased, this, [this] {
        Guarded(this, [this] {
            nav_.ReportScrollStep();
            emit historyChanged();
        });
    });

    // These calls use the child widgets, so they must stay after their creation.
    // SetHighlighter(nullptr) starts with the two arrow buttons disabled.
    SetFontSize(options_.GetInt("FontSize"));
    SetHighlighter(nullptr);
    SyncScrollBar();
    RedrawLabel();
}

void WIndScroll::SetCollection(const WABSCollection* collection)
{
    // Compared before the navigator is given the new collection, because afterwards the old one
    // can no longer be asked for.
    const bool changed = collection != nav_.GetCollection();
    nav_.SetCollection(collection);
    if (changed && !collection) {
        // The navigator raises nothing without a collection: clear the bar here.
        SyncScrollBar();
        RedrawLabel();
    }
}

void WIndScroll::ResetView()
{
    nav_.ResetView();
    // The number of entries in the view may differ even when the same individual stays active, so
    // the range is set here in any case.
    SyncScrollBar();
    if (!nav_.GetCollection() || nav_.GetViewCount() < 1) RedrawLabel();
}

void WIndScroll::SetHighlighter(const WHighlightColors* highlighter)
{
    nav_.SetHighlighter(highlighter);
    previous_->setEnabled(highlighter != nullptr);
    next_->setEnabled(highlighter != nullptr);
    // The label takes its colours from the highlighter, so it has to be drawn again.
    RedrawLabel();
}

void WIndScroll::SetFontSize(int size)
{
    if (size < 1) size = 8;
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(size);
    label_->setFont(font);
    // size + 6 is what the size-8 font needs; a larger font on a desktop
    // with other metrics gets the height its letters take.
    labelHeight_ = std::max(size + 6, QFontMetrics(font).height() + 2);
    // If the size-8 font is 14 pixels high, the label gets max(14, 16) = 16 and the row stays at
    // 17, which leaves the bar at BarHeight. With size 14 and a height of 22 the label gets 24,
    // the row 25, and the bar grows by 8.
    topRowHeight_ = std::max(17, labelHeight_ + 1);
    setFixedHeight(BarHeight - 17 + topRowHeight_);
    // Called directly because a label growing from 14 to 16 leaves the bar's height unchanged, and
    // then no resize event would arrive to place it.
    LayoutFields();
}

QString WIndScroll::LabelText() const
{
    return labelText_;
}

void WIndScroll::ShowLabelText()
{
    // Cut at the buttons with an ellipsis; the tooltip has the whole person.
    const int room = std::max(0, label_->width() - 2);
    label_->setText(label_->fontMetrics().elidedText(labelText_, Qt::ElideRight, room));
}

void WIndScroll::RedrawLabel()
{
    const WABSCollection* collection = nav_.GetCollection();
    const int ind = nav_.GetActiveIndividual();
    // The stored list belongs to the individual shown before. Once it is empty, PickRelative
    // ignores any pick until the list is built again.
    relatives_.clear();
    setEnabled(collection != nullptr);
    QPalette palette = label_->palette();
    // Starting from the neutral colours each time removes the highlight of the previous
    // individual.
    palette.setColor(QPalette::Window, this->palette().color(QPalette::Button));
    palette.setColor(QPalette::WindowText, Qt::black);
    std::unique_ptr<WABSIndividual> person = collection && ind > 0 ? collection->GetIndividual(ind) : nullptr;
    if (!person) {
        labelText_.clear();
        label_->setText(QString());
        label_->setToolTip(QString());
        label_->setPalette(palette);
        father_->setEnabled(false);
        mother_->setEnabled(false);
        relativesButton_->setEnabled(false);
        father_->setToolTip(QString());
        mother_->setToolTip(QString());
        return;
    }
    // Name, birth date and birth place; a part the file does not have is left
    // out rather than shown as an empty ", ".
    QStringList parts;
    for (const std::string& part : {person->GetDisplayName(), person->GetEventDateText(kEventBirth, 1),
                                    person->GetEventPlaceText(kEventBirth, 1)}) {
        if (!part.empty()) parts << FromCp1252(part);
    }
    // For individual 12 named Ann with a birth place but no date this gives " 12 - Ann, Oslo". The
    // names go in with the last arg call, so a "%1" inside them is not taken for a placeholder.
    labelText_ = QStringLiteral(" %1 - %2").arg(ind).arg(parts.join(QStringLiteral(", ")));
    ShowLabelText();
    label_->setToolTip(SummaryToolTip(FromCp1252(collection->GetSummaryText(ind))));
    const WHighlightColors* highlighter = nav_.GetHighlighter();
    if (highlighter && highlighter->IsHighlighted(ind)) {
        palette.setColor(QPalette::Window, ColorFromNumber(highlighter->GetBackgroundColor(ind)));
        palette.setColor(QPalette::WindowText, ColorFromNumber(highlighter->GetTextColor(ind)));
    }
    label_->setPalette(palette);

    relativesButton_->setEnabled(collection->HasChildren(ind) || person->GetMarriageCount() > 0);
    // An index of 0 means that the parent is not known; the button is then disabled and its tip
    // emptied.
    const int father = collection->GetFather(ind);
    const int mother = collection->GetMother(ind);
    father_->setEnabled(father != 0);
    mother_->setEnabled(mother != 0);
    father_->setToolTip(father ? FromCp1252(collection->GetIndividualDisplayName(father)) : QString());
    mother_->setToolTip(mother ? FromCp1252(collection->GetIndividualDisplayName(mother)) : QString());
}

// Builds the menu texts and relatives_ side by side: entry k, counted from 1, belongs to
// relatives_[k - 1], which PickRelative relies on. Each marriage gives a spouse line followed by
// its children.
QStringList WIndScroll::BuildRelativesList()
{
    relatives_.clear();
    QStringList entries;
    const WABSCollection* collection = nav_.GetCollection();
    const int ind = nav_.GetActiveIndividual();
    std::unique_ptr<WABSIndividual> person = collection && ind > 0 ? collection->GetIndividual(ind) : nullptr;
    if (!person) return entries;
    auto add = [&](const QString& entry, int who) {
        // The limit counts spouse lines as well as children. Refusing both the text and the index
        // together keeps the two lists the same length.
        if (static_cast<int>(relatives_.size()) >= MaxChildEntries) return false;
        entries << entry;
        relatives_.push_back(who);
        return true;
    };
    const int marriages = person->GetMarriageCount();
    for (int n = 1; n <= marriages; ++n) {
        const int spouse = collection->GetSpouse(ind, n);
        const QString spouseName = spouse ? FromCp1252(collection->GetIndividualDisplayName(spouse))
                                          : QStringLiteral("<No Given Name>");
        // An unknown spouse is stored as 0. The line still appears, as a heading for the children
        // below it, but picking it does nothing.
        if (!add(QStringLiteral("Spouse: ") + spouseName, spouse)) break;
        const int fam = person->GetMarriage(n);
        // Without a usable family record the spouse line stays and just the children are left out.
        if (!collection->IsMarriageIndex(fam)) continue;
        std::unique_ptr<WABSMarriage> family = collection->GetMarriage(fam);
        if (!family) continue;
        // Must come before the loop, which lists the children in the order GetChild returns them.
        family->SortChildren();
        bool full = false;
        for (int c = 1; c <= family->GetChildCount() && !full; ++c) {
            const int child = family->GetChild(c);
            if (child == 0) continue;
            std::unique_ptr<WABSIndividual> kid = collection->GetIndividual(child);
            if (!kid) continue;
            const int year = kid->GetEventYear(kEventBirth, 1);
            QString entry = QStringLiteral("   ");
            // "< " marks a child who has children too. Such a child without a birth year reads as
            // three spaces, "< ", eight spaces and the name.
            entry += collection->HasChildren(child) ? QStringLiteral("< ") : QStringLiteral("   ");
            entry += year != 0 ? QString::number(year) + QLatin1Char(' ') : QString(8, QLatin1Char(' '));
            entry += FromCp1252(kid->GetDisplayName());
            full = !add(entry, child);
        }
        if (full) break;
    }
    return entries;
}

void WIndScroll::PickRelative(int k)
{
    if (k < 1 || k > static_cast<int>(relatives_.size())) return;
    const int who = relatives_[static_cast<std::size_t>(k - 1)];
    if (who != 0) nav_.SetActiveIndividual(who);
}

void WIndScroll::OnNavigatorChanged()
{
    // Bar and label are brought up to date before the signal, so a listener that looks at them
    // finds the new individual.
    SyncScrollBar();
    RedrawLabel();
    emit activeChanged();
}

void WIndScroll::SyncScrollBar()
{
    // setRange and setValue emit valueChanged, which would reach OnScrollValue and move the
    // navigator while the bar is merely following it.
    syncing_ = true;
    const int count = nav_.GetViewCount();
    if (!nav_.GetCollection() || count < 1) {
        scroll_->setRange(0, 0);
        scroll_->setEnabled(false);
    } else {
        scroll_->setEnabled(true);
        // The range goes first, since setValue cuts its argument to the range in force; after an
        // empty view that would still be 0 to 0.
        scroll_->setRange(1, count);
        // A page is a hundredth of the view: 25 for 2500 individuals, and at least 1 when there
        // are fewer than 100.
        scroll_->setPageStep(std::max(1, count / 100));
        scroll_->setValue(nav_.GetActivePosition());
    }
    syncing_ = false;
}

void WIndScroll::OnScrollAction(int action)
{
    if (syncing_) return;
    // Dragging the thumb is not a step; the wheel arrives as a slider move
    // too, but without the thumb held down, and counts as one.
    if (action == QAbstractSlider::SliderMove && scroll_->isSliderDown()) return;
    nav_.ReportScrollStep();
    // Qt emits actionTriggered after the slider position has moved but before the value follows.
    // On a step from 5 to 6 the two differ, and OnScrollValue(6) finishes the gesture; at the end
    // of the range they are equal and no valueChanged will come.
    stepPending_ = scroll_->sliderPosition() != scroll_->value();
    // A step that does not move (at either end) ends its gesture at once.
    if (!stepPending_) nav_.ReportScrollStep();
}

void WIndScroll::OnScrollValue(int value)
{
    if (syncing_) return;
    // While the thumb is dragged stepPending_ is false, so the navigator follows each value and
    // the history is left to the sliderReleased handler.
    nav_.ScrollTo(value);
    if (stepPending_) {
        // The end of the gesture is reported after the move, so the history
        // remembers the individual the user stopped on.
        stepPending_ = false;
        nav_.ReportScrollStep();
    }
}

void WIndScroll::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutFields();
}

void WIndScroll::LayoutFields()
{
    const int w = width();
    const int h = topRowHeight_;
    const int scrollTop = h + 3;
    // Placed from the right edge: at width 300 the buttons start at 249, 265 and 281. The label's
    // width is taken from father_->x(), so this button has to be placed before it.
    father_->setGeometry(w - 3 * kButton - 3, 0, kButton, h);
    mother_->setGeometry(w - 2 * kButton - 3, 0, kButton, h);
    relativesButton_->setGeometry(w - kButton - 3, 0, kButton, h);
    label_->setGeometry(3, 1, std::max(0, father_->x() - 3 - 3), labelHeight_);
    ShowLabelText();
    previous_->setGeometry(3, scrollTop, kButton, kButton);
    next_->setGeometry(w - kButton - 3, scrollTop, kButton, kButton);
    const bool room = w >= 9;
    // At width 300 the scroll bar gets 300 - 32 - 10 = 258 pixels, from 21 up to 279, which leaves
    // two pixels free next to each arrow. The lower limit of 1 keeps the width positive in a very
    // narrow bar.
    scroll_->setGeometry(21, scrollTop, room ? std::max(1, w - 2 * kButton - 10) : 1, kButton);
    scroll_->setVisible(room);
    previous_->setVisible(room);
    next_->setVisible(room);
}

} // namespace kinloom
