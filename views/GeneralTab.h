#pragma once
// The General tab: the file's header rows, its submitter and the file
// statistics, or, in raw-data mode, the header and submitter records as
// text. The "Name" and "Importing" rows are filled by the load itself
// (SetLoadStatistics); the rest comes from the collection on every build.
#include "views/ViewPage.h"

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

namespace kinloom {

class TGeneralTab : public TViewPage {
    Q_OBJECT
public:
    static constexpr int MaxHeaderRows = 256;
    enum StatsRow { RowName, RowSize, RowDate, RowImporting, RowInds, RowFams, RowNotes, RowSrcs, StatsRowCount };

    explicit TGeneralTab(WViewHost& host, QWidget* parent = nullptr);

    void SetCollection(WABSCollection* collection) override;
    void Rebuild() override;
    void SetRawView(bool raw) override;
    void ApplyFontSize(int fontSize, int rowHeight) override;

    // File name without its folder, and the load time text.
    void SetLoadStatistics(const QString& fileName, const QString& loadTime);

    // What the tables show, for tests: column 1 of a row.
    QString HeaderLabel(int row) const;
    QString HeaderValue(int row) const;
    int HeaderRowCount() const;
    QString SubmitterValue(int row) const;
    QString StatsValue(int row) const;
    QString HeaderRawText() const;
    QString SubmitterRawText() const;
    bool IsShowingRaw() const;

    // Whether every label of the three tables shows whole at the current font.
    bool LabelsFit() const;

private:
    void Clear();
    // The pixel sizes of the layout are meant for the size-8 font; they grow
    // with the font, and a label column is never narrower than its labels.
    void FitToFont();

    QStackedWidget* headerStack_;
    QTableView* headerTable_;
    QPlainTextEdit* headerRaw_;
    QStackedWidget* submitterStack_;
    QTableView* submitterTable_;
    QPlainTextEdit* submitterRaw_;
    QTableView* statsTable_;
    QStandardItemModel* header_;
    QStandardItemModel* submitter_;
    QStandardItemModel* stats_;
    QWidget* rightPanel_;
    double scale_ = 1.0;
    int rowHeight_ = 16;
    // The file's date as it was when loaded: the document shown is that file,
    // even once the file on disk is gone or replaced.
    QString fileDate_;
};

} // namespace kinloom
