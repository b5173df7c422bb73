/*
 * Runs the print dialog: one tab per report kind, a bar that chooses the active individual, and
 * buttons to print, preview or save. The check boxes, spin boxes, slider and sheet choice are
 * loaded from the options once and written back on changes and on closing, while the marriage
 * lists are refilled from the collection whenever the tab or the person changes. Each of the three
 * actions builds a new report from the current widgets through MakeReport and passes it to the
 * printing or export code. The collection, columns, orderings and group are borrowed through
 * context_ and must outlive the dialog's work.
 */
#include "reports/PrintDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ErrorGuard.h"
#include "app/Options.h"
#include "app/QtText.h"
#include "model/ABSCollection.h"
#include "reports/ReportExport.h"
#include "views/IndScroll.h"

namespace kinloom {

namespace {

// The order must match the enumeration's: SelectPage uses the enum value as a tab index, while
// CurrentPage looks the tab index up here.
constexpr WReportKind kPages[] = {WReportKind::General,     WReportKind::Individual, WReportKind::Family,
                                  WReportKind::Pedigree,    WReportKind::Descendants, WReportKind::List,
                                  WReportKind::Highlighted, WReportKind::Islands};

const char* const kMarriageText =
    "Marriages of Active Individual.  Please select which Spouse to be used in the report";
const char* const kColumnWidthsText =
    "The column widths in this report are based on the column widths displayed in the List/Highlighted tabs.  "
    "Therefore, if you increase the width of a column on the screen, that column will be printed with the large "
    "width size.";

QLabel* WrappedLabel(const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setWordWrap(true);
    return label;
}

// Goes by the selection rather than the current row, since a list can have a current row with
// nothing selected. The result is 0-based, or -1 for no selection.
int SelectedLine(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

void ConfigurePrinter(QPrinter& printer, const QString& title)
{
    // The margins make the printable area equal to the report's own: 8.5 - 1 = 7.5 inches is 720
    // units across, and 11 - 1 = 10 inches is 960 units down.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch));
    // A pedigree report may have no title, so the print job gets a general name instead.
    printer.setDocName(title.isEmpty() ? QStringLiteral("Kinloom report") : title);
    printer.setCreator(QStringLiteral("Kinloom"));
}

}  // namespace

// ---------------------------------------------------------------- picture

TColumnAreaPicture::TColumnAreaPicture(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
}

void TColumnAreaPicture::SetPosition(int position)
{
    position_ = position;
    update();
}

void TColumnAreaPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // An outline drawn with a one-pixel pen extends one pixel past the rectangle's width and
    // height, so the rectangle is shrunk to keep the right and bottom edges inside the widget.
    const QRect page = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(page, Qt::white);
    // The columns' share from the slider's position to the right edge.
    const int start = static_cast<int>(position_ / 72.0 * width());
    // With a width of 72 and position 36 the grey starts at 36 and is 35 wide, leaving the last
    // pixel column to the outline. Moving the slider right narrows the grey: position 18 leaves
    // three quarters of the width, position 54 one quarter.
    painter.fillRect(QRect(start, 1, width() - start - 1, height() - 2), QColor(192, 192, 192));
    painter.setPen(Qt::black);
    painter.drawRect(page);
    painter.drawLine(8, 8, width() - 9, 8);
    painter.drawLine(8, 11, width() - 9, 11);
}

// ---------------------------------------------------------------- dialog

TPrintDlg::TPrintDlg(WOptions& options, const WPrintContext& context, QWidget* parent)
    : QDialog(parent), options_(options), context_(context)
{
    setWindowTitle(QStringLiteral("Print Dialog"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    pages_ = new QTabWidget;
    pages_->setUsesScrollButtons(false);  // every report's tab in sight
    // Every page is built up front because LoadSettings and StoreSettings touch the widgets of all
    // of them, whichever tab is showing.
    for (const WReportKind kind : kPages) pages_->addTab(BuildPage(kind), QString::fromUtf8(PrintPageCaption(kind)));
    layout->addWidget(pages_, 1);

    bar_ = new WIndScroll(options_);
    bar_->setMinimumWidth(520);
    bar_->SetCollection(context_.Collection);
    bar_->SetHighlighter(context_.Highlighter);
    // The bar is given a starting person only if the index exists in the collection; CanRun later
    // tests what the bar reports.
    if (context_.Collection && context_.Collection->IsIndividualIndex(context_.Individual))
        bar_->SetActiveIndividual(context_.Individual);
    layout->addWidget(bar_);

    auto* buttons = new QHBoxLayout;
    print_ = new QPushButton(QStringLiteral("Print"));
    preview_ = new QPushButton(QStringLiteral("Preview"));
    save_ = new QPushButton(QStringLiteral("Save to File"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    viewSaved_ = new QCheckBox(QStringLiteral("View file after saved"));
    for (QPushButton* button : {print_, preview_, save_, cancel}) buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(viewSaved_);
    layout->addLayout(buttons);
    print_->setDefault(true);

    // The order matters: the settings fill the widgets, then the tab is chosen, and only then can
    // the marriage list and the buttons be worked out from the tab and the person. The tab and
    // person signals are connected further down, so these first updates have to be called by hand.
    LoadSettings();
    SelectPage(context_.Page);
    RebuildMarriages();
    UpdateEnables();

    // The actions run inside Guarded because they can throw; SaveReport, for one, restores the
    // dialog and passes the exception on.
    connect(print_, &QPushButton::clicked, this, [this] { Guarded(this, [this] { Print(); }); });
    connect(preview_, &QPushButton::clicked, this, [this] { Guarded(this, [this] { Preview(); }); });
    connect(save_, &QPushButton::clicked, this, [this] { Guarded(this, [this] { SaveToFile(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(viewSaved_, &QCheckBox::toggled, this, [this] { StoreSettings(); });
    // RebuildMarriages fills only the list on the visible tab, so a list that comes into view has
    // to be refilled for the person now active.
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        RebuildMarriages();
        UpdateEnables();
    });
    connect(bar_, &WIndScroll::activeChanged, this, [this] {
        context_.MarriageChoice = 0;  // another person: the first marriage
        RebuildMarriages();
        UpdateEnables();
    });
}

TPrintDlg::~TPrintDlg() = default;

// Creates the widgets of one tab and stores those that are read later in members. The local
// helpers box and marriageList use this call's layout by reference and must not outlive it;
// changed is copied into signal connections and therefore captures only the dialog.
QWidget* TPrintDlg::BuildPage(WReportKind kind)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto changed = [this] {
        // Ignores the signals that LoadSettings causes while it fills the widgets.
        if (!loading_) StoreSettings();
    };
    auto box = [&](const char* text) {
        auto* check = new QCheckBox(QString::fromUtf8(text));
        layout->addWidget(check);
        connect(check, &QCheckBox::toggled, this, changed);
        return check;
    };
    // The lists have no connection to StoreSettings: a chosen marriage belongs to the person shown
    // and is read only when a request is built.
    auto marriageList = [&] {
        layout->addWidget(WrappedLabel(kMarriageText));
        auto* list = new QListWidget;
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        layout->addWidget(list, 1);
        return list;
    };
    switch (kind) {
    case WReportKind::General:
        layout->addWidget(new QLabel(QStringLiteral("No options to select")));
        break;
    case WReportKind::Individual:
        indNotes_ = box("Print Notes in the Report");
        break;
    case WReportKind::Family:
        familyMarriages_ = marriageList();
        break;
    case WReportKind::Pedigree: {
        pedigreeMarriages_ = marriageList();
        singleSheet_ = new QRadioButton(QStringLiteral("Single Sheet"));
        cascading_ = new QRadioButton(QStringLiteral("Cascading Sheets"));
        layout->addWidget(singleSheet_);
        layout->addWidget(cascading_);
        // One connection is enough, since the two buttons exclude each other and StoreSettings
        // saves only the state of this one.
        connect(singleSheet_, &QRadioButton::toggled, this, changed);
        break;
    }
    case WReportKind::Descendants: {
        auto* form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        indent_ = new QSpinBox;
        indent_->setRange(1, 32);
        generations_ = new QSpinBox;
        generations_->setRange(0, 255);
        form->addRow(QStringLiteral("Indent amount:"), indent_);
        form->addRow(QStringLiteral("Generations to show:"), generations_);
        layout->addLayout(form);
        connect(indent_, &QSpinBox::valueChanged, this, changed);
        connect(generations_, &QSpinBox::valueChanged, this, changed);
        repeat_ = box("Repeat individuals");
        printColumns_ = box("Print Columns");
        columnArea_ = new QWidget;
        auto* area = new QHBoxLayout(columnArea_);
        area->setContentsMargins(20, 0, 0, 0);
        auto* sliderColumn = new QVBoxLayout;
        sliderColumn->addWidget(new QLabel(QStringLiteral("Width of area used for columns")));
        columnWidth_ = new QSlider(Qt::Horizontal);
        columnWidth_->setRange(18, 54);
        sliderColumn->addWidget(columnWidth_);
        auto* widthRow = new QHBoxLayout;
        widthRow->addWidget(new QLabel(QStringLiteral("Width:")));
        columnWidthText_ = new QLabel;
        widthRow->addWidget(columnWidthText_);
        widthRow->addStretch(1);
        sliderColumn->addLayout(widthRow);
        area->addLayout(sliderColumn, 1);
        picture_ = new TColumnAreaPicture;
        area->addWidget(picture_);
        layout->addWidget(columnArea_);
        // The text and picture follow the slider even while settings load; only the storing is
        // held back then, by changed.
        connect(columnWidth_, &QSlider::valueChanged, this, [this, changed](int position) {
            UpdateColumnWidth(position);
            changed();
        });
        // Hides the whole width area when no columns are printed. The signal comes only on a
        // change, so LoadSettings sets the first state itself.
        connect(printColumns_, &QCheckBox::toggled, columnArea_, &QWidget::setVisible);
        desDividers_ = box("Draw divider lines between individuals");
        break;
    }
    case WReportKind::List:
        layout->addWidget(WrappedLabel(kColumnWidthsText));
        listGrey_ = box("Grey alternating lines");
        listDividers_ = box("Draw divider lines between individuals");
        listMarks_ = box("Indicate highlighted individuals with \"*\"");
        break;
    case WReportKind::Highlighted:
        layout->addWidget(WrappedLabel(kColumnWidthsText));
        hlGrey_ = box("Grey alternating lines");
        hlDividers_ = box("Draw divider lines between individuals");
        break;
    case WReportKind::Islands:
        islandGrey_ = box("Grey alternating lines");
        islandDividers_ = box("Draw divider lines between rows");
        break;
    }
    layout->addStretch(1);
    return page;
}

// Needs all pages and the "view after saved" box to exist already.
void TPrintDlg::LoadSettings()
{
    // StoreSettings writes every option at once. Without this flag, the first check box to change
    // would save the still unloaded widgets over the stored values that are about to be read.
    loading_ = true;
    indNotes_->setChecked(options_.GetBool("IndNotes"));
    const bool single = options_.GetBool("Ped_Single");
    singleSheet_->setChecked(single);
    // Both buttons are set so that one of them ends up checked; unchecking Single Sheet alone
    // would not select the other.
    cascading_->setChecked(!single);
    indent_->setValue(options_.GetInt("DesIndent"));
    generations_->setValue(options_.GetInt("DesGenLimit"));
    repeat_->setChecked(options_.GetBool("DesRepDups"));
    printColumns_->setChecked(options_.GetBool("DesPC"));
    // If the stored value equals the box's present state no toggled signal is sent, so the
    // visibility is set directly.
    columnArea_->setVisible(printColumns_->isChecked());
    // Brings a stored value into the slider's range before it is used for the label and picture as
    // well: 0 becomes 18 and 60 becomes 54.
    const int position = std::clamp(options_.GetInt("DesColW"), 18, 54);
    columnWidth_->setValue(position);
    // A slider already at this position sends no valueChanged, for example at 18, where its range
    // starts it. The direct call makes sure the label and picture are filled.
    UpdateColumnWidth(position);
    desDividers_->setChecked(options_.GetBool("DesDLines"));
    listGrey_->setChecked(options_.GetBool("List_Grey"));
    listDividers_->setChecked(options_.GetBool("List_Divider"));
    listMarks_->setChecked(options_.GetBool("List_HL"));
    hlGrey_->setChecked(options_.GetBool("HL_Grey"));
    hlDividers_->setChecked(options_.GetBool("HL_Divider"));
    islandGrey_->setChecked(options_.GetBool("Island_Grey"));
    islandDividers_->setChecked(options_.GetBool("Island_Divider"));
    viewSaved_->setChecked(options_.GetBool("ViewSaved"));
    loading_ = false;
}

// Saves the widgets of every tab, not just the visible one, so it may run only after LoadSettings
// has filled them.
void TPrintDlg::StoreSettings()
{
    options_.SetBool("IndNotes", indNotes_->isChecked());
    options_.SetBool("Ped_Single", singleSheet_->isChecked());
    options_.SetInt("DesIndent", indent_->value());
    options_.SetInt("DesGenLimit", generations_->value());
    options_.SetBool("DesRepDups", repeat_->isChecked());
    options_.SetBool("DesPC", printColumns_->isChecked());
    options_.SetInt("DesColW", columnWidth_->value());
    options_.SetBool("DesDLines", desDividers_->isChecked());
    options_.SetBool("List_Grey", listGrey_->isChecked());
    options_.SetBool("List_Divider", listDividers_->isChecked());
    options_.SetBool("List_HL", listMarks_->isChecked());
    options_.SetBool("HL_Grey", hlGrey_->isChecked());
    options_.SetBool("HL_Divider", hlDividers_->isChecked());
    options_.SetBool("Island_Grey", islandGrey_->isChecked());
    options_.SetBool("Island_Divider", islandDividers_->isChecked());
    options_.SetBool("ViewSaved", viewSaved_->isChecked());
}

// Both accepting and rejecting a QDialog end here, so the settings are kept after Cancel too.
void TPrintDlg::done(int result)
{
    StoreSettings();
    QDialog::done(result);
}

WReportKind TPrintDlg::CurrentPage() const
{
    const int index = pages_->currentIndex();
    // A tab widget without a current tab gives index -1; the range test keeps that from reaching
    // the array.
    return index >= 0 && index < static_cast<int>(std::size(kPages)) ? kPages[index] : WReportKind::Individual;
}

void TPrintDlg::SelectPage(WReportKind page)
{
    pages_->setCurrentIndex(static_cast<int>(page));
}

int TPrintDlg::Individual() const { return bar_->GetActiveIndividual(); }

void TPrintDlg::RebuildMarriages()
{
    const WReportKind page = CurrentPage();
    // The other tabs have no marriage list, so there is nothing to fill.
    if (page != WReportKind::Family && page != WReportKind::Pedigree) return;
    QListWidget* list = page == WReportKind::Family ? familyMarriages_ : pedigreeMarriages_;
    // Cleared before the collection test, so lines of an earlier person never stay behind.
    list->clear();
    if (!context_.Collection) return;
    for (const std::string& line : MarriageLines(*context_.Collection, Individual()))
        list->addItem(FromCoreText(line));
    // The wished-for choice is matched against the number of lines just added; a negative answer
    // leaves the list without a new selection.
    const int select = MarriageLineToSelect(list->count(), context_.MarriageChoice);
    if (select >= 0) list->setCurrentRow(select);
}

void TPrintDlg::UpdateColumnWidth(int position)
{
    columnWidthText_->setText(FromCoreText(DesColumnWidthText(position)));
    picture_->SetPosition(position);
}

// Decides both whether the buttons are enabled and whether MakeReport builds anything, so the two
// cannot disagree. The kinds about a person also need an active individual above 0; the others
// need just a collection.
bool TPrintDlg::CanRun() const
{
    if (!context_.Collection) return false;
    const WReportKind page = CurrentPage();
    if (page == WReportKind::Individual || ReportNeedsIndividual(page)) return Individual() > 0;
    return true;
}

void TPrintDlg::UpdateEnables()
{
    const bool can = CanRun();
    for (QPushButton* button : {print_, preview_, save_}) button->setEnabled(can);
}

// Takes a snapshot of the dialog. Fields that only one kind reads are filled whatever the tab,
// since CreateReport picks out what it needs; fields shared by several kinds are set per kind in
// the switch below. Pointers are passed on from context_ without copying what they point to.
WReportRequest TPrintDlg::BuildRequest() const
{
    WReportRequest request;
    request.Kind = CurrentPage();
    request.Collection = context_.Collection;
    request.FileName = ToPath(context_.FileName);
    request.Individual = Individual();
    // These two are program-wide display settings with no widget here, so they come from the
    // options.
    request.UseLDS = options_.GetBool("UseLDS");
    request.FamBirChr = options_.GetBool("FamBirChr");
    request.IncludeNotes = indNotes_->isChecked();
    request.Cascading = cascading_->isChecked();
    if (request.Kind == WReportKind::Family || request.Kind == WReportKind::Pedigree) {
        const int line = SelectedLine(request.Kind == WReportKind::Family ? familyMarriages_ : pedigreeMarriages_);
        // List rows count from 0 and marriages from 1: the second line, row 1, becomes marriage 2.
        // No selection becomes 0, meaning none chosen.
        request.Marriage = line >= 0 ? line + 1 : 0;
    }
    request.DesIndent = indent_->value();
    request.DesGenerationLimit = generations_->value();
    request.DesRepeatIndividuals = repeat_->isChecked();
    request.DesPrintColumns = printColumns_->isChecked();
    request.DesColumnWidth = columnWidth_->value();
    request.DesDividerLines = desDividers_->isChecked();
    request.DesColumns = context_.DescendantColumns;
    request.ListColumns = context_.ListColumns;
    request.Group = context_.Group;
    request.FontSize = options_.GetInt("FontSize");
    // List, Highlighted and Islands share the grey and divider fields but have their own check
    // boxes, and the two lists have separate orderings. For other kinds the request's defaults
    // stay.
    switch (request.Kind) {
    case WReportKind::List:
        request.Ordering = context_.ListOrdering;
        request.GreyLines = listGrey_->isChecked();
        request.DividerLines = listDividers_->isChecked();
        request.MarkHighlighted = listMarks_->isChecked();
        break;
    case WReportKind::Highlighted:
        request.Ordering = context_.HighlightedOrdering;
        request.GreyLines = hlGrey_->isChecked();
        request.DividerLines = hlDividers_->isChecked();
        break;
    case WReportKind::Islands:
        request.GreyLines = islandGrey_->isChecked();
        request.DividerLines = islandDividers_->isChecked();
        break;
    default:
        break;
    }
    return request;
}

std::unique_ptr<WReportSource> TPrintDlg::MakeReport() const
{
    // Null means the dialog cannot run the current tab; each caller tests for it and leaves
    // quietly.
    return CanRun() ? CreateReport(BuildRequest()) : nullptr;
}

void TPrintDlg::ShowMessage(const QString& text)
{
    // A callback set in message_ takes the text in place of the modal box.
    if (message_) message_(text);
    else QMessageBox::warning(this, windowTitle(), text);
}

void TPrintDlg::Print()
{
    std::unique_ptr<WReportSource> report = MakeReport();
    if (!report) return;
    QPrinter printer(QPrinter::HighResolution);
    // The page layout and document name are set before the print dialog opens, so the user starts
    // from the layout the report is made for.
    ConfigurePrinter(printer, FromCoreText(report->Title()));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print"));
    // Cancelling the print dialog leaves this one open with nothing printed.
    if (dialog.exec() != QDialog::Accepted) return;
    QString error;
    if (!PrintReport(*report, printer, true, error)) ShowMessage(error);
}

void TPrintDlg::Preview()
{
    std::unique_ptr<WReportSource> report = MakeReport();
    if (!report) return;
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePrinter(printer, FromCoreText(report->Title()));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Preview"));
    preview.resize(900, 1000);
    QString error;
    // Each request (a zoom, a page set-up, a print from the preview) draws the
    // report again from its first band.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&report, &error](QPrinter* target) {
        PrintReport(*report, *target, true, error);
    });
    // Blocks until the preview closes, which keeps report and error, both captured by reference
    // above, alive for every paint request.
    preview.exec();
    // A failure is shown only now, so no message box opens while the preview is painting.
    if (!error.isEmpty()) ShowMessage(error);
}

void TPrintDlg::SaveToFile()
{
    if (!CanRun()) return;
    const WReportKind page = CurrentPage();
    const QString suggested = FromCoreText(
        SuggestedReportFileName(page, context_.Collection, Individual(), ToPath(context_.FileName)));
    QString folder = QString::fromStdString(options_.GetText("SaveToFileDir"));
    // The remembered folder may be unset or no longer exist, in which case the home folder is
    // offered.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();

    QString path;
    QString filter;
    // A callback set in chooseSave_ replaces the file dialog: it fills path and filter itself, and
    // false means the user gave up. Both ways lead to the same format choice below.
    if (chooseSave_) {
        if (!chooseSave_(folder, suggested, path, filter)) return;
    } else {
        QStringList filters;
        for (const std::string& text : ExportFilters()) filters << FromCoreText(text);
        QFileDialog dialog(this, QStringLiteral("Save to File"), folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.selectFile(suggested + QStringLiteral(".pdf"));
        // The default suffix follows the chosen filter.
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
            // ExportExtension includes the dot, as the appending further down relies on, while
            // setDefaultSuffix takes the bare suffix; mid(1) cuts it off.
            dialog.setDefaultSuffix(QString::fromUtf8(ExportExtension(ExportFormatFromFilter(ToCoreText(chosen)))).mid(1));
        });
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        path = dialog.selectedFiles().front();
        filter = dialog.selectedNameFilter();
    }
    if (path.trimmed().isEmpty()) return;

    // A name that says what it is wins over the filter; otherwise the filter
    // gives the format and its extension.
    WExportFormat format = ExportFormatFromPath(ToPath(path));
    // No format could be read from the name. The filter then decides, with PDF when that gives
    // none either, and the matching extension is added: "smith" with no usable filter is saved as
    // a PDF.
    if (format == WExportFormat::None) {
        format = ExportFormatFromFilter(ToCoreText(filter));
        if (format == WExportFormat::None) format = WExportFormat::PDF;
        path += QString::fromUtf8(ExportExtension(format));
    }
    // Stored before the export starts, so the folder is remembered even if saving fails.
    options_.SetText("SaveToFileDir", ToPath(QFileInfo(path).absolutePath()));
    SaveReport(path, format);
}

bool TPrintDlg::SaveReport(const QString& path, WExportFormat format)
{
    std::unique_ptr<WReportSource> report = MakeReport();
    if (!report) return false;
    WExportResult result;
    // The dialog is disabled during the export so that no button can start a second action or
    // change the settings meanwhile.
    setEnabled(false);
    wait_.Show(QStringLiteral("Saving to File.  Please Wait..."), false, false, this);
    try {
        result = ExportReport(*report, format, path);
    } catch (...) {
        // Puts the dialog back in order before the exception travels on; otherwise it would stay
        // disabled under the wait message.
        wait_.Hide();
        setEnabled(true);
        throw;
    }
    // The wait message goes and the dialog is enabled again before any result is shown.
    wait_.Hide();
    setEnabled(true);
    if (!result.Ok) {
        ShowMessage(result.Error);
        return false;
    }
    // An export can list several files; only the first is opened.
    if (viewSaved_->isChecked() && !result.Files.isEmpty()) {
        // Only the local file just written, never a link made from its name.
        const QUrl url = QUrl::fromLocalFile(QFileInfo(result.Files.front()).absoluteFilePath());
        const bool opened = openFile_ ? openFile_(url) : QDesktopServices::openUrl(url);
        // The file is already written at this point, so a missing viewer gives a message but the
        // result is still true.
        if (!opened) ShowMessage(FromCoreText(NoViewerMessage(format)));
    }
    return true;
}

}  // namespace kinloom
