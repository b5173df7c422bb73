/*
 * Draws a person box from stored texts, colours and flags, and fills it from the collection. The
 * setters only store a value and request a repaint; paintEvent works from those members and does
 * not touch the model. ShowPersonInBox is the link between the two: it reads the person, pushes
 * the values through the setters and records the index as the tag, which a double-click later
 * sends out. Line height and line count determine the fixed height and the rectangles used for
 * painting.
 */
#include "views/IndInfoPanel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "app/ErrorGuard.h"
#include "app/HighlightColors.h"
#include "app/Options.h"
#include "app/QtText.h"
#include "app/Screen.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "views/SummaryTip.h"

namespace kinloom {

namespace {

QFont BoxFont(int size, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(size > 0 ? size : 8);
    font.setBold(bold);
    return font;
}

// A texts of an event kind: "date, place"; empty without the event.
QString KindText(WABSIndividual& person, int kind)
{
    // Events of a kind are numbered from 1, and the box shows the first one.
    if (person.GetEventCount(kind) < 1) return {};
    return EventText(FromCp1252(person.GetEventDateText(kind, 1)), FromCp1252(person.GetEventPlaceText(kind, 1)));
}

// The event text, or the stand-in's in brackets when the event says nothing.
QString EventOrStandIn(WABSIndividual& person, int kind, int standIn, bool useStandIn)
{
    QString text = KindText(person, kind);
    if (text.isEmpty() && useStandIn) {
        const QString other = KindText(person, standIn);
        if (!other.isEmpty()) text = QLatin1Char('[') + other + QLatin1Char(']');
    }
    return text;
}

} // namespace

QString EventText(const QString& date, const QString& place)
{
    if (date.isEmpty()) return place;
    if (place.isEmpty()) return date;
    return date + QStringLiteral(", ") + place;
}

QColor ColorFromNumber(quint32 number)
{
    // 0x0000FF gives pure red and 0xFF0000 pure blue. Bits above the low 24 are ignored, so they
    // do not survive a trip through NumberFromColor, which also drops the alpha of the colour.
    return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                  static_cast<int>((number >> 16) & 0xFF));
}

quint32 NumberFromColor(const QColor& color)
{
    return static_cast<quint32>(color.red()) | (static_cast<quint32>(color.green()) << 8) |
           (static_cast<quint32>(color.blue()) << 16);
}

TIndInfoPanel::TIndInfoPanel(QWidget* parent) : QWidget(parent)
{
    boxColor_ = palette().color(QPalette::Button);
    lineHeight_ = fontSize_ + 5;
    // The ordinance letters are drawn at a fixed 8 points, so their cell width depends on the
    // screen's font setting and not on SetFontSize.
    ldsCell_ = IsLargeFonts() ? 9 : 7;
    setFont(BoxFont(fontSize_, false));
    UpdateHeight();
}

void TIndInfoPanel::SetLinesToShow(int lines)
{
    // Texts are left as they are. ShowPersonInBox fills just the lines that are visible, so after
    // raising the count the box has to be filled again, or the new lines show whatever was stored
    // before.
    if (lines < 1 || lines > 3 || lines == lines_) return;
    lines_ = lines;
    UpdateHeight();
    update();
}

void TIndInfoPanel::SetNameString(const QString& text)
{
    name_ = text;
    update(LineRect(1).united(LDSArea()));
}

void TIndInfoPanel::SetBirthString(const QString& text)
{
    birth_ = text;
    update(LineRect(2));
}

void TIndInfoPanel::SetDeathString(const QString& text)
{
    death_ = text;
    update(LineRect(3));
}

void TIndInfoPanel::SetUseLDS(bool on)
{
    useLDS_ = on;
    update();
}

void TIndInfoPanel::SetLDSFlags(bool bap, bool end, bool ss, bool sp)
{
    ldsBap_ = bap;
    ldsEnd_ = end;
    ldsSS_ = ss;
    ldsSP_ = sp;
    update(LDSArea());
}

void TIndInfoPanel::Clear()
{
    name_.clear();
    birth_.clear();
    death_.clear();
    ldsBap_ = ldsEnd_ = ldsSS_ = ldsSP_ = false;
    update();
}

void TIndInfoPanel::SetFontSize(int size)
{
    if (size < 1) size = 8;
    fontSize_ = size;
    lineHeight_ = size + 6;
    setFont(BoxFont(size, false));
    UpdateHeight();
    update();
}

int TIndInfoPanel::BoxHeight() const
{
    // Each line takes its height plus one pixel, and one more closes the frame: three lines of 13
    // give 3 * 13 + 3 + 1 = 43.
    return lines_ * lineHeight_ + lines_ + 1;
}

void TIndInfoPanel::UpdateHeight()
{
    setFixedHeight(BoxHeight());
    updateGeometry();
}

void TIndInfoPanel::SetBoxColor(const QColor& color)
{
    boxColor_ = color;
    update();
}

void TIndInfoPanel::SetFontColor(const QColor& color)
{
    fontColor_ = color;
    update();
}

QRect TIndInfoPanel::LineRect(int line) const
{
    const int h = lineHeight_;
    const int w = width();
    // Right and bottom are exclusive: line n spans ((n-1)(h+1), n(h+1)).
    const int top = (line - 1) * (h + 1);
    return QRect(QPoint(1, top), QPoint(w - 2, top + h));
}

QRect TIndInfoPanel::LDSArea() const
{
    const int w = width();
    const int c = ldsCell_;
    // At width 180 with cells of 7 the area starts at 180 - 28 - 5 = 147, which leaves room for
    // four letters and the separator to their left.
    return QRect(QPoint(w - 4 * c - 5, 1), QPoint(w - 2, lineHeight_ - 1));
}

QSize TIndInfoPanel::sizeHint() const
{
    return QSize(180, BoxHeight());
}

void TIndInfoPanel::paintEvent(QPaintEvent*)
{
    Guarded(this, [this] {
        QPainter p(this);
        const int w = width();
        p.fillRect(rect(), boxColor_);
        p.setPen(fontColor_);
        const QFont plain = BoxFont(fontSize_, false);
        const QFont bold = BoxFont(fontSize_, true);
        // The text is shortened with the metrics of the painter's current font, so the font must
        // be set before each call; the bold name needs more room than the plain lines.
        auto drawLine = [&](int line, const QString& text, int rightEdge) {
            const QRect r = LineRect(line);
            const QRect textRect(QPoint(4, r.top()), QPoint(rightEdge, r.bottom()));
            const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
            p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        };
        p.setFont(plain);
        if (lines_ > 1) drawLine(2, birth_, w - 3);
        if (lines_ > 2) drawLine(3, death_, w - 3);

        p.fillRect(LineRect(1), boxColor_);
        p.setFont(bold);
        const QRect lds = LDSArea();
        // The name stops two pixels before the ordinance area, at 145 in a box 180 wide, or at 177
        // when the area is not shown.
        drawLine(1, name_, useLDS_ ? lds.left() - 2 : w - 3);

        if (useLDS_) {
            p.fillRect(lds, boxColor_);
            QFont small = BoxFont(8, false);
            p.setFont(small);
            const int c = ldsCell_;
            const int top = lds.top() - 1;
            const int height = lds.height() + 1;
            // Each letter has its own place, at offsets 2, 9, 16 and 23 for a cell of 7. A missing
            // ordinance leaves a gap and the others do not move up.
            auto letter = [&](bool on, int offset, const char* text) {
                if (on) p.drawText(QRect(lds.left() + offset, top, c + 2, height), Qt::AlignLeft | Qt::AlignVCenter,
                                   QString::fromLatin1(text));
            };
            letter(ldsBap_, 2, "B");
            letter(ldsEnd_, c + 2, "E");
            letter(ldsSP_, 2 * c + 2, "P");
            letter(ldsSS_, 3 * c + 2, "S");
            p.setPen(Qt::black);
            // In a one-line box the separator runs one pixel further, down to the frame. With more
            // lines the horizontal line below closes the area at that height instead.
            const int bottom = lines_ == 1 ? lds.bottom() + 1 : lds.bottom();
            p.drawLine(lds.left(), lds.top(), lds.left(), bottom);
            if (lines_ > 1) p.drawLine(lds.left(), lds.bottom() + 1, w - 1, lds.bottom() + 1);
        }
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        // The frame comes last because the fills above cover its top row. A one-pixel pen draws on
        // the far edges as well, hence the minus one to keep right and bottom inside the widget.
        p.drawRect(0, 0, w - 1, height() - 1);
    });
}

void TIndInfoPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    Guarded(this, [&] {
        // Tag 0 means that the box is empty, so a double-click on it sends nothing.
        if (event->button() == Qt::LeftButton && tag_ != 0) emit personActivated(tag_);
    });
}

void ShowPersonInBox(TIndInfoPanel& box, const WABSCollection* collection, int ind, const WOptions& options,
                     const WHighlightColors* highlighter)
{
    box.SetUseLDS(options.GetBool("UseLDS"));
    // Cleared up front, so that neither an empty box nor one filled with the hint option off keeps
    // the tip of the previous person.
    box.setToolTip({});
    std::unique_ptr<WABSIndividual> person = collection && ind > 0 ? collection->GetIndividual(ind) : nullptr;
    if (!person) {
        box.Clear();
        box.SetBoxColor(box.palette().color(QPalette::Button));
        box.SetTag(0);
        return;
    }
    box.SetBoxColor(ColorFromNumber(highlighter ? highlighter->GetBackgroundColor(ind) : kColorWhite));
    box.SetFontColor(ColorFromNumber(highlighter ? highlighter->GetTextColor(ind) : kColorBlack));
    // The flags are looked up only when they will be drawn, so switching the option on calls for
    // filling the box again.
    if (box.UseLDS()) {
        box.SetLDSFlags(person->HasLDSEvent(kLDSBaptism), person->HasLDSEvent(kLDSEndowment),
                        collection->HasSealing(ind, 0), person->HasLDSEvent(kLDSSealingToParents));
    }
    box.SetNameString(FromCp1252(person->GetDisplayName()));
    const bool standIn = options.GetBool("FamBirChr");
    if (box.LinesToShow() > 1) box.SetBirthString(EventOrStandIn(*person, kEventBirth, kEventChristening, standIn));
    if (box.LinesToShow() > 2) box.SetDeathString(EventOrStandIn(*person, kEventDeath, kEventBurial, standIn));
    if (options.GetBool("ShowIndHint"))
        box.setToolTip(SummaryToolTip(FromCp1252(collection->GetSummaryText(ind))));
    box.SetTag(ind);
}

} // namespace kinloom
