/*
 * Shows the manual from pages compiled into the program, with a contents list beside a text
 * browser. Topic requests, list clicks and links within the manual all end in Open, which loads
 * the page, selects its row and brings the window to the front; Back and Forward act on the
 * browser's own history instead. The topic number joins the parts: it names the page file, is
 * stored in each list item and is turned into an address by PageUrl.
 */
#include "app/HelpViewer.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/ErrorGuard.h"

// The pages are compiled into the static GUI library, whose resource object
// the linker would drop unless something refers to it.
static void InitHelpResources()
{
    // A function-local static runs the lambda once, however often this is called. The function
    // stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
    static const bool done = [] {
        Q_INIT_RESOURCE(kinloom);
        return true;
    }();
    (void)done;
}

namespace kinloom {

namespace {

struct ContentsEntry {
    int Topic;  // 0: the contents page itself
    const char* Title;
    int Indent;
};

// The manual's table of contents, in reading order.
constexpr ContentsEntry kContents[] = {
    {0, "Contents", 0},
    {100, "Welcome to Kinloom", 0},
    {200, "Main Screen", 0},
    {2060, "Toolbar and Menus", 1},
    {2070, "Active Individual", 1},
    {140, "Quick Help", 1},
    {2040, "Options", 1},
    {999, "Tabs Overview", 0},
    {1000, "General Tab", 1},
    {1100, "Individual Tab", 1},
    {1200, "Family Tab", 1},
    {1300, "Pedigree Tab", 1},
    {1400, "Descendants Tab", 1},
    {1500, "List Tab", 1},
    {1600, "Highlighted Tab", 1},
    {1700, "Islands Tab", 1},
    {1800, "Sources Tab", 1},
    {1900, "Internet Tab", 1},
    {2050, "Columns", 1},
    {2200, "Side Panel", 0},
    {2201, "Directory Panel", 1},
    {2202, "File Search Panel", 1},
    {2203, "Islands Panel", 1},
    {2204, "Highlighting Panel", 1},
    {2500, "Highlighting Conditions", 1},
    {3001, "What are Islands", 0},
    {130, "Uninstalling Kinloom", 0},
};

// Builds the address without testing that the page exists; HelpPageForTopic makes that test before
// it calls this.
QString PageUrl(int topic)
{
    return topic == 0 ? QString::fromLatin1(kHelpContentsPage) : QStringLiteral("qrc:/help/%1.html").arg(topic);
}

} // namespace

QString HelpPageForTopic(int topic)
{
    InitHelpResources();
    // QFile finds a resource by its ":/" path while the browser takes the "qrc:" form: topic 1300
    // is looked up as ":/help/1300.html" and returned as "qrc:/help/1300.html". Zero, negative and
    // unknown numbers get the contents page.
    if (topic > 0 && QFile::exists(QStringLiteral(":/help/%1.html").arg(topic))) return PageUrl(topic);
    return QString::fromLatin1(kHelpContentsPage);
}

// A top-level window without a parent, so the anchor serves for placement and does not own it.
THelpViewer::THelpViewer(QWidget* anchor) : QWidget(nullptr, Qt::Window), anchor_(anchor)
{
    InitHelpResources();
    setWindowTitle(QStringLiteral("Kinloom Help"));
    resize(860, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("Back"), this);
    auto* forward = new QPushButton(QStringLiteral("Forward"), this);
    auto* home = new QPushButton(QStringLiteral("Contents"), this);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(home);
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget does not close on Escape as a QDialog does, so the keys are bound here.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }

    auto* splitter = new QSplitter(this);
    contents_ = new QListWidget(splitter);
    for (const ContentsEntry& entry : kContents) {
        auto* item = new QListWidgetItem(QString(entry.Indent * 4, QLatin1Char(' ')) + QString::fromLatin1(entry.Title));
        item->setData(Qt::UserRole, entry.Topic);
        contents_->addItem(item);
    }
    browser_ = new QTextBrowser(splitter);
    // Keeps the browser from following links by itself, so that OnAnchor decides what happens to
    // each one.
    browser_->setOpenLinks(false);
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({210, 650});
    layout->addWidget(splitter, 1);

    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(home, &QPushButton::clicked, this, [this] { ShowContents(); });
    connect(contents_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        Guarded(this, [&] { Open(PageUrl(item->data(Qt::UserRole).toInt())); });
    });
    connect(contents_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        Guarded(this, [&] { Open(PageUrl(item->data(Qt::UserRole).toInt())); });
    });
    connect(browser_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { Guarded(this, [&] { OnAnchor(url); }); });
    // The browser's signals set these buttons from the first navigation on; until then there is no
    // history, so both start disabled.
    back->setEnabled(false);
    forward->setEnabled(false);
}

void THelpViewer::ShowTopic(int topic)
{
    Open(HelpPageForTopic(topic));
}

void THelpViewer::ShowContents()
{
    Open(QString::fromLatin1(kHelpContentsPage));
}

void THelpViewer::Open(const QString& page)
{
    browser_->setSource(QUrl(page));
    const QString opened = browser_->source().toString();
    // A page that is not in the contents matches no row, and the selection stays where it was.
    for (int row = 0; row < contents_->count(); ++row) {
        if (PageUrl(contents_->item(row)->data(Qt::UserRole).toInt()) == opened) {
            const QSignalBlocker block(contents_);
            contents_->setCurrentRow(row);
            break;
        }
    }
    if (!placed_ && anchor_) {
        // The first time over the program's window, not in the screen's corner.
        placed_ = true;
        const QRect over = anchor_->window()->frameGeometry();
        // With the program's window centred on (700, 500) and this one 860 by 600, it goes to
        // (270, 200).
        move(over.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

void THelpViewer::OnAnchor(const QUrl& url)
{
    // Pages of the manual stay here; web addresses go to the browser, and
    // nothing else is opened.
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        QDesktopServices::openUrl(url);
        return;
    }
    // A link may be relative: "1300.html" on "qrc:/help/1000.html" becomes "qrc:/help/1300.html".
    // The scheme is tested after resolving, since a relative link has none of its own.
    const QUrl resolved = browser_->source().resolved(url);
    if (resolved.scheme() == QLatin1String("qrc")) Open(resolved.toString());
}

QString THelpViewer::CurrentPage() const
{
    return browser_->source().toString();
}

QString THelpViewer::CurrentTitle() const
{
    return browser_->documentTitle();
}

} // namespace kinloom
