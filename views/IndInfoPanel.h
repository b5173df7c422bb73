#pragma once
// TIndInfoPanel, the person box of the Family and Pedigree tabs: a framed box
// of one to three lines (name in bold, birth, death) and, at the right end of
// the first line, the letters of the LDS ordinances present. The box keeps
// only texts and the index shown (Tag); ShowPersonInBox fills it from the
// model.
#include <QColor>
#include <QString>
#include <QWidget>

namespace kinloom {

class WABSCollection;
class WHighlightColors;
class WOptions;

class TIndInfoPanel : public QWidget {
    Q_OBJECT
public:
    explicit TIndInfoPanel(QWidget* parent = nullptr);

    int LinesToShow() const { return lines_; }
    // 1 name; 2 name and birth; 3 name, birth and death. Other values are ignored.
    void SetLinesToShow(int lines);
    const QString& NameString() const { return name_; }
    const QString& BirthString() const { return birth_; }
    const QString& DeathString() const { return death_; }
    void SetNameString(const QString& text);
    void SetBirthString(const QString& text);
    void SetDeathString(const QString& text);

    bool UseLDS() const { return useLDS_; }
    void SetUseLDS(bool on);
    bool LDSBap() const { return ldsBap_; }
    bool LDSEnd() const { return ldsEnd_; }
    bool LDSSS() const { return ldsSS_; }
    bool LDSSP() const { return ldsSP_; }
    void SetLDSFlags(bool bap, bool end, bool ss, bool sp);

    // Empties the texts and the LDS flags.
    void Clear();
    // Sets the font size and the line height size + 6; the height follows.
    void SetFontSize(int size);
    int LineHeight() const { return lineHeight_; }
    int LDSCellWidth() const { return ldsCell_; }
    // The box height for the lines shown: h + 2, 2h + 3 or 3h + 4.
    int BoxHeight() const;

    QColor BoxColor() const { return boxColor_; }
    void SetBoxColor(const QColor& color);
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& color);

    // The individual shown; 0 = none.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // The LDS area for the current width: from W - 4c - 5 to W - 1.
    QRect LDSArea() const;
    QRect LineRect(int line) const;  // line 1..3

    QSize sizeHint() const override;

signals:
    // Double-click on a box that shows someone.
    void personActivated(int ind);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void UpdateHeight();

    int lines_ = 3;
    QString name_, birth_, death_;
    bool useLDS_ = false;
    bool ldsBap_ = false, ldsEnd_ = false, ldsSS_ = false, ldsSP_ = false;
    int fontSize_ = 8;
    int lineHeight_ = 13;
    int ldsCell_ = 7;
    QColor boxColor_;
    QColor fontColor_ = Qt::black;
    int tag_ = 0;
};

// Fills a person box from individual ind (0 empties it). highlighter may be
// nullptr: the box is then white with black text.
void ShowPersonInBox(TIndInfoPanel& box, const WABSCollection* collection, int ind, const WOptions& options,
                     const WHighlightColors* highlighter);

// "date, place", either alone when the other is empty; with a stand-in event
// in "[" "]" when the first is empty and the stand-in is allowed.
QString EventText(const QString& date, const QString& place);

// A settings colour number (red in the low byte) as a QColor, and back.
QColor ColorFromNumber(quint32 number);
quint32 NumberFromColor(const QColor& color);

} // namespace kinloom
