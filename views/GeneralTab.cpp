#include "views/GeneralTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "model/ABSCollection.h"
#include "model/ABSSubmitter.h"
#include "model/FormatCount.h"
#include "views/GridDelegate.h"

namespace kinloom {

namespace {

constexpr int kTabStopsRole = Qt::UserRole + 1;

// The header's value column: a value with tab stops is split at its tab
// characters, part i drawn at the i-th stop.
class THeaderValueDelegate : public TGridDelegate {
public:
    using TGridDelegate::TGridDelegate;

protected:
    void PaintText(QPainter* painter, const QRect& cell, const QModelIndex& index) const override
    {
        const QString stops = index.data(kTabStopsRole).toString();
        if (stops.isEmpty()) {
            TGridDelegate::PaintText(painter, cell, index);
            return;
        }
        painter->save();
        painter->setClipRect(cell);
        const QStringList parts = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\t'));
        const QStringList offsets = stops.split(QLatin1Char(','));
        for (int i = 0; i < parts.size(); ++i) {
            int x = 3;
            if (i > 0) {
                bool ok = false;
                const int stop = i - 1 < offsets.size() ? offsets.at(i - 1).trimmed().toInt(&ok) : 0;
                if (!ok || stop < 0) break;  // more parts than stops: the rest is not drawn
                x = stop + 3;
            }
            if (x >= cell.width()) break;
            const QRect r(cell.left() + x, cell.top(), cell.width() - x, cell.height());
            painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts.at(i));
        }
        painter->restore();
    }
};

QTableView* MakeTable(QWidget* parent, QStandardItemModel* model, const QStringList& titles, int helpContext)
{
    auto* table = new QTableView(parent);
    model->setColumnCount(titles.size());
    model->setHorizontalHeaderLabels(titles);
    table->setModel(model);
    SetUpGridTable(*table);
    table->setProperty("helpContext", helpContext);
    return table;
}

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPlainTextEdit* RawBox(QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    box->setFont(font);
    return box;
}

void FillLabels(QStandardItemModel* model, const QStringList& labels)
{
    model->setRowCount(labels.size());
    for (int row = 0; row < labels.size(); ++row) {
        model->setItem(row, 0, new QStandardItem(labels.at(row)));
        model->setItem(row, 1, new QStandardItem(QString()));
    }
}

QString Value(const QStandardItemModel* model, int row)
{
    if (row < 0 || row >= model->rowCount()) return {};
    return model->index(row, 1).data().toString();
}

void SetValue(QStandardItemModel* model, int row, const QString& text)
{
    if (row < 0 || row >= model->rowCount()) return;
    model->setData(model->index(row, 1), text);
}

} // namespace

TGeneralTab::TGeneralTab(WViewHost& host, QWidget* parent) : TViewPage(host, parent)
{
    setProperty("helpContext", 1000);
    header_ = new QStandardItemModel(this);
    submitter_ = new QStandardItemModel(this);
    stats_ = new QStandardItemModel(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(8);

    auto* left = new QVBoxLayout;
    left->addWidget(Caption(QStringLiteral("Header Information:"), this));
    headerStack_ = new QStackedWidget(this);
    headerTable_ = MakeTable(headerStack_, header_, {QStringLiteral("Info"), QStringLiteral("Description")}, 1000);
    headerTable_->setItemDelegateForColumn(1, new THeaderValueDelegate(headerTable_));
    headerTable_->horizontalHeader()->resizeSection(0, 120);
    headerTable_->horizontalHeader()->setStretchLastSection(true);
    headerRaw_ = RawBox(headerStack_);
    headerStack_->addWidget(headerTable_);
    headerStack_->addWidget(headerRaw_);
    left->addWidget(headerStack_, 1);
    layout->addLayout(left, 1);

    auto* rightPanel = new QWidget(this);
    rightPanel->setFixedWidth(295);
    auto* right = new QVBoxLayout(rightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(Caption(QStringLiteral("Submitter:"), rightPanel));
    submitterStack_ = new QStackedWidget(rightPanel);
    submitterStack_->setFixedSize(281, 171);
    submitterTable_ = MakeTable(submitterStack_, submitter_, {QStringLiteral("Info"), QStringLiteral("Description")}, 1000);
    submitterTable_->horizontalHeader()->resizeSection(0, 70);
    submitterTable_->horizontalHeader()->setStretchLastSection(true);
    submitterRaw_ = RawBox(submitterStack_);
    submitterStack_->addWidget(submitterTable_);
    submitterStack_->addWidget(submitterRaw_);
    right->addWidget(submitterStack_);
    right->addSpacing(6);
    right->addWidget(Caption(QStringLiteral("File Information:"), rightPanel));
    statsTable_ = MakeTable(rightPanel, stats_, {QStringLiteral("Stats"), QStringLiteral("Description")}, 1000);
    statsTable_->setFixedSize(281, 193);
    statsTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statsTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statsTable_->horizontalHeader()->resizeSection(0, 70);
    statsTable_->horizontalHeader()->setStretchLastSection(true);
    right->addWidget(statsTable_);
    right->addStretch(1);
    layout->addWidget(rightPanel);

    FillLabels(submitter_, {QStringLiteral("Name"), QStringLiteral("Addr 1"), QStringLiteral("Addr 2"),
                            QStringLiteral("Addr 3"), QStringLiteral("Country"), QStringLiteral("Phone"),
                            QStringLiteral("Email")});
    FillLabels(stats_, {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Date"),
                        QStringLiteral("Importing"), QStringLiteral("# Inds"), QStringLiteral("# Fams"),
                        QStringLiteral("# Notes"), QStringLiteral("# Srcs")});
    Clear();
}

void TGeneralTab::Clear()
{
    for (int row = 0; row < submitter_->rowCount(); ++row) SetValue(submitter_, row, QString());
    for (int row = 0; row < stats_->rowCount(); ++row) SetValue(stats_, row, QString());
    header_->setRowCount(0);
    header_->setRowCount(1);
    headerRaw_->clear();
    submitterRaw_->clear();
}

void TGeneralTab::SetLoadStatistics(const QString& fileName, const QString& loadTime)
{
    SetValue(stats_, RowName, fileName);
    SetValue(stats_, RowImporting, loadTime);
}

void TGeneralTab::Rebuild()
{
    WABSCollection* c = collection_;
    if (!c) {
        Clear();
        return;
    }
    const bool raw = host_.IsRawView();
    SetRawView(raw);
    if (!raw) {
        std::vector<GenHeaderRec> rows = c->GetHeaderInfo();
        if (rows.size() > MaxHeaderRows) rows.resize(MaxHeaderRows);
        header_->setRowCount(0);
        header_->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const GenHeaderRec& rec = rows[static_cast<std::size_t>(r)];
            header_->setItem(r, 0, new QStandardItem(FromCoreText(rec.Label)));
            auto* value = new QStandardItem(FromCoreText(rec.Value));
            value->setData(FromCoreText(rec.TabStops), kTabStopsRole);
            header_->setItem(r, 1, value);
        }
    } else {
        headerRaw_->setPlainText(WithLineFeeds(FromCoreText(c->GetHeaderText())));
    }

    std::unique_ptr<WABSSubmitter> submitter = c->GetSubmitter();
    if (!raw) {
        const QStringList values = submitter
            ? QStringList{FromCoreText(submitter->GetSubmitterName()), FromCoreText(submitter->GetAddressLine1()),
                          FromCoreText(submitter->GetAddressLine2()), FromCoreText(submitter->GetAddressLine3()),
                          FromCoreText(submitter->GetCountry()), FromCoreText(submitter->GetPhone()),
                          FromCoreText(submitter->GetEmail())}
            : QStringList(7, QString());
        for (int row = 0; row < 7; ++row) SetValue(submitter_, row, values.at(row));
    } else {
        submitterRaw_->setPlainText(submitter ? WithLineFeeds(FromCoreText(submitter->GetRecordText())) : QString());
    }

    SetValue(stats_, RowSize, FromCoreText(c->GetFileSizeText()));
    SetValue(stats_, RowDate, FromCoreText(c->GetFileDateText()));
    SetValue(stats_, RowInds, QString::fromStdString(FormatCount(c->GetIndividualCount())));
    SetValue(stats_, RowFams, QString::fromStdString(FormatCount(c->GetMarriageCount())));
    SetValue(stats_, RowNotes, QString::fromStdString(FormatCount(c->GetNoteCount())));
    SetValue(stats_, RowSrcs, QString::fromStdString(FormatCount(c->GetSourceCount())));

    host_.ShowQuickHelp(2);
}

void TGeneralTab::SetRawView(bool raw)
{
    headerStack_->setCurrentIndex(raw ? 1 : 0);
    submitterStack_->setCurrentIndex(raw ? 1 : 0);
}

void TGeneralTab::ApplyFontSize(int fontSize, int rowHeight)
{
    for (QTableView* table : {headerTable_, submitterTable_, statsTable_}) {
        SetGridFontSize(*table, fontSize);
        SetGridRowHeight(*table, rowHeight + 2);
        QFont font = table->horizontalHeader()->font();
        font.setPointSize(fontSize > 0 ? fontSize : 8);
        table->horizontalHeader()->setFont(font);
    }
}

QString TGeneralTab::HeaderLabel(int row) const
{
    if (row < 0 || row >= header_->rowCount()) return {};
    return header_->index(row, 0).data().toString();
}

QString TGeneralTab::HeaderValue(int row) const
{
    return Value(header_, row);
}

int TGeneralTab::HeaderRowCount() const
{
    return header_->rowCount();
}

QString TGeneralTab::SubmitterValue(int row) const
{
    return Value(submitter_, row);
}

QString TGeneralTab::StatsValue(int row) const
{
    return Value(stats_, row);
}

QString TGeneralTab::HeaderRawText() const
{
    return headerRaw_->toPlainText();
}

QString TGeneralTab::SubmitterRawText() const
{
    return submitterRaw_->toPlainText();
}

bool TGeneralTab::IsShowingRaw() const
{
    return headerStack_->currentIndex() == 1;
}

} // namespace kinloom
