/*
 * Downloads a news file and shows it as a two-level tree whose leaves open web addresses. Prepare
 * stores the address and the texts to compare; Refresh empties the widgets, fetches, and lets the
 * outcome choose between the fresh bytes, the earlier local copy and nothing. ShowFile then parses
 * the chosen bytes and builds the nodes. The tree and links_ must be cleared and filled together,
 * because a leaf carries only its index into links_. A click goes through ActivateItem, which
 * looks the address up and passes web addresses to openUrl_.
 */
#include "update/NetDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "update/NewsDownload.h"
#include "viewlogic/InternetUrls.h"

namespace kinloom {

namespace {

constexpr int kLinkRole = Qt::UserRole + 1;  // index into links_, or -1 for a group

// The style's standard icon is the fallback of fromTheme, so a desktop without an icon theme still
// gets a picture. A value outside the listed ones gets the link picture.
QIcon PictureIcon(WNewsPicture picture)
{
    QStyle* style = QApplication::style();
    switch (picture) {
    case kNewsGroupPicture: return QIcon::fromTheme(QStringLiteral("folder"), style->standardIcon(QStyle::SP_DirIcon));
    case kNewsZipPicture:
        return QIcon::fromTheme(QStringLiteral("package-x-generic"), style->standardIcon(QStyle::SP_DriveFDIcon));
    case kNewsExePicture:
        return QIcon::fromTheme(QStringLiteral("application-x-executable"),
                                style->standardIcon(QStyle::SP_ComputerIcon));
    case kNewsLinkPicture:
    default: return QIcon::fromTheme(QStringLiteral("text-html"), style->standardIcon(QStyle::SP_FileLinkIcon));
    }
}

} // namespace

// The widgets and the network manager are children of the dialog, so Qt deletes them with it. The
// cache folder and openUrl_ get working defaults here and can be replaced by their setters before
// a Refresh or a click.
TNetDialog::TNetDialog(QWidget* parent)
    : QDialog(parent),
      network_(new QNetworkAccessManager(this)),
      cacheFolder_(NewsCacheFolder()),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    setMinimumSize(470, 310);
    resize(520, 360);

    refresh_ = new QPushButton(QStringLiteral("Refresh Info"), this);
    // Push buttons in a QDialog are auto-default, so without this the Enter key could start a new
    // download.
    refresh_->setAutoDefault(false);
    version_ = new QLabel(this);
    version_->setAlignment(Qt::AlignCenter);
    QFont bold = version_->font();
    bold.setBold(true);
    version_->setFont(bold);
    version_->hide();
    auto* strip = new QHBoxLayout;
    strip->addWidget(refresh_);
    strip->addWidget(version_, 1);

    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setRootIsDecorated(true);
    status_ = new QStatusBar(this);
    // The dialog already has its own size grip, so the bar's is switched off.
    status_->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(strip);
    layout->addWidget(tree_, 1);
    layout->addWidget(status_);

    connect(refresh_, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ActivateItem(item); });
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { ActivateItem(item); });
}

TNetDialog::~TNetDialog() = default;

void TNetDialog::Prepare(const QUrl& address, const QString& versionKey, const QString& runningVersion,
                         const QString& productName)
{
    address_ = address;
    versionKey_ = versionKey;
    runningVersion_ = runningVersion;
    productName_ = productName;
}

QString TNetDialog::LocalCopyPath() const { return NewsLocalCopyPath(cacheFolder_, address_); }

QString TNetDialog::StatusText() const { return status_->currentMessage(); }
QString TNetDialog::VersionText() const { return version_->text(); }
// isHidden reports the label's own hidden state, whereas isVisible would also be false while the
// whole dialog is off screen.
bool TNetDialog::IsVersionShown() const { return !version_->isHidden(); }

void TNetDialog::SetStatus(const QString& text)
{
    if (text.isEmpty()) status_->clearMessage();
    else status_->showMessage(text);
}

void TNetDialog::Refresh()
{
    SetStatus(QString());
    tree_->clear();
    links_.clear();
    version_->hide();
    version_->clear();

    const QString localCopy = LocalCopyPath();
    // Must be read before the fetch: a successful download creates this file, after which its
    // existence no longer tells whether there was an earlier copy.
    const bool hadCopy = QFileInfo(localCopy).isFile();

    // The dialog takes no input while the download runs.
    setEnabled(false);
    // Override cursors form a stack, so this call needs exactly one restoreOverrideCursor.
    // FetchNewsFile returns only once the transfer is over, so the pair can simply enclose it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetStatus(QStringLiteral("Connecting to: ") + address_.toDisplayString());
    const WNewsFetch fetch = FetchNewsFile(*network_, address_, localCopy);
    SetStatus(QString());
    QApplication::restoreOverrideCursor();
    setEnabled(true);

    const WNewsOutcome outcome = DecideNewsOutcome(fetch.Outcome, hadCopy);
    SetStatus(FromCoreText(outcome.Status));
    if (!outcome.ShowFile) return;
    if (!outcome.UseEarlierCopy) {
        ShowFile(fetch.Body);
        return;
    }
    QFile earlier(localCopy);
    // Reading one byte past the limit lets an oversized copy reach the parser as too long, instead
    // of being cut to a length that just fits.
    if (earlier.open(QIODevice::ReadOnly)) ShowFile(earlier.read(static_cast<qint64>(kNewsFileLimit) + 1));
}

// Bytes that do not parse leave the tree and the version label as Refresh emptied them, and the
// status text stays. The view is built with an explicit size, so a zero byte does not end the text
// early.
void TNetDialog::ShowFile(const QByteArray& bytes)
{
    const std::optional<WNewsFile> file =
        WNewsFile::Parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!file) return;
    const WNewsView view =
        BuildNewsView(*file, ToCoreText(versionKey_), ToCoreText(runningVersion_), ToCoreText(productName_));
    if (view.ShowVersion) {
        version_->setText(FromCoreText(view.VersionText));
        version_->show();
    }
    for (std::size_t g = 0; g < view.Groups.size(); ++g) {
        const WNewsGroup& group = view.Groups[g];
        auto* node = new QTreeWidgetItem(tree_, QStringList(FromCoreText(group.Title)));
        node->setIcon(0, PictureIcon(kNewsGroupPicture));
        node->setData(0, kLinkRole, -1);
        for (const WNewsLink& link : group.Links) {
            auto* leaf = new QTreeWidgetItem(node, QStringList(FromCoreText(link.Title)));
            leaf->setIcon(0, PictureIcon(link.Picture));
            leaf->setToolTip(0, FromCoreText(link.Address));
            // The list's size before the append is the index the address is about to get. With two
            // links in the first group and one in the second, the leaves carry 0, 1 and 2.
            leaf->setData(0, kLinkRole, static_cast<int>(links_.size()));
            links_ << FromCoreText(link.Address);
        }
        // Only the first group starts open.
        if (g == 0) node->setExpanded(true);
    }
}

// Groups are the top-level nodes, so a missing parent marks a group. The range check turns -1 or
// an index beyond the list into an empty address, which ActivateItem ignores.
QString TNetDialog::LinkAddress(const QTreeWidgetItem* item) const
{
    if (!item || !item->parent()) return {};
    const int index = item->data(0, kLinkRole).toInt();
    return index >= 0 && index < links_.size() ? links_[index] : QString();
}

// The signal goes out for every non-empty address, including one that is then refused or fails to
// open, so a receiver must not take it as proof that a page was opened.
void TNetDialog::ActivateItem(QTreeWidgetItem* item)
{
    const QString address = LinkAddress(item);
    if (address.isEmpty()) return;
    emit urlSelected(address);
    if (IsWebAddress(ToCoreText(address))) {
        // Strict mode makes an address with illegal characters an invalid QUrl, where the default
        // mode would try to correct it.
        if (!openUrl_(QUrl(address, QUrl::StrictMode)))
            SetStatus(QStringLiteral("Could not open ") + address);
    } else {
        SetStatus(QStringLiteral("Only web addresses are opened: ") + address);
    }
    tree_->clearSelection();
}

} // namespace kinloom
