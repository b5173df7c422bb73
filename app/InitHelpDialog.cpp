/*
 * Builds the modal quick help dialog at fixed pixel positions: heading, description, an optional
 * list of manual links, and a footer with the notice, the check box and Close. The constructor
 * does nearly all the work and settles the layout once, by whether the topic has links. A click on
 * a TLinkLabel emits activated, which passes that link's topic number to the caller's handler and
 * leaves the dialog open. The dialog stores no setting itself; the caller reads StopDisplaying
 * while the dialog object still exists.
 */
#include "app/InitHelpDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include "app/ErrorGuard.h"
#include "app/QtText.h"

namespace kinloom {

namespace {

// The line is a child of parent, which frees it, and is inset by 4 pixels on both sides.
QFrame* Rule(QWidget* parent, int y, int width)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(4, y, width - 8, 2);
    return line;
}

QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Plain text keeps a caption with markup characters in it from being drawn as rich text.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    SetPressed(false);
}

void TLinkLabel::SetPressed(bool pressed)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, pressed ? Qt::red : Qt::blue);
    setPalette(p);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) SetPressed(true);
    QLabel::mousePressEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    Guarded(this, [&] {
        SetPressed(false);
        // Qt sends the release to the label that took the press, even when the pointer has left
        // it. The rect test therefore lets the user cancel a click by dragging off the link.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit activated();
    });
}

TInitHelpDialog::TInitHelpDialog(const WQuickHelpTopic& topic, LinkHandler onLink, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Quick Help"));
    setModal(true);
    constexpr int kWidth = 523;
    // The notice wraps onto a second line with the wider fonts of a Linux
    // desktop, so the dialog is a line taller than its 96-dpi design.
    constexpr int kHeight = 428;
    // The children are placed by absolute coordinates and no layout would move them, so the size
    // must not change.
    setFixedSize(kWidth, kHeight);

    const QString title = QString::fromUtf8(topic.Title);
    auto* heading = new QLabel(title, this);
    QFont headingFont(QStringLiteral("Arial"));
    headingFont.setStyleHint(QFont::SansSerif);
    headingFont.setPixelSize(16);
    headingFont.setBold(true);
    headingFont.setItalic(true);
    heading->setFont(headingFont);
    heading->setGeometry(8, 8, kWidth - 16, 22);
    Rule(this, 32, kWidth);

    BoldLabel(QStringLiteral("Description"), this)->setGeometry(8, 40, 200, 16);
    description_ = new QPlainTextEdit(this);
    description_->setReadOnly(true);
    description_->setFrameShape(QFrame::NoFrame);
    description_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette tip = description_->palette();
    // A text edit paints its background with Base and its letters with Text, so the tooltip
    // colours are copied into those two roles.
    tip.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, palette().color(QPalette::ToolTipText));
    description_->setPalette(tip);
    QFont body(QStringLiteral("Arial"));
    body.setStyleHint(QFont::SansSerif);
    body.setPixelSize(12);
    description_->setFont(body);
    description_->setPlainText(WithLineFeeds(QString::fromUtf8(topic.Text)));

    const std::vector<WHelpLink> links = ParseHelpLinks(topic.Links);
    if (links.empty()) {
        // Without links the description takes their room as well and ends at 56 + 310 = 366, just
        // above the rule at 372. With links it ends at 257, above the rule at 264.
        description_->setGeometry(6, 56, 511, 310);
    } else {
        description_->setGeometry(6, 56, 511, 201);
        Rule(this, 264, kWidth);
        BoldLabel(QStringLiteral("User Manual Links"), this)->setGeometry(8, 272, 200, 16);
        auto* scroll = new QScrollArea(this);
        scroll->setGeometry(8, 288, 505, 81);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* area = new QWidget;
        const int areaWidth = 505;
        // Rows are 15 pixels apart and the area never gets lower than the 81 pixels that show.
        // Three links need 47 and get 81; ten need 152 and scroll.
        area->setFixedSize(areaWidth, std::max(81, static_cast<int>(links.size()) * 15 + 2));
        for (std::size_t i = 0; i < links.size(); ++i) {
            auto* link = new TLinkLabel(QString::fromStdString(links[i].Caption), area);
            // The 20 pixels held back on the right leave room for the vertical scroll bar, as the
            // horizontal one is switched off.
            link->setGeometry(1, 15 * static_cast<int>(i), areaWidth - 20, 17);
            const int number = links[i].Topic;
            // The handler and the number are captured by value because the click comes after the
            // constructor and its locals are gone.
            connect(link, &TLinkLabel::activated, this, [onLink, number] {
                if (onLink) onLink(number);
            });
            links_.push_back(link);
        }
        // The area was made without a parent; setWidget hands it to the scroll area, which frees
        // it along with the labels.
        scroll->setWidget(area);
    }

    Rule(this, 372, kWidth);
    notice_ = new QLabel(QString::fromStdString(QuickHelpNotice(topic.Title)), this);
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice_->setGeometry(8, 376, 424, 30);
    stop_ = new QCheckBox(QStringLiteral("Stop displaying these help dialog boxes"), this);
    stop_->setGeometry(8, 405, 424, 18);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setGeometry(440, 390, 75, 25);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

bool TInitHelpDialog::StopDisplaying() const
{
    return stop_->isChecked();
}

QString TInitHelpDialog::Description() const
{
    return description_->toPlainText();
}

QString TInitHelpDialog::Notice() const
{
    return notice_->text();
}

} // namespace kinloom
