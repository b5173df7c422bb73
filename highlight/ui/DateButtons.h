#pragma once
// WDateButtons, the compact date entry of the date option panel: three flat
// buttons showing the day, the month and the year. A click steps its part
// back by one, a right click forward by one; a double-click on the day or the
// month blanks it or brings it back. The rules are WDateButtonsModel's; this
// class only shows the captions and forwards the mouse.
//
// Ownership: lives as long as its option panel; owns its date.
#include <QString>
#include <QToolButton>
#include <QWidget>

#include "highlight/DateButtonsModel.h"

namespace kinloom {

// One of the three buttons. clicked() is the plain click; a right click (or
// the context-menu key) gives rightClicked() instead of a menu; a
// double-click gives doubleClicked() and no second click, unless the button
// has no double-click action, when the second press counts as a click.
class WDateStepButton : public QToolButton {
    Q_OBJECT
public:
    WDateStepButton(bool hasDoubleClick, QWidget* parent);

signals:
    void rightClicked();
    void doubleClicked();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool hasDoubleClick_;
    bool swallowRelease_ = false;
};

class WDateButtons : public QWidget {
    Q_OBJECT
public:
    explicit WDateButtons(QWidget* parent = nullptr);

    int GetDay() const { return model_.GetDay(); }
    int GetMonth() const { return model_.GetMonth(); }
    int GetYear() const { return model_.GetYear(); }
    // Neither raises Changed.
    void SetDate(int day, int month, int year);
    void SetText(const QString& text);
    QString GetDateText() const;

    // For tests and the screenshots.
    WDateStepButton* DayButton() const { return day_; }
    WDateStepButton* MonthButton() const { return month_; }
    WDateStepButton* YearButton() const { return year_; }
    const WDateButtonsModel& Model() const { return model_; }

signals:
    // After every step the user makes on a button.
    void Changed();

private:
    void UpdateCaptions();
    void Click(WDatePart part);
    void RightClick(WDatePart part);
    void DoubleClick(WDatePart part);

    WDateButtonsModel model_;
    WDateStepButton* day_ = nullptr;
    WDateStepButton* month_ = nullptr;
    WDateStepButton* year_ = nullptr;
};

} // namespace kinloom
