/*
 * Runs a file search on a worker thread and shows its hits in a list on the user-interface thread.
 * Find checks the input, then creates a new WFileSearch, a Relay and the thread. The Relay posts
 * reports back as queued calls, which add lines and finally call SearchEnded. The generation
 * number ties each report to its search, and panel_ decides which controls are available. The
 * worker uses search_ and relay_ through plain pointers, so it must be joined before either is
 * replaced or destroyed.
 */
#include "search/ui/FileSearchPage.h"

#include "app/QtText.h"
#include "highlight/HLNames.h"
#include "search/ui/CombinationEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <mutex>
#include <utility>

namespace kinloom {

namespace {

constexpr int kProgressTickMs = 50;
constexpr int kMaxRememberedFolders = 10;

// Empty text is usable and means no condition. The page tests the text itself because a
// replacement editor gives only its text, not a verdict.
bool IsUsableCombination(const QString& text)
{
    if (text.isEmpty()) return true;
    std::string numbered;
    WCombinationError mistake;
    return ResolveCombination(ToCoreText(text), numbered, mistake);
}

} // namespace

// Runs on the worker thread: hands every report to the page on the
// user-interface thread, tagged with the search it belongs to, so that
// reports of a search that was stopped and replaced are dropped. Lines are
// gathered while the page is busy and handed over in batches, so a file with
// many hits never floods the event queue.
class TFileSearchPage::Relay : public WFileSearchListener {
public:
    Relay(TFileSearchPage* page, int generation) : Page(page), Generation(generation) {}

    WFileSearchSummary Summary;  // written by the worker, read after it has been joined

    void FolderEntered(const std::string& folder) override { Status(folder); }
    void FileStarted(const std::string& path) override { Status(path); }
    void LineAdded(const WFileSearchLine& line, int count) override
    {
        // Only a line that finds Pending empty posts a handover; later ones ride along with it. If
        // three lines arrive before the page gets to run, one call is queued and Take returns all
        // three.
        bool first = false;
        {
            const std::lock_guard<std::mutex> lock(Mutex);
            first = Pending.empty();
            Pending.emplace_back(line, count);
        }
        if (first) Post([](TFileSearchPage* page) { page->AddLines(page->relay_->Take()); });
    }
    void Ended()
    {
        // Posted as the worker's last step, after the calls for its lines, and queued calls to one
        // page run in order. Summary must therefore be filled before Ended is called.
        Post([](TFileSearchPage* page) { page->SearchEnded(page->relay_->Summary); });
    }
    std::vector<std::pair<WFileSearchLine, int>> Take()
    {
        const std::lock_guard<std::mutex> lock(Mutex);
        // Leaving Pending empty is what makes the next LineAdded post again.
        return std::exchange(Pending, {});
    }

private:
    void Status(const std::string& text)
    {
        // The text is captured by value, because the call runs later, when the caller's string may
        // be gone.
        Post([text](TFileSearchPage* page) {
            if (page->host_.ShowStatus) page->host_.ShowStatus(FromPath(text));
        });
    }
    // The test runs on the user-interface thread at delivery, not when the report is made. Bodies
    // reach the Relay through page->relay_ and hold no pointer to it; the matching generation
    // ensures that it is the Relay of the same search. With the page as context, Qt drops calls
    // still queued when the page is destroyed.
    template <class Body>
    void Post(Body body)
    {
        TFileSearchPage* page = Page;
        const int generation = Generation;
        QMetaObject::invokeMethod(
            page,
            [page, generation, body] {
                if (page->generation_ == generation && page->panel_.IsSearching()) body(page);
            },
            Qt::QueuedConnection);
    }

    TFileSearchPage* Page;
    int Generation;
    std::mutex Mutex;
    std::vector<std::pair<WFileSearchLine, int>> Pending;
};

TFileSearchPage::TFileSearchPage(WFileSearchHost host, const QString& folder, QWidget* parent)
    : QWidget(parent), host_(std::move(host))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(4);

    auto* folderCaption = new QLabel(tr("Directory"), this);
    column->addWidget(folderCaption);
    auto* folderRow = new QHBoxLayout;
    folder_ = new QComboBox(this);
    folder_->setEditable(true);
    folder_->setInsertPolicy(QComboBox::NoInsert);
    folder_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    folder_->setMinimumContentsLength(8);
    folderCaption->setBuddy(folder_);
    browse_ = new QToolButton(this);
    browse_->setText(QStringLiteral("..."));
    browse_->setToolTip(tr("Choose the folder to search"));
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse_);
    column->addLayout(folderRow);

    // The check box and the progress bar share one place: the bar shows
    // while a search runs.
    subfolders_ = new QCheckBox(tr("Search sub-directories"), this);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    // The bar gets the check box's height, so the rows below stay put when the two change places.
    progress_->setFixedHeight(subfolders_->sizeHint().height());
    progress_->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #808080; background: white; margin: 5px 0; }"
        "QProgressBar::chunk { background: navy; }"));
    progress_->hide();
    column->addWidget(subfolders_);
    column->addWidget(progress_);

    editorSlot_ = new QVBoxLayout;
    editorSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(editorSlot_);
    combination_ = new TCombinationEdit(this);
    connect(combination_, &TCombinationEdit::changed, this, &TFileSearchPage::ConditionChanged);
    // Enter in the condition line obeys the same rule as the Find button.
    connect(combination_->Edit(), &QLineEdit::returnPressed, this, [this] {
        if (find_->isEnabled()) Find();
    });
    editor_ = combination_;
    editorSlot_->addWidget(combination_);
    combinationText_ = [this] { return combination_->CombinationText(); };

    auto* buttons = new QHBoxLayout;
    find_ = new QPushButton(tr("Find"), this);
    stop_ = new QPushButton(tr("Stop"), this);
    count_ = new QLabel(this);
    buttons->addWidget(find_);
    buttons->addWidget(stop_);
    buttons->addWidget(count_, 1);
    column->addLayout(buttons);

    results_ = new QListWidget(this);
    results_->setUniformItemSizes(true);
    // Lines are read whole: a narrow panel scrolls them sideways.
    results_->setTextElideMode(Qt::ElideNone);
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    column->addWidget(results_, 1);

    progressTimer_.setInterval(kProgressTickMs);
    connect(&progressTimer_, &QTimer::timeout, this, [this] {
        // The bar shows activity, not a share of the work done. It climbs 0, 2, 4 up to 100, and
        // the next tick gives 102 and returns it to 0, a round of about two and a half seconds.
        const int value = progress_->value() + 2;
        progress_->setValue(value > 100 ? 0 : value);
    });
    connect(find_, &QPushButton::clicked, this, &TFileSearchPage::Find);
    connect(stop_, &QPushButton::clicked, this, &TFileSearchPage::Stop);
    connect(browse_, &QToolButton::clicked, this, &TFileSearchPage::BrowseFolder);
    connect(folder_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        folder_->setToolTip(text);
        if (host_.FolderEdited) host_.FolderEdited(text);
    });
    connect(results_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseResult(results_->row(item)); });
    connect(results_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ChooseResult(results_->row(item)); });

    // Comes after the connections, so the starting folder also gets its tooltip and reaches
    // FolderEdited.
    SetFolder(folder.isEmpty() ? QDir::currentPath() : folder);
    UpdateControls();
}

// The worker must have ended before the members go: it still uses search_ and relay_, and
// destroying a joinable std::thread terminates the program.
TFileSearchPage::~TFileSearchPage()
{
    if (search_) search_->Stop();
    JoinWorker();
}

// A null editor or an empty callback changes nothing. The first callback reads combination_, which
// is cleared here, so UpdateControls may run only once the new callback is stored.
void TFileSearchPage::SetConditionEditor(QWidget* editor, std::function<QString()> combinationText)
{
    if (!editor || !combinationText) return;
    if (editor_) {
        editorSlot_->removeWidget(editor_);
        editor_->deleteLater();
    }
    combination_ = nullptr;
    editor_ = editor;
    editor->setParent(this);
    editorSlot_->addWidget(editor);
    combinationText_ = std::move(combinationText);
    UpdateControls();
}

QString TFileSearchPage::Folder() const
{
    return folder_->currentText().trimmed();
}

void TFileSearchPage::SetFolder(const QString& folder)
{
    folder_->setEditText(QDir::toNativeSeparators(folder));
}

bool TFileSearchPage::SearchesSubfolders() const
{
    return subfolders_->isChecked();
}

void TFileSearchPage::SetSearchesSubfolders(bool on)
{
    subfolders_->setChecked(on);
}

void TFileSearchPage::ConditionChanged()
{
    UpdateControls();
}

// Must be called after each change of the panel's state or of the condition. It reads the
// condition text afresh, so no copy of it can go stale.
void TFileSearchPage::UpdateControls()
{
    const QString text = combinationText_ ? combinationText_() : QString();
    find_->setEnabled(panel_.CanFind(!text.isEmpty(), IsUsableCombination(text)));
    stop_->setEnabled(panel_.CanStop());
    stop_->setStyleSheet(panel_.CanStop() ? QStringLiteral("color: red;") : QString());
    subfolders_->setVisible(!panel_.ShowsProgress());
    progress_->setVisible(panel_.ShowsProgress());
    count_->setText(FromCoreText(panel_.CountText()));
}

void TFileSearchPage::Find()
{
    if (panel_.IsSearching()) return;
    const QString folderText = Folder();
    WFileSearchRequest request;
    std::string error;
    // The folder and the condition are checked before anything is changed, so a refused search
    // leaves the previous results in place.
    if (!WFileSearch::ResolveDirectory(ToPath(folderText), request.Directory, error)) {
        if (host_.ShowError) host_.ShowError(FromPath(error));
        return;
    }
    const QString condition = combinationText_ ? combinationText_() : QString();
    if (!IsUsableCombination(condition)) return;
    request.Subfolders = subfolders_->isChecked();
    if (host_.ModelOptions) request.Options = host_.ModelOptions();
    request.Condition = ToCoreText(condition);

    // The folder searched heads the box's list.
    const int known = folder_->findText(folderText);
    // findText gives -1 for a new folder, which is inserted at the top. A folder at position 3 is
    // removed and inserted at 0, and one already at 0 stays. Signals are blocked because
    // reshuffling the list would otherwise report passing edit texts to FolderEdited.
    if (known != 0) {
        const QSignalBlocker block(folder_);
        if (known > 0) folder_->removeItem(known);
        folder_->insertItem(0, folderText);
        while (folder_->count() > kMaxRememberedFolders) folder_->removeItem(folder_->count() - 1);
        folder_->setCurrentIndex(0);
    }

    // The old thread must be finished before its search and relay are replaced below, and
    // assigning to a joinable std::thread would terminate the program.
    JoinWorker();
    panel_.Begin();
    skipped_.clear();
    results_->clear();
    count_->setToolTip(QString());
    progress_->setValue(0);
    progressTimer_.start();
    UpdateControls();

    // Raised before the Relay is made, which stores the number. Calls still queued from an earlier
    // search no longer match and are dropped.
    ++generation_;
    search_ = std::make_unique<WFileSearch>();
    relay_ = std::make_unique<Relay>(this, generation_);
    // The thread gets plain pointers and its own copy of the request, so it reads no member of the
    // page.
    WFileSearch* search = search_.get();
    Relay* relay = relay_.get();
    worker_ = std::thread([search, relay, request] {
        relay->Summary = search->Run(request, *relay);
        relay->Ended();
    });
}

// Only asks, and returns at once. The page stays in its searching state until the worker's Ended
// call brings SearchEnded.
void TFileSearchPage::Stop()
{
    if (!panel_.CanStop()) return;
    search_->Stop();
    panel_.AskStop();
    UpdateControls();
}

// Blocks the user-interface thread until the worker is done. This cannot deadlock on the reports,
// since they are queued and the worker does not wait for them. SearchEnded is called directly
// here, and the Ended call still in the queue then finds no search running.
void TFileSearchPage::StopAndWait()
{
    if (!panel_.IsSearching()) return;
    search_->Stop();
    JoinWorker();
    SearchEnded(relay_->Summary);
}

void TFileSearchPage::JoinWorker()
{
    if (worker_.joinable()) worker_.join();
}

// The panel and the list widget grow together, one row per line, because ChooseResult uses the
// widget's row number as the panel's. The count label is written once per batch.
void TFileSearchPage::AddLines(const std::vector<std::pair<WFileSearchLine, int>>& lines)
{
    if (lines.empty()) return;
    for (const auto& [line, count] : lines) {
        panel_.Add(line, count);
        auto* item = new QListWidgetItem(FromCoreText(line.Text), results_);
        item->setToolTip(QDir::toNativeSeparators(FromPath(line.Path)));
    }
    count_->setText(FromCoreText(panel_.CountText()));
}

// Reached from the queued Ended call or from StopAndWait; the first check lets only one of them
// act. The join comes first, then Take collects lines whose handover has not run yet, and these
// must be added before the panel ends. The finished signal comes last, when a slot may already
// start another search.
void TFileSearchPage::SearchEnded(const WFileSearchSummary& summary)
{
    if (!panel_.IsSearching()) return;
    JoinWorker();
    AddLines(relay_->Take());
    skipped_ = summary.Skipped;
    panel_.End();
    progressTimer_.stop();
    if (!skipped_.empty()) {
        QStringList lines;
        lines << tr("%n file(s) skipped:", nullptr, static_cast<int>(skipped_.size()));
        for (const WSkippedFile& skipped : skipped_)
            lines << FromPath(skipped.Path) + QStringLiteral(": ") + FromCoreText(skipped.Reason);
        count_->setToolTip(lines.join(QLatin1Char('\n')));
    }
    if (host_.ShowStatus) host_.ShowStatus(QString());
    UpdateControls();
    emit finished();
}

// When the choice names a file to open, a running load or a failed open ends the matter, so nobody
// is activated in the wrong document. IsLoading is asked again before Activate, as OpenFile has
// run in between.
void TFileSearchPage::ChooseResult(int row)
{
    const WResultChoice choice =
        panel_.Choose(row, host_.CurrentFile ? ToPath(host_.CurrentFile()) : std::string());
    if (!choice.OpenPath.empty()) {
        if (host_.IsLoading && host_.IsLoading()) return;
        if (!host_.OpenFile || !host_.OpenFile(FromPath(choice.OpenPath))) return;
    }
    if (choice.Activate > 0 && !(host_.IsLoading && host_.IsLoading()) && host_.Activate)
        host_.Activate(choice.Activate);
}

void TFileSearchPage::BrowseFolder()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Directory to search"), Folder());
    // A cancelled dialog returns an empty string, and the folder stays as it was.
    if (!chosen.isEmpty()) SetFolder(chosen);
}

} // namespace kinloom
