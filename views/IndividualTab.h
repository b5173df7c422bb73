#pragma once
// The Individual tab: the rows of the active individual (WIndividualRows), the
// note and the citations of the selected row underneath, the "Chronological"
// switch, and in raw-data mode the individual's record text instead.
#include <vector>

#include "viewlogic/IndividualRows.h"
#include "views/ViewPage.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QStackedWidget;
class QTableView;

namespace kinloom {

class TIndividualRowModel;

class TIndividualTab : public TViewPage {
    Q_OBJECT
public:
    explicit TIndividualTab(WViewHost& host, QWidget* parent = nullptr);

    void Rebuild() override;
    void SetRawView(bool raw) override;
    void ApplyFontSize(int fontSize, int rowHeight) override;

    // What the user can reach, for tests and the window.
    const std::vector<IndividualRow>& Rows() const;
    int SelectedRow() const { return selected_; }   // 0-based
    void SelectRow(int row);
    // Double-click on a row (0-based).
    void ActivateRow(int row);
    QTableView* Table() const { return table_; }
    QCheckBox* ChronologicalBox() const { return chrono_; }
    QString NotesText() const;
    QString SourcesText() const;
    QString SexText() const;
    QString ModifiedText() const;
    QString RawText() const;
    bool ShowsRawText() const;

private:
    void ShowBoxes();

    TIndividualRowModel* model_;
    QStackedWidget* stack_;
    QTableView* table_;
    QLabel* sex_;
    QLabel* modified_;
    QCheckBox* chrono_;
    QPlainTextEdit* notes_;
    QPlainTextEdit* sources_;
    QPlainTextEdit* raw_;
    int selected_ = 0;
    bool raw_mode_ = false;
};

} // namespace kinloom
