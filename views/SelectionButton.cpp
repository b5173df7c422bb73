/*
 * A button that opens a menu of choices and can show the chosen one as its caption. SetItems
 * stores the list and rebuilds the menu, a click on an entry reaches Pick, and Pick updates the
 * caption and emits itemChange. Choices are numbered from 1 and separators, written "-", are not
 * counted.
 */
#include "views/SelectionButton.h"

#include <QBitmap>
#include <QCursor>
#include <QMenu>
#include <QPainter>

#include "app/ErrorGuard.h"

namespace kinloom {

namespace {

// An arrow with a small list beside it: "pick from a list".
QCursor SelectionCursor()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPolygon arrow({QPoint(1, 1), QPoint(1, 15), QPoint(5, 11), QPoint(8, 17), QPoint(10, 16), QPoint(7, 10),
                          QPoint(12, 10)});
    p.setPen(Qt::white);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(13, 12, 10, 11);
    for (int y = 15; y <= 21; y += 3) p.drawLine(15, y, 21, y);
    p.end();
    // The hot spot (1, 1) is the tip of the arrow drawn above.
    return QCursor(picture, 1, 1);
}

} // namespace

WSelectionButton::WSelectionButton(QWidget* parent) : QToolButton(parent), menu_(new QMenu(this))
{
    setCursor(SelectionCursor());
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] { Guarded(this, [this] { ShowList(); }); });
}

void WSelectionButton::SetItemString(const QString& items)
{
    // Splitting an empty string would give one empty item, and so a blank menu entry.
    SetItems(items.isEmpty() ? QStringList() : items.split(QLatin1Char(';')));
}

void WSelectionButton::SetItems(const QStringList& items)
{
    items_ = items;
    RebuildMenu();
    ApplyCaption();
}

int WSelectionButton::ChoiceCount() const
{
    int count = 0;
    for (const QString& item : items_)
        if (item != QLatin1String("-")) ++count;
    return count;
}

// With the items A, -, B choice 2 is B. A number outside the list gives an empty string.
QString WSelectionButton::ChoiceText(int n) const
{
    int k = 0;
    for (const QString& item : items_) {
        if (item == QLatin1String("-")) continue;
        if (++k == n) return item;
    }
    return {};
}

// Sets the choice without emitting itemChange; only Pick does that.
void WSelectionButton::SetItemSelected(int n)
{
    selected_ = n;
    ApplyCaption();
}

void WSelectionButton::SetUpdateCaption(bool on)
{
    updateCaption_ = on;
    ApplyCaption();
}

void WSelectionButton::Pick(int n)
{
    // A queued pick can arrive after the list has become shorter, so the number is checked again
    // here.
    if (n < 1 || n > ChoiceCount()) return;
    selected_ = n;
    ApplyCaption();
    emit itemChange(n);
}

void WSelectionButton::ApplyCaption()
{
    if (!updateCaption_) return;
    const QString text = ChoiceText(selected_);
    // A number that matches no choice leaves the present caption in place.
    if (!text.isEmpty()) setText(text);
}

void WSelectionButton::RebuildMenu()
{
    menu_->clear();
    int n = 0;
    for (const QString& item : items_) {
        if (item == QLatin1String("-")) {
            menu_->addSeparator();
            continue;
        }
        const int choice = ++n;
        QString caption = item;
        // A single & would be taken as a shortcut mark and vanish from the entry.
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = menu_->addAction(caption);
        // Queued: the owner may rebuild the list (and so delete this action) in itemChange.
        connect(action, &QAction::triggered, this, [this, choice] { Guarded(this, [&] { Pick(choice); }); },
                Qt::QueuedConnection);
    }
}

void WSelectionButton::ShowList()
{
    // Emitted before the test for an empty list, so the owner can still fill it at this point.
    emit beforeShow();
    if (items_.isEmpty()) return;
    menu_->popup(mapToGlobal(QPoint(0, 0)));
}

} // namespace kinloom
