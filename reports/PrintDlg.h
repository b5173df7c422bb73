#pragma once
// TPrintDlg, the "Print Dialog": one page per report with that report's
// options, the dialog's own active-individual bar, and Print (the system's
// printer dialog), Preview, "Save to File" and Cancel. The options live in
// the "Printing" settings; the report itself comes from CreateReport and is
// drawn by the page engine or written by an exporter, made per run and freed
// after it.
//
// Nothing given in the context is owned; it must outlive the dialog.
#include <functional>
#include <memory>

#include <QDialog>
#include <QString>
#include <QUrl>

#include "app/WaitDlg.h"
#include "reportlogic/PrintDialogModel.h"
#include "reportlogic/ReportRequest.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace kinloom {

class WABSCollection;
class WColSortIterator;
class WHighlightColors;
class WHLGroup;
class WIndScroll;
class WListColumns;
class WOptions;

struct WPrintContext {
    const WABSCollection* Collection = nullptr;
    int Individual = 0;
    int MarriageChoice = 0;                    // 1-based; 0: none
    QString FileName;                          // the loaded file's path
    const WListColumns* ListColumns = nullptr;
    const WListColumns* DescendantColumns = nullptr;
    const WHLGroup* Group = nullptr;
    const WHighlightColors* Highlighter = nullptr;  // for the bar
    const WColSortIterator* ListOrdering = nullptr;
    const WColSortIterator* HighlightedOrdering = nullptr;
    WReportKind Page = WReportKind::Individual;
};

// The small picture of the page beside the column-width slider: the share
// of the page the columns take in grey.
class TColumnAreaPicture : public QWidget {
    Q_OBJECT
public:
    explicit TColumnAreaPicture(QWidget* parent = nullptr);
    void SetPosition(int position);
    QSize sizeHint() const override { return {60, 78}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int position_ = 36;
};

class TPrintDlg : public QDialog {
    Q_OBJECT
public:
    TPrintDlg(WOptions& options, const WPrintContext& context, QWidget* parent = nullptr);
    ~TPrintDlg() override;

    WReportKind CurrentPage() const;
    void SelectPage(WReportKind page);
    int Individual() const;
    // The report the dialog would run now; kind and options from the page shown.
    WReportRequest BuildRequest() const;
    // False when the page's report cannot run (a person report without an individual).
    bool CanRun() const;

    void Print();
    void Preview();
    void SaveToFile();
    // Saves the current report to path in format; true when it was written.
    bool SaveReport(const QString& path, WExportFormat format);

    // Replace the save dialog (tests): returns false when cancelled, else
    // the chosen path and filter.
    using WSaveChooser = std::function<bool(const QString& folder, const QString& suggested, QString& path, QString& filter)>;
    void SetSaveChooser(WSaveChooser chooser) { chooseSave_ = std::move(chooser); }
    // Replace the system's opener of saved files (tests).
    using WFileOpener = std::function<bool(const QUrl& url)>;
    void SetFileOpener(WFileOpener opener) { openFile_ = std::move(opener); }
    // Replace the message boxes (tests).
    using WMessageSink = std::function<void(const QString& text)>;
    void SetMessageSink(WMessageSink sink) { message_ = std::move(sink); }

    QTabWidget* Pages() const { return pages_; }
    QListWidget* FamilyMarriages() const { return familyMarriages_; }
    QListWidget* PedigreeMarriages() const { return pedigreeMarriages_; }
    QSlider* ColumnWidthSlider() const { return columnWidth_; }
    QLabel* ColumnWidthText() const { return columnWidthText_; }
    QWidget* ColumnArea() const { return columnArea_; }
    QCheckBox* PrintColumnsBox() const { return printColumns_; }
    QCheckBox* ViewSavedBox() const { return viewSaved_; }
    WIndScroll* IndividualBar() const { return bar_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* PreviewButton() const { return preview_; }
    QPushButton* SaveButton() const { return save_; }

protected:
    void done(int result) override;

private:
    QWidget* BuildPage(WReportKind kind);
    void LoadSettings();
    void StoreSettings();
    void RebuildMarriages();
    void UpdateColumnWidth(int position);
    void UpdateEnables();
    void ShowMessage(const QString& text);
    std::unique_ptr<WReportSource> MakeReport() const;

    WOptions& options_;
    WPrintContext context_;
    WWaitMessage wait_;
    WSaveChooser chooseSave_;
    WFileOpener openFile_;
    WMessageSink message_;

    QTabWidget* pages_ = nullptr;
    QCheckBox* indNotes_ = nullptr;
    QListWidget* familyMarriages_ = nullptr;
    QListWidget* pedigreeMarriages_ = nullptr;
    QRadioButton* singleSheet_ = nullptr;
    QRadioButton* cascading_ = nullptr;
    QSpinBox* indent_ = nullptr;
    QSpinBox* generations_ = nullptr;
    QCheckBox* repeat_ = nullptr;
    QCheckBox* printColumns_ = nullptr;
    QWidget* columnArea_ = nullptr;
    QSlider* columnWidth_ = nullptr;
    QLabel* columnWidthText_ = nullptr;
    TColumnAreaPicture* picture_ = nullptr;
    QCheckBox* desDividers_ = nullptr;
    QCheckBox* listGrey_ = nullptr;
    QCheckBox* listDividers_ = nullptr;
    QCheckBox* listMarks_ = nullptr;
    QCheckBox* hlGrey_ = nullptr;
    QCheckBox* hlDividers_ = nullptr;
    QCheckBox* islandGrey_ = nullptr;
    QCheckBox* islandDividers_ = nullptr;
    WIndScroll* bar_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* save_ = nullptr;
    QCheckBox* viewSaved_ = nullptr;
    bool loading_ = false;
};

}  // namespace kinloom
