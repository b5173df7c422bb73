#pragma once
// WSelectionButton: a small button that pops up a list of choices at its own
// top-left corner. The choices are one text separated by ";" (an entry "-"
// is a separator), or a list given directly when entries may contain ";".
// ItemSelected counts only the entries that can be picked, from 1; 0 is none.
#include <QStringList>
#include <QToolButton>

class QMenu;

namespace kinloom {

class WSelectionButton : public QToolButton {
    Q_OBJECT
public:
    explicit WSelectionButton(QWidget* parent = nullptr);

    void SetItemString(const QString& items);
    QString ItemString() const { return items_.join(QLatin1Char(';')); }
    void SetItems(const QStringList& items);
    const QStringList& Items() const { return items_; }
    // Entries that can be picked, separators left out.
    int ChoiceCount() const;
    QString ChoiceText(int n) const;  // 1-based; empty outside

    int ItemSelected() const { return selected_; }
    void SetItemSelected(int n);
    bool UpdateCaption() const { return updateCaption_; }
    void SetUpdateCaption(bool on);

    // Picks entry n as the user would (tests and keyboard use).
    void Pick(int n);
    // The pop-up list, built afresh for every showing.
    QMenu* Popup() const { return menu_; }

signals:
    // Just before the list pops up: the owner may fill the items now.
    void beforeShow();
    void itemChange(int n);

private:
    void ShowList();
    void RebuildMenu();
    void ApplyCaption();

    QStringList items_;
    int selected_ = 0;
    bool updateCaption_ = false;
    QMenu* menu_;
};

} // namespace kinloom
