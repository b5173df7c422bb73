/*
 * Shows the ancestors of the active individual as boxes, with a spouse box and two side lists.
 * Rebuild has chart_ work out who belongs where, Fill copies that into the widgets, and LayOut
 * places them and hands the bracket lines to the chart area, which paints them. Clicks on people
 * do not change the chart here: they ask the host for another active individual. Only the spouse
 * button steps chart_ directly and refills.
 */
#include "views/PedigreeTab.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/HighlightColors.h"
#include "app/Options.h"
#include "app/QtText.h"
#include "model/ABSCollection.h"
#include "views/IndInfoPanel.h"

namespace kinloom {

namespace {
// The list items carry only the person's number under this role; the delegate looks up everything
// it draws from that.
constexpr int kPersonRole = Qt::UserRole + 1;

// One sibling or child: "+" when they have children, the birth qualifier and
// year, the given names, and the LDS letters at the right end.
class TPedigreeListDelegate : public QStyledItemDelegate {
public:
    TPedigreeListDelegate(WViewHost& host, const TPedigreeTab& tab, QObject* parent)
        : QStyledItemDelegate(parent), host_(host), tab_(tab)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int ind = index.data(kPersonRole).toInt();
        const WABSCollection* collection = tab_.Collection();
        // Items can be painted when there is no collection to read from, and then nothing is
        // drawn.
        if (!collection || ind <= 0) return;
        const WHighlightColors* colours = host_.Highlighter();
        const QColor back = ColorFromNumber(colours ? colours->GetBackgroundColor(ind) : kColorWhite);
        const QColor text = ColorFromNumber(colours ? colours->GetTextColor(ind) : kColorBlack);
        const WPedigreeListEntry entry = PedigreeListEntry(*collection, ind);
        const QRect r = option.rect;
        painter->save();
        painter->fillRect(r, back);
        painter->setPen(text);
        painter->setFont(option.font);
        const int s = tab_.FontSize();
        // Draws from x to the right edge of the row, so the width shrinks by the same amount as
        // the start moves.
        auto at = [&](int x, const QString& t) {
            painter->drawText(QRect(r.left() + x, r.top(), r.width() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, t);
        };
        // "+", the qualifier letter, the year and the names each start where
        // the one before ends in this font (at 8 points: 2, 10, 17 and 2s + 31).
        const QFontMetrics metrics = painter->fontMetrics();
        // The fixed numbers are minimums. A "+" 6 pixels wide gives 4 + 6 = 10, the minimum
        // itself; one 9 pixels wide pushes the qualifier to 13, and the year moves along with it.
        const int qualifierX = std::max(10, 4 + metrics.horizontalAdvance(QStringLiteral("+")));
        const int yearX = std::max(17, qualifierX + metrics.horizontalAdvance(QStringLiteral("c")) + 1);
        if (entry.HasChildren) at(2, QStringLiteral("+"));
        at(qualifierX, QString::fromStdString(entry.Qualifier));
        // Year 0 means none is known. Its space stays empty, so the names still line up from row
        // to row.
        if (entry.BirthYear != 0) at(yearX, QString::number(entry.BirthYear));
        // Measured on a sample year, not the real one, to keep the column the same for all rows.
        // At 8 points the minimum is 2 * 8 + 31 = 47.
        const int nameX = std::max(2 * s + 31, yearX + metrics.horizontalAdvance(QStringLiteral("0000 ")));
        if (host_.Options().GetBool("UseLDS")) {
            const int w = s - 1, m = 5;
            // At 8 points the letters are 7 pixels apart with a margin of 5 on both sides, so the
            // block is 4 * 7 + 2 * 5 = 38 pixels wide.
            const int ldsWidth = 4 * w + 2 * m;
            const QRect lds(r.right() - ldsWidth, r.top(), ldsWidth + 1, r.height());
            painter->save();
            // Cuts a long name off 2 pixels before the letters. The inner save and restore confine
            // the clipping to the name; without them the letters would be clipped away too.
            painter->setClipRect(QRect(r.left() + nameX, r.top(), lds.left() - r.left() - nameX - 2, r.height()));
            at(nameX, FromCoreText(entry.GivenName));
            painter->restore();
            painter->fillRect(lds, back);
            for (int i = 0; i < 4; ++i)
                painter->drawText(QRect(lds.left() + m + i * w, r.top(), w + 2, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                                  QString(QLatin1Char(entry.LDS[static_cast<std::size_t>(i)])));
        } else {
            at(nameX, FromCoreText(entry.GivenName));
        }
        // Selection is only a frame, which leaves the highlight colours readable. The rectangle is
        // one pixel smaller because drawRect's outline reaches one pixel past the given width and
        // height.
        if (option.state & QStyle::State_Selected) {
            painter->setPen(Qt::black);
            painter->drawRect(r.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // At 8 points this is 13 pixels, or the font's height where that is larger, so letters are
        // not cut off.
        return {100, std::max(2 * tab_.FontSize() - 3, QFontMetrics(option.font).height())};
    }

private:
    WViewHost& host_;
    const TPedigreeTab& tab_;
};
} // namespace

// The chart area: draws the bracket lines under the boxes and lays them out
// whenever it is resized.
class TPedigreeArea : public QWidget {
public:
    TPedigreeArea(TPedigreeTab& tab, QWidget* parent) : QWidget(parent), tab_(tab)
    {
        setAutoFillBackground(true);
        setMinimumSize(200, 150);
    }
    // Written by TPedigreeTab::LayOut and read when painting. While it is not valid no lines are
    // drawn.
    WPedigreeLayout Layout;

protected:
    // LayOut moves only the children of this area and never resizes the area itself, so this does
    // not call itself again.
    void resizeEvent(QResizeEvent*) override { tab_.LayOut(); }
    void paintEvent(QPaintEvent*) override
    {
        if (!Layout.Valid) return;
        QPainter painter(this);
        painter.setPen(Qt::black);
        for (const WSegment& s : Layout.Lines) painter.drawLine(s.X1, s.Y1, s.X2, s.Y2);
    }

private:
    TPedigreeTab& tab_;
};

TPedigreeTab::TPedigreeTab(WViewHost& host, QWidget* parent) : TViewPage(host, parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setHandleWidth(3);
    column->addWidget(split_);

    area_ = new TPedigreeArea(*this, split_);
    // Boxes are numbered from 1; slot 0 of boxes_ stays null and must not be used.
    for (int k = 1; k <= WPedigreeChart::kBoxCount; ++k) {
        auto* box = new TIndInfoPanel(area_);
        // Two heights result, and LayOut measures box 1 for the tall kind and box 4 for the short
        // one. Changing the limit of 3 means checking those two picks.
        box->SetLinesToShow(k <= 3 ? 3 : 1);
        boxes_[static_cast<std::size_t>(k)] = box;
        connect(box, &TIndInfoPanel::personActivated, this, [this](int ind) { host_.SetActiveIndividual(ind); });
    }
    for (int k = 0; k < 16; ++k) {
        auto* plus = new QToolButton(area_);
        plus->setText(QStringLiteral("+"));
        plus->setFixedSize(10, 17);
        plus->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; }"));
        // The side follows from the box number alone, so it is settled once here and captured by
        // the click handler.
        const bool father = WPedigreeChart::PlusGoesToFather(WPedigreeChart::kFirstOuterBox + k);
        plus->setToolTip(father ? QStringLiteral("Move the chart to the father's side")
                                : QStringLiteral("Move the chart to the mother's side"));
        plus->hide();
        plus_[static_cast<std::size_t>(k)] = plus;
        connect(plus, &QToolButton::clicked, this, [this, father] {
            // The step starts from the active individual, not from the box beside the button, so
            // all buttons of one side do the same. The chart moves by one generation, and an
            // unknown parent leaves it where it is.
            const int active = host_.GetActiveIndividual();
            if (!collection_ || active <= 0) return;
            const int parent = father ? collection_->GetFather(active) : collection_->GetMother(active);
            if (parent > 0) host_.SetActiveIndividual(parent);
        });
    }
    spouse_ = new TIndInfoPanel(area_);
    spouse_->SetLinesToShow(1);
    connect(spouse_, &TIndInfoPanel::personActivated, this, [this](int ind) { host_.SetActiveIndividual(ind); });
    spouseButton_ = new QToolButton(area_);
    spouseButton_->setArrowType(Qt::RightArrow);
    spouseButton_->setToolTip(QStringLiteral("Next Spouse"));
    spouseButton_->setFixedSize(17, 16);
    spouseButton_->hide();
    // Only the marriage shown changes, so the widgets are refilled without building the chart
    // again for the active individual.
    connect(spouseButton_, &QToolButton::clicked, this, [this] {
        chart_.NextMarriage();
        Fill();
    });
    spouseMarker_ = new QLabel(QStringLiteral("+"), area_);
    spouseMarker_->setAlignment(Qt::AlignCenter);
    spouseMarker_->setToolTip(QStringLiteral("The spouse's parents are in the file"));
    spouseMarker_->hide();
    hidePane_ = new QToolButton(area_);
    hidePane_->setArrowType(Qt::RightArrow);
    hidePane_->setToolTip(QStringLiteral("Hide the siblings and children"));
    showPane_ = new QToolButton(area_);
    showPane_->setArrowType(Qt::LeftArrow);
    showPane_->setToolTip(QStringLiteral("Show the siblings and children"));
    // Both buttons sit at the same spot and only one is shown at a time, so they look like one
    // button whose arrow turns round.
    for (QToolButton* b : {hidePane_, showPane_}) {
        b->setFixedSize(14, 14);
        b->move(2, 2);
        connect(b, &QToolButton::clicked, this, [this] { ToggleSidePane(); });
    }
    showPane_->hide();
    split_->addWidget(area_);

    pane_ = new QWidget(split_);
    auto* paneColumn = new QVBoxLayout(pane_);
    paneColumn->setContentsMargins(0, 0, 0, 0);
    paneColumn->setSpacing(2);
    // The pointers are passed by reference because the lambda creates the widgets and stores them
    // in the members named by the caller.
    auto makeList = [this, paneColumn](QLabel*& caption, QListWidget*& list) {
        caption = new QLabel(pane_);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFrameShape(QFrame::Panel);
        caption->setFrameShadow(QFrame::Raised);
        list = new QListWidget(pane_);
        list->setItemDelegate(new TPedigreeListDelegate(host_, *this, list));
        // Holds because sizeHint depends on the font and not on the item, so Qt can measure one
        // row for all of them.
        list->setUniformItemSizes(true);
        paneColumn->addWidget(caption);
        paneColumn->addWidget(list, 1);
        connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
            const int ind = item ? item->data(kPersonRole).toInt() : 0;
            if (ind > 0) host_.SetActiveIndividual(ind);
        });
    };
    makeList(siblingsCaption_, siblings_);
    makeList(childrenCaption_, children_);
    split_->addWidget(pane_);
    // Only the chart stretches, so a wider window leaves the side pane as it is. The chart also
    // cannot be dragged shut, while the pane can.
    split_->setStretchFactor(0, 1);
    split_->setCollapsible(0, false);
    split_->setSizes({600, 153});
    siblingsCaption_->setText(QStringLiteral("Siblings"));
    childrenCaption_->setText(QStringLiteral("Children (0)"));
}

TIndInfoPanel* TPedigreeTab::AncestorBox(int k) const
{
    return k >= 1 && k <= WPedigreeChart::kBoxCount ? boxes_[static_cast<std::size_t>(k)] : nullptr;
}

// Box 16 maps to slot 0 and box 20 to slot 4. Boxes 1 to 15 give null, which Fill relies on when
// it runs through all boxes.
QToolButton* TPedigreeTab::PlusButton(int k) const
{
    const int i = k - WPedigreeChart::kFirstOuterBox;
    return i >= 0 && i < 16 ? plus_[static_cast<std::size_t>(i)] : nullptr;
}

QString TPedigreeTab::SiblingsCaption() const { return siblingsCaption_->text(); }
QString TPedigreeTab::ChildrenCaption() const { return childrenCaption_->text(); }
QWidget* TPedigreeTab::ChartArea() const { return area_; }

void TPedigreeTab::ToggleSidePane()
{
    const bool show = !pane_->isVisible();
    pane_->setVisible(show);
    hidePane_->setVisible(show);
    showPane_->setVisible(!show);
}

// Without a collection the chart is built from nothing, which empties the boxes and lists. With a
// collection but no active individual the earlier chart stays on screen.
void TPedigreeTab::Rebuild()
{
    if (!collection_) {
        chart_.Build(nullptr, 0);
        Fill();
        return;
    }
    const int active = host_.GetActiveIndividual();
    if (active <= 0) return;
    chart_.Build(collection_, active);
    Fill();
    host_.ShowQuickHelp(5);
}

void TPedigreeTab::Redisplay()
{
    // Highlighting or settings changed: the same marriage, drawn again.
    chart_.Fill();
    // chart_.Fill renews the chart's data; this Fill carries it into the widgets.
    Fill();
}

// Copies the whole state of chart_ into the widgets. It can be repeated at any time, since it
// changes neither the active individual nor the marriage shown.
void TPedigreeTab::Fill()
{
    const WHighlightColors* colours = host_.Highlighter();
    for (int k = 1; k <= WPedigreeChart::kBoxCount; ++k) {
        ShowPersonInBox(*boxes_[static_cast<std::size_t>(k)], collection_, chart_.Box(k), host_.Options(), colours);
        if (QToolButton* plus = PlusButton(k)) plus->setVisible(chart_.HasPlus(k));
    }
    ShowPersonInBox(*spouse_, collection_, chart_.Spouse(), host_.Options(), colours);
    spouseMarker_->setVisible(chart_.SpouseHasParents());
    // With fewer than two marriages there is nothing to step to. With two, the tip reads for
    // example "Next Spouse (1 of 2)".
    spouseButton_->setVisible(chart_.MarriageCount() >= 2);
    if (chart_.MarriageCount() >= 2)
        spouseButton_->setToolTip(QStringLiteral("Next Spouse (%1 of %2)").arg(chart_.CurrentMarriage()).arg(chart_.MarriageCount()));
    FillList(*siblings_, chart_.Siblings());
    FillList(*children_, chart_.Children());
    siblingsCaption_->setText(QString::fromStdString(chart_.SiblingsCaption()));
    childrenCaption_->setText(QString::fromStdString(chart_.ChildrenCaption()));
    // Runs last because the layout depends on the heights of the boxes that were just filled.
    LayOut();
}

void TPedigreeTab::FillList(QListWidget& list, const std::vector<int>& people)
{
    list.clear();
    for (int ind : people) {
        // Giving the list as parent both appends the item and makes the list its owner; clear()
        // above deletes the earlier ones.
        auto* item = new QListWidgetItem(&list);
        item->setData(kPersonRole, ind);
        // The delegate draws only given names, so the full name is offered as a tip.
        if (collection_) item->setToolTip(WithLineFeeds(FromCoreText(collection_->GetIndividualDisplayName(ind))));
    }
}

void TPedigreeTab::ApplyFontSize(int fontSize, int rowHeight)
{
    // A size of 0 or less falls back to 8 points, since Qt does not accept such a point size for a
    // font.
    fontSize_ = fontSize > 0 ? fontSize : 8;
    for (int k = 1; k <= WPedigreeChart::kBoxCount; ++k) boxes_[static_cast<std::size_t>(k)]->SetFontSize(fontSize_);
    spouse_->SetFontSize(fontSize_);
    for (QListWidget* list : {siblings_, children_}) {
        QFont f = list->font();
        f.setPointSize(fontSize_);
        list->setFont(f);
        list->doItemsLayout();
    }
    // Room in the side pane for a year, about twenty letters of given names
    // and the LDS letters, whatever the font.
    const int paneWidth = std::max(153, QFontMetrics(siblings_->font()).averageCharWidth() * 26 + 4 * fontSize_ + 30);
    // A pane the user has hidden keeps its size, except on the first call, which sets the starting
    // width even before the tab is shown.
    if (pane_->isVisible() || !paneSized_) {
        const QList<int> sizes = split_->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        // The chart takes whatever the window gains later; the pane keeps this width.
        split_->setSizes({std::max(total - paneWidth, 400), paneWidth});
        paneSized_ = true;
    }
    LayOut();
}

// Works out the layout from the area's size and the two box heights, then moves the widgets to it.
// It has to run after anything that changes one of these: a resize, a fill or a new font.
void TPedigreeTab::LayOut()
{
    area_->Layout = LayOutPedigree(area_->width(), area_->height(), boxes_[1]->BoxHeight(), boxes_[4]->BoxHeight());
    const WPedigreeLayout& l = area_->Layout;
    // The invalid layout is already stored, so the next paint draws no lines, while the widgets
    // stay where they were.
    if (!l.Valid) return;
    // Takes only position and width from the layout and keeps the widget's own height. A width
    // below 1 is raised to 1.
    auto put = [](QWidget* w, const WBox& b) { w->setGeometry(b.Left, b.Top, std::max(b.Width, 1), w->height()); };
    for (int k = 1; k <= WPedigreeChart::kBoxCount; ++k) put(boxes_[static_cast<std::size_t>(k)], l.Boxes[static_cast<std::size_t>(k)]);
    put(spouse_, l.Spouse);
    for (int k = 0; k < 16; ++k) plus_[static_cast<std::size_t>(k)]->move(l.Plus[static_cast<std::size_t>(k)].Left, l.Plus[static_cast<std::size_t>(k)].Top);
    spouseButton_->move(l.SpouseButton.Left, l.SpouseButton.Top);
    spouseMarker_->setGeometry(l.SpouseMarker.Left, l.SpouseMarker.Top, l.SpouseMarker.Width, l.SpouseMarker.Height);
    // The pane buttons share the corner with the boxes and must stay on top to be clickable.
    hidePane_->raise();
    showPane_->raise();
    // The lines belong to the area itself, so moving the boxes does not repaint all of them.
    area_->update();
}

} // namespace kinloom
