#pragma once
// The Sources tab: every source record in a sortable table, and the details
// of the selected source underneath (or, in raw-data mode, its record text).
// The table keeps only the ordering (WSourceIterator); cell texts are read
// from the model when a row is drawn.
#include <memory>

#include <QList>

#include "analysis/SourceIterator.h"
#include "views/ViewPage.h"

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTableView;

namespace kinloom {

class TSourceTableModel;

class TSourcesTab : public TViewPage {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 9;
    enum DetailLine { Title, Abbrev, Author, Pub, CallNumber, DetailLineCount };

    explicit TSourcesTab(WViewHost& host, QWidget* parent = nullptr);
    ~TSourcesTab() override;

    void SetCollection(WABSCollection* collection) override;
    void Rebuild() override;
    void SetRawView(bool raw) override;
    void ApplyFontSize(int fontSize, int rowHeight) override;
    void SaveSettings() override;

    // Row r of the table, 1-based: what a click on it does.
    void SelectSourceRow(int row);
    // A click on the title of column (0-based).
    void ClickColumnTitle(int column);

    int SelectedRow() const { return selectedRow_; }
    const WSourceIterator* Order() const { return order_.get(); }
    QString CountText() const;
    QString CellText(int row, int column) const;  // row 1-based
    QString DetailText(DetailLine line) const;
    QString NoteText() const;
    QString TextText() const;
    QString RepositoryText() const;
    QString RawText() const;
    QTableView* Table() const { return table_; }

    static const char* HeaderHint();

private:
    void ClearDetails();
    void ShowDetails(int row);
    void UpdateSortIndicator();

    std::unique_ptr<WSourceIterator> order_;
    TSourceTableModel* model_;
    QTableView* table_;
    QLabel* count_;
    QStackedWidget* detailStack_;
    QLabel* detailValues_[DetailLineCount];
    QLabel* detailLabels_[DetailLineCount];
    QList<QLabel*> boxCaptions_;
    QPlainTextEdit* note_;
    QPlainTextEdit* text_;
    QPlainTextEdit* repository_;
    QPlainTextEdit* raw_;
    int selectedRow_ = -1;
    // Column widths are stored as the size-8 font wants them and drawn
    // wider by the font's size.
    double widthScale_ = 1.0;
};

} // namespace kinloom
