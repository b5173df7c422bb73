/*
 * Builds the four side pages and links the three views of the directory page: the drive box sets
 * the root of the tree, the tree sets the folder, and the list shows that folder's genealogy
 * files. A choice in the box or the tree, like a call to SetFolder, ends in FolderChanged, which
 * records folder_ and points the file model at it. The models read folders in the background, so
 * scrollPending_ and a short timer repeat the scrolling until the chosen folder is in sight. A
 * file picked in the list leaves the page as fileChosen.
 */
#include "app/SidePanel.h"

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QSplitter>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/ErrorGuard.h"
#include "app/ToolIcons.h"

namespace kinloom {

namespace {

// Every file the program reads gets the program's document icon, whatever
// the desktop's file types say about ".paf" or ".sub".
class TGenealogyIconProvider : public QFileIconProvider {
public:
    TGenealogyIconProvider() : icon_(ProgramIcon()) {}
    QIcon icon(const QFileInfo& info) const override
    {
        static const QStringList readable = {QStringLiteral("ged"), QStringLiteral("paf"), QStringLiteral("sub"),
                                             QStringLiteral("xxx")};
        // The suffix is the text after the last dot, in lower case, so "Smith.GED" matches "ged".
        // The isFile test keeps a folder named "old.ged" on its normal icon.
        if (info.isFile() && readable.contains(info.suffix().toLower())) return icon_;
        return QFileIconProvider::icon(info);
    }
    using QFileIconProvider::icon;

private:
    const QIcon icon_;  // made once here: the model asks from its reader thread
};

// Both arrays are indexed by the kSide constants, so their order must follow that enum.
const char* const kPageTitles[4] = {"Directory", "File Search", "Islands", "Highlighting"};
const int kPageHelp[4] = {2201, 2202, 2203, 2204};

// Compares the exact type name. A type not listed here, such as tmpfs, passes and is then judged
// by its mount point.
bool IsPseudoFileSystem(const QByteArray& type)
{
    static const QList<QByteArray> pseudo = {"proc",      "sysfs",  "devtmpfs", "devpts", "cgroup", "cgroup2",
                                             "securityfs", "debugfs", "tracefs",  "mqueue", "pstore", "bpf",
                                             "autofs",    "fusectl", "configfs", "hugetlbfs", "binfmt_misc", "nsfs"};
    return pseudo.contains(type);
}

// Where a desktop mounts what a user plugs in or attaches: removable media,
// network shares, other disks. The system's own mount points (/boot, /var,
// container and snap mounts, /proc and the like) are not places to look for
// genealogy files.
bool IsUserVolume(const QString& root)
{
    // The closing slash matters: "/mnt/data" is accepted, while "/mnt" itself is not.
    for (const char* place : {"/media/", "/mnt/", "/run/media/"}) {
        if (root.startsWith(QLatin1String(place))) return true;
    }
    return false;
}

// Hands the button back through close, so that the caller can connect it; the returned header owns
// both label and button.
QWidget* Header(const QString& title, QWidget* parent, QToolButton*& close)
{
    auto* header = new QWidget(parent);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(4, 2, 2, 2);
    auto* label = new QLabel(title, header);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    layout->addWidget(label, 1);
    close = new QToolButton(header);
    close->setText(QStringLiteral("\u00D7"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close the panel"));
    close->setFixedSize(18, 18);
    layout->addWidget(close);
    return header;
}

} // namespace

QStringList GenealogyFileMasks()
{
    QStringList masks;
    for (const char* ext : {"ged", "paf", "sub", "tmg", "pjc", "ftw", "fbk", "fdb", "xxx", "rmg"}) {
        // Linux names are case-sensitive; files copied from Windows are often in capitals.
        masks << QStringLiteral("*.") + QString::fromLatin1(ext);
        masks << QStringLiteral("*.") + QString::fromLatin1(ext).toUpper();
    }
    return masks;
}

TDirectoryPage::TDirectoryPage(QWidget* parent) : QWidget(parent)
{
    setProperty("helpContext", 2201);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 6);
    layout->setSpacing(4);
    drives_ = new QComboBox(this);
    drives_->setToolTip(QStringLiteral("Choose a folder"));
    layout->addWidget(drives_);

    auto* split = new QSplitter(Qt::Vertical, this);
    // Folders and files need separate models, because each has its own filter and its own root
    // path.
    folderModel_ = new QFileSystemModel(this);
    folderModel_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    folderModel_->setReadOnly(true);
    folders_ = new QTreeView(split);
    folders_->setModel(folderModel_);
    for (int c = 1; c < folderModel_->columnCount(); ++c) folders_->hideColumn(c);
    folders_->header()->hide();
    folders_->setToolTip(QStringLiteral("Folders"));

    fileModel_ = new QFileSystemModel(this);
    fileModel_->setFilter(QDir::Files);
    fileModel_->setNameFilters(GenealogyFileMasks());
    // Files that match no mask are hidden; with true they would stay in the list, greyed out.
    fileModel_->setNameFilterDisables(false);
    fileModel_->setReadOnly(true);
    icons_ = std::make_unique<TGenealogyIconProvider>();
    // The model does not take ownership of the provider, so icons_ keeps it alive.
    fileModel_->setIconProvider(icons_.get());
    files_ = new QListView(split);
    files_->setModel(fileModel_);
    files_->setToolTip(QStringLiteral("Genealogy files"));
    split->addWidget(folders_);
    split->addWidget(files_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);

    FillDrives();
    // Folders are read in the background: bring the chosen one into view
    // once its parents are there.
    connect(folderModel_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // Skips folders that cannot lie on the way to the chosen one. For "/home/ann/trees", a
        // load of "/home" passes and one of "/usr" does not.
        if (folder_.isEmpty() || !(folder_ + QLatin1Char('/')).startsWith(QDir(loaded).absolutePath())) return;
        const QModelIndex target = folderModel_->index(folder_);
        if (!target.isValid()) return;
        for (QModelIndex parent = target.parent(); parent.isValid(); parent = parent.parent()) folders_->expand(parent);
        // Setting the current index would otherwise run FolderChanged again for a folder that is
        // already shown.
        const QSignalBlocker block(folders_->selectionModel());
        folders_->setCurrentIndex(target);
        scrollTimer_.start();
    });
    // Rows keep arriving after a folder is reported loaded; the view is
    // scrolled again until the chosen folder is really in sight.
    connect(folderModel_, &QFileSystemModel::rowsInserted, this, [this] {
        // Each start sets the 50 ms back to the beginning, so a burst of new rows ends in one
        // scroll.
        if (scrollPending_) scrollTimer_.start();
    });
    scrollTimer_.setSingleShot(true);
    scrollTimer_.setInterval(50);
    connect(&scrollTimer_, &QTimer::timeout, this, [this] { Guarded(this, [this] { ScrollToFolder(); }); });
    // The activated signal comes from the user's choice only, so the setCurrentIndex call in
    // SetFolder does not lead back here.
    connect(drives_, &QComboBox::activated, this, [this](int index) { Guarded(this, [&] { DriveChanged(index); }); });
    connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { Guarded(this, [&] { FolderChanged(index); }); });
    auto choose = [this](const QModelIndex& index) {
        Guarded(this, [&] {
            if (!index.isValid()) return;
            const QString path = fileModel_->filePath(index);
            emit fileChosen(path);
            // Returns the keyboard to the list once the receivers of fileChosen have run, so the
            // next file can be picked with the arrow keys.
            files_->setFocus();
        });
    };
    connect(files_, &QListView::clicked, this, choose);
    connect(files_, &QListView::activated, this, choose);
}

// Members, icons_ among them, are destroyed before QWidget deletes its children. Left to its
// parent, the model would outlive the provider it uses.
TDirectoryPage::~TDirectoryPage()
{
    // The model's reader thread asks the icon provider: the model goes first.
    delete fileModel_;
}

void TDirectoryPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The file system is read (and watched) only once the page is looked at.
    if (folder_.isEmpty()) {
        Guarded(this, [this] {
            const bool usable = !startFolder_.isEmpty() && QFileInfo(startFolder_).isDir();
            SetFolder(usable ? startFolder_ : QDir::homePath());
        });
    }
    // A timer that fired while the page was hidden scrolled nothing and left the request pending,
    // so it is started again here.
    if (scrollPending_) scrollTimer_.start();
}

// Runs in the constructor only, so a volume mounted later is not listed by this page. Home and "/"
// come first, which makes home the initial choice.
void TDirectoryPage::FillDrives()
{
    drives_->clear();
    const QString home = QDir::homePath();
    drives_->addItem(QStringLiteral("Home folder (%1)").arg(home), home);
    drives_->addItem(QStringLiteral("File system (/)"), QStringLiteral("/"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || IsPseudoFileSystem(volume.fileSystemType())) continue;
        const QString root = volume.rootPath();
        // findData keeps a root that is already listed from being added again.
        if (!IsUserVolume(root) || drives_->findData(root) >= 0) continue;
        const QString name = volume.displayName();
        // A volume named "BACKUP" at "/media/BACKUP" shows as "BACKUP (/media/BACKUP)". The
        // two-argument arg() fills both marks in one pass, so a percent sign in a volume name does
        // no harm.
        drives_->addItem(name.isEmpty() || name == root ? root : QStringLiteral("%1 (%2)").arg(name, root), root);
    }
}

void TDirectoryPage::DriveChanged(int index)
{
    const QString root = drives_->itemData(index).toString();
    if (!root.isEmpty()) SetFolder(root);
}

// Can be called before the page is shown; folder_ is then set, and showEvent no longer applies the
// start folder.
void TDirectoryPage::SetFolder(const QString& folder)
{
    const QString path = QDir(folder).absolutePath();
    // The drive is the deepest listed place that holds the folder.
    int best = -1;
    // With "/" and "/media/usb" listed, "/media/usb/trees" fits both and the longer root wins. The
    // slash added to the root keeps "/media/usb2" from matching "/media/usb", and "/" is not
    // doubled.
    for (int i = 0; i < drives_->count(); ++i) {
        const QString root = drives_->itemData(i).toString();
        if ((path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'))) &&
            (best < 0 || root.size() >= drives_->itemData(best).toString().size()))
            best = i;
    }
    if (best < 0) best = std::max(0, drives_->findData(QStringLiteral("/")));
    drives_->setCurrentIndex(best);
    const QString root = drives_->itemData(best).toString();
    // The root must be set before the folder is looked up and selected, since the tree shows only
    // what lies below its root index.
    folders_->setRootIndex(folderModel_->setRootPath(root));
    const QModelIndex index = folderModel_->index(path);
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) folders_->expand(parent);
    folders_->setCurrentIndex(index);
    scrollPending_ = true;
    scrollTimer_.start();
    // Called directly because the tree sends no currentChanged when the index was already current.
    // If the folder does not exist, the index is invalid and the drive's root is shown instead.
    FolderChanged(index);
}

// Clears scrollPending_ only when the middle of the folder's row is really inside the viewport.
// Otherwise the next inserted rows or the next showEvent cause another try.
void TDirectoryPage::ScrollToFolder()
{
    const QModelIndex target = folders_->currentIndex();
    if (!target.isValid() || !folders_->isVisible()) return;
    folders_->scrollTo(target, QAbstractItemView::PositionAtCenter);
    if (folders_->viewport()->rect().contains(folders_->visualRect(target).center())) scrollPending_ = false;
}

// Setting folder_ also marks the page as started, because showEvent and Folder() take an empty
// value to mean that nothing was shown yet.
void TDirectoryPage::FolderChanged(const QModelIndex& index)
{
    const QString path = index.isValid() ? folderModel_->filePath(index) : drives_->currentData().toString();
    folder_ = path;
    files_->setRootIndex(fileModel_->setRootPath(path));
}

QString TDirectoryPage::Folder() const
{
    // Until the page is looked at, the folder it would show.
    return folder_.isEmpty() ? startFolder_ : folder_;
}

QString TDirectoryPage::Drive() const
{
    // Until SetFolder first runs this is the home folder, even if a start folder elsewhere was
    // given.
    return drives_->currentData().toString();
}

// The panel does not hide itself: each close button only emits closeRequested, and the receiver
// decides. Widgets belong to their Qt parents, so no destructor is needed.
TSidePanel::TSidePanel(QWidget* parent) : QWidget(parent)
{
    setProperty("helpContext", 2200);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);
    for (int page = 0; page < 4; ++page) {
        auto* holder = new QWidget(pages_);
        holder->setProperty("helpContext", kPageHelp[page]);
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        QToolButton* close = nullptr;
        column->addWidget(Header(QString::fromLatin1(kPageTitles[page]), holder, close));
        connect(close, &QToolButton::clicked, this, &TSidePanel::closeRequested);
        if (page == kSideDirectory) {
            directory_ = new TDirectoryPage(holder);
            column->addWidget(directory_, 1);
        } else {
            auto* note = new QLabel(QStringLiteral("The %1 panel is not available yet.")
                                        .arg(QString::fromLatin1(kPageTitles[page])),
                                    holder);
            note->setWordWrap(true);
            note->setAlignment(Qt::AlignCenter);
            note->setEnabled(false);
            column->addWidget(note, 1);
        }
        // Pages are added in the order 0 to 3, so the index in the stack equals the kSide constant
        // that ShowPage receives.
        pages_->addWidget(holder);
    }
}

void TSidePanel::ShowPage(int page)
{
    // kSideNone, or another number out of range, leaves the current page as it is.
    if (page >= 0 && page < pages_->count()) pages_->setCurrentIndex(page);
}

int TSidePanel::CurrentPage() const
{
    return pages_->currentIndex();
}

QString TSidePanel::PageTitle(int page) const
{
    return page >= 0 && page < 4 ? QString::fromLatin1(kPageTitles[page]) : QString();
}

bool TSidePanel::IsPageAvailable(int page) const
{
    // Must agree with the branch in the constructor that gives a page real content instead of the
    // note.
    return page == kSideDirectory;
}

} // namespace kinloom
