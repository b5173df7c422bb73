/*
 * Builds and runs the main window: a side panel beside the history bar, the tab pages and the
 * highlight strip. Documents come through loader_, which drives this window as its WLoadHost: the
 * views are detached, the file is read while a timer shows the growing counts, and AttachDocument
 * hands the collection to the pages, column sets and panels. A new active individual, tab or
 * highlighting then rebuilds or redraws the current page, and other pages catch up when they are
 * shown. Quick help and closing wait until long work is over.
 */
#include "app/LogoMain.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QMessageBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "analysis/CollectionAnalysis.h"
#include "app/AboutBox.h"
#include "app/ActionRules.h"
#include "app/ErrorGuard.h"
#include "app/HelpViewer.h"
#include "app/HighlightStrip.h"
#include "app/InitHelpDialog.h"
#include "app/Options.h"
#include "app/OptionsDlg.h"
#include "app/QtText.h"
#include "app/Screen.h"
#include "app/SidePanel.h"
#include "app/ToolIcons.h"
#include "app/WinPos.h"
#include "model/ABSCollection.h"
#include "model/FormatCount.h"
#include "app/HighlightColors.h"
#include "highlight/HLGroup.h"
#include "highlight/HLNames.h"
#include "highlight/ui/HLGuiMan.h"
#include "search/ui/QuickFindDlg.h"
#include "model/IndividualId.h"
#include "reports/PrintDlg.h"
#include "views/DescendantsTab.h"
#include "views/FamilyTab.h"
#include "analysis/ColSortIterator.h"
#include "search/ui/FileSearchPage.h"
#include "search/ui/FindBar.h"
#include "views/GeneralTab.h"
#include "views/IslandsTab.h"
#include "views/ListTab.h"
#include "views/IndInfoPanel.h"
#include "views/IndScroll.h"
#include "views/IndividualTab.h"
#include "views/InternetTab.h"
#include "views/PedigreeTab.h"
#include "views/SelectionButton.h"
#include "views/SourcesTab.h"
#include "update/NetDirect.h"
#include "viewlogic/NewsFile.h"

namespace kinloom {

namespace {

// The first entry isn't used as a width, since panel 0 stretches; the others are lower bounds for
// their panel's fixed width.
constexpr int kStatusPanelWidths[TLogoAppForm::StatusPanelCount] = {400, 70, 70, 70, 80};
constexpr int kMinimumPanelWidth = 80;

// What one tab shows and answers to: its caption, its View menu entry with the function key, and
// the manual topic F1 opens from its page.
struct TabInfo {
    const char* Caption;
    const char* MenuText;
    Qt::Key Key;
    int HelpContext;
};

// Indexed by tab number, so the order must agree with the Tab constants and with the name table in
// LaunchArgs.cpp. List and Highlighted share the topic 1500.
constexpr TabInfo kTabs[TLogoAppForm::TabCount] = {
    {"General", "General Tab", Qt::Key_F2, 1000},
    {"Individual", "Individual Tab", Qt::Key_F3, 1100},
    {"Family", "Family Tab", Qt::Key_F4, 1200},
    {"Pedigree", "Pedigree Tab", Qt::Key_F5, 1300},
    {"Descendants", "Descendants Tab", Qt::Key_F6, 1400},
    {"List", "List Tab", Qt::Key_F7, 1500},
    {"Highlighted", "Highlighted Tab", Qt::Key_F8, 1500},
    {"Islands", "Islands Tab", Qt::Key_F9, 1700},
    {"Sources", "Sources Tab", Qt::Key_F10, 1800},
    {"Internet", "Internet Tab", Qt::Key_F11, 1900},
};

// Captions separated by semicolons, in the order of the selector's item numbers 1 to 4. The two
// lists differ in the second item alone, so a chosen number keeps its place when the file type
// changes.
const char* const kGEDCOMFindItems = "Find Index:;Find REF:;Find Surname:;Find Given:";
const char* const kOtherFindItems = "Find Index:;Find RIN:;Find Surname:;Find Given:";

const WColumnSetInfo& ColumnSetInfo(int which)
{
    // The position is the set number that also indexes columnSets_, so a new set needs an entry
    // here and a higher ColumnSetCount.
    static const WColumnSetInfo* const sets[] = {&kListColumnSet, &kDesColumnSet, &kIslandColumnSet};
    return *sets[which];
}

QString CountText(const char* prefix, int count)
{
    return QString::fromLatin1(prefix) + QString::fromStdString(FormatCount(count));
}

} // namespace

// ------------------------------------------------------------------ creation

TLogoAppForm::TLogoAppForm(WOptions& options, QWidget* parent)
    : QMainWindow(parent),
      options_(options),
      loader_(static_cast<WLoadHost&>(*this)),
      progress_(wait_),
      recent_(options),
      quickHelp_(options),
      columnSettings_(options)
{
    // The order of the steps below matters. The column sets come before the pages that are built
    // on them, and the actions before the menus and the tool bar that show them. The settings and
    // UpdateActions reach into widgets from these steps, so they follow at the end.
    clock_.start();
    wait_.SetLargeFonts(IsLargeFonts());
    setWindowTitle(QString::fromLatin1(ProgramCaption));
    setWindowIcon(ProgramIcon());
    // The size before any placement is saved; RestoreWindowPlacement replaces it.
    resize(863, 607);

    CreateColumnSets();
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateCentralArea();
    CreateStatusBar();
    netDirect_ = new TNetDirect(this);

    importTimer_.setInterval(1000);
    connect(&importTimer_, &QTimer::timeout, this, [this] { Guarded(this, [this] { ImportTick(); }); });
    // Each change signal starts the 700 ms again, so a program that writes the file in several
    // steps causes one question, after its last write.
    fileChangedTimer_.setSingleShot(true);
    fileChangedTimer_.setInterval(700);
    connect(&fileWatch_, &QFileSystemWatcher::fileChanged, this, [this] { fileChangedTimer_.start(); });
    connect(&fileChangedTimer_, &QTimer::timeout, this, [this] { Guarded(this, [this] { OfferReload(); }); });
    clearStatusTimer_.setSingleShot(true);
    clearStatusTimer_.setInterval(3000);
    connect(&clearStatusTimer_, &QTimer::timeout, this,
            [this] { Guarded(this, [this] { SetStatusPanelText(0, QString()); }); });
    // Topics asked for behind the wait message show once it is gone.
    connect(&wait_, &WWaitMessage::finished, this, [this] {
        if (!pendingQuickHelp_.empty())
            QTimer::singleShot(0, this, [this] { Guarded(this, [this] { ShowPendingQuickHelp(); }); });
    });
    // Not a single shot: it asks again every 50 ms until RetryDeferredClose finds the long loop
    // gone and stops it.
    deferredClose_.setInterval(50);
    connect(&deferredClose_, &QTimer::timeout, this, [this] { Guarded(this, [this] { RetryDeferredClose(); }); });

    ApplyDisplaySettings();
    ApplyFontSize();
    UpdateHighlightDescription();
    UpdateActions();
    // The tab bar already stands at this tab, so no currentChanged will come; the first page has
    // to be brought up by hand.
    ChangeTab(TabGeneral);
    // Hints stay up long enough to read a person's summary.
    for (QWidget* child : findChildren<QWidget*>()) child->setToolTipDuration(30000);
}

// Takes the window apart in dependency order: timers, document, manual, pages, the rest of the
// central area, and last the column sets and settings.
TLogoAppForm::~TLogoAppForm()
{
    importTimer_.stop();
    clearStatusTimer_.stop();
    deferredClose_.stop();
    // The views let go of the document before it is freed.
    loader_.Close();
    // The manual is created on first use, so this may be null, and deleting null does nothing.
    delete helpViewer_.data();
    // The pages read the column sets and ask this window for settings even
    // while they are taken down, so they go before either does; the rest of
    // the central area (the side panel's pages among it) follows.
    delete pageStack_;
    pageStack_ = nullptr;
    // These pointers led into the stack just deleted; with null in their place PageForTab gives
    // null instead of a dead page.
    pages_.fill(nullptr);
    general_ = nullptr;
    sources_ = nullptr;
    list_ = nullptr;
    highlightedList_ = nullptr;
    islands_ = nullptr;
    // takeCentralWidget hands the splitter over to the caller, so it has to be deleted here.
    delete takeCentralWidget();
    // By now no page uses the sets. Save comes after this, so the lists and widths the sets write
    // as they go reach the settings file.
    StoreColumnSets();
    options_.Save();
}

void TLogoAppForm::CreateColumnSets()
{
    for (int which = 0; which < ColumnSetCount; ++which) {
        const WColumnSetInfo& info = ColumnSetInfo(which);
        auto set = std::make_unique<WListColumns>(nullptr, info.SetName, &columnSettings_);
        // Reading the stored list and setting it both stand in the try block, because either may
        // reject it; the window can't be built without a usable set in each slot.
        try {
            set->SetColumnList(ReadColumnList(&columnSettings_, info));
        } catch (const WError&) {
            // A hand-damaged list in the settings file: start from the default.
            set = std::make_unique<WListColumns>(nullptr, info.SetName, &columnSettings_);
            set->SetColumnList(info.DefaultColumns);
        }
        columnSets_[static_cast<std::size_t>(which)] = std::move(set);
    }
}

// Collects what the window shows now into a context for the dialog. Gives null without a document
// or during a load. The context holds plain pointers to the collection, column sets and
// highlighting, so the dialog must not outlive them.
std::unique_ptr<TPrintDlg> TLogoAppForm::CreatePrintDialog()
{
    const WABSCollection* collection = Collection();
    if (!collection || IsLoading()) return nullptr;
    WPrintContext context;
    context.Collection = collection;
    context.Individual = GetActiveIndividual();
    // The marriage chosen on the Family page counts only if that page shows the active individual.
    // Pages are rebuilt when they are current, so this one may still show somebody else.
    if (auto* family = dynamic_cast<TFamilyTab*>(PageForTab(TabFamily)); family && family->Group().Subject() == context.Individual)
        context.MarriageChoice = family->Group().CurrentMarriage();
    context.FileName = CurrentFileName();
    context.ListColumns = Columns(ListSet);
    context.DescendantColumns = Columns(DescendantSet);
    context.Group = hlGroup_.get();
    context.Highlighter = highlighter_;
    // The orderings are taken from the two list pages themselves, since the window keeps no copy
    // of how a list is sorted.
    if (list_) context.ListOrdering = list_->Page().GetOrdering();
    if (highlightedList_) context.HighlightedOrdering = highlightedList_->Page().GetOrdering();
    context.Page = PrintPageForTab(CurrentTab(), highlightedMode_ && CurrentTab() == TabList);
    return std::make_unique<TPrintDlg>(options_, context, this);
}

void TLogoAppForm::ShowPrintDialog()
{
    std::unique_ptr<TPrintDlg> dialog = CreatePrintDialog();
    // exec returns only after the dialog is closed, so the pointers in its context stay good for
    // as long as it runs.
    if (dialog) dialog->exec();
}

void TLogoAppForm::StoreColumnSets()
{
    // The grids that change widths belong to the list views; what the sets
    // hold now is written back, then each set stores its widths as it goes.
    for (int which = 0; which < ColumnSetCount; ++which) {
        auto& set = columnSets_[static_cast<std::size_t>(which)];
        // A slot already emptied is skipped, so a second call writes nothing.
        if (!set) continue;
        WriteColumnList(&columnSettings_, ColumnSetInfo(which), set->GetColumnList());
        set.reset();
    }
}

// Creates an action owned by the window and files it under which, where Action finds it.
// UpdateActions uses the actions it sets without a null check, so each of them must have been made
// here.
QAction* TLogoAppForm::NewAction(WAction which, const QString& text, const QString& hint)
{
    auto* action = new QAction(text, this);
    if (!hint.isEmpty()) action->setToolTip(hint);
    actions_[which] = action;
    return action;
}

// Moves body into the connection, which keeps it as long as the action and the window live. The
// checked state that triggered carries is dropped; a body that needs it asks the action.
void TLogoAppForm::ConnectGuarded(QAction* action, std::function<void()> body)
{
    connect(action, &QAction::triggered, this, [this, body = std::move(body)] { Guarded(this, body); });
}

void TLogoAppForm::CreateActions()
{
    QAction* a = NewAction(WAction::Open, QStringLiteral("&Open"), QStringLiteral("Open File"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    a->setIcon(ToolIcon(WToolIcon::Open));
    ConnectGuarded(a, [this] { RunOpenDialog(); });

    a = NewAction(WAction::Print, QStringLiteral("Print"), QStringLiteral("Print"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    a->setIcon(ToolIcon(WToolIcon::Print));
    ConnectGuarded(a, [this] { ShowPrintDialog(); });

    a = NewAction(WAction::Exit, QStringLiteral("E&xit"), QString());
    ConnectGuarded(a, [this] { close(); });

    a = NewAction(WAction::Back, QStringLiteral("Back"), QStringLiteral("Go back to previous individual"));
    a->setIcon(ToolIcon(WToolIcon::Back));
    // The history steps change the stacks after the move they cause: the
    // buttons are brought up to date once the step is over.
    ConnectGuarded(a, [this] {
        // scroller_ doesn't exist yet when the actions are created. The body reads the member only
        // when it is triggered, and by then the window is complete.
        scroller_->Navigator().GoBack();
        UpdateActions();
    });
    a = NewAction(WAction::Forward, QStringLiteral("Forward"), QStringLiteral("Go forward to previous individual"));
    a->setIcon(ToolIcon(WToolIcon::Forward));
    ConnectGuarded(a, [this] {
        scroller_->Navigator().GoForward();
        UpdateActions();
    });

    // The four find actions get no body here. findBar_->ConnectActions wires them once the find
    // box exists, so CreateToolBar must run after this.
    a = NewAction(WAction::FindNext, QStringLiteral("Find Next"), QStringLiteral("Find next item"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    a->setIcon(ToolIcon(WToolIcon::FindNext));
    a = NewAction(WAction::FindPrevious, QStringLiteral("Find Previous"), QStringLiteral("Find previous item"));
    a->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_N));
    a->setIcon(ToolIcon(WToolIcon::FindPrevious));
    a = NewAction(WAction::NextHighlighted, QStringLiteral("Next Highlighted Individual"), QString());
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    ConnectGuarded(a, [this] { scroller_->Navigator().NextHighlighted(); });
    a = NewAction(WAction::PreviousHighlighted, QStringLiteral("Previous Highlighted Individual"), QString());
    a->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_H));
    ConnectGuarded(a, [this] { scroller_->Navigator().PreviousHighlighted(); });
    a = NewAction(WAction::QuickFind, QStringLiteral("Quick Find..."), QStringLiteral("Quick Find"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    a->setIcon(ToolIcon(WToolIcon::QuickFind));
    a = NewAction(WAction::AdvancedFind, QStringLiteral("Advanced Find ..."), QStringLiteral("Advanced Find"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    a->setIcon(ToolIcon(WToolIcon::AdvancedFind));

    a = NewAction(WAction::DirectoryPanel, QStringLiteral("Directory Panel"), QStringLiteral("File Directory"));
    a->setIcon(ToolIcon(WToolIcon::Directory));
    // The true asks for a toggle: choosing the page that is already showing hides the panel again.
    ConnectGuarded(a, [this] { ShowSidePanel(kSideDirectory, true); });
    a = NewAction(WAction::FileSearchPanel, QStringLiteral("File Search Panel"), QStringLiteral("File Search Panel"));
    a->setIcon(ToolIcon(WToolIcon::FileSearch));
    ConnectGuarded(a, [this] { ShowSidePanel(kSideFileSearch, true); });
    a = NewAction(WAction::HighlightingPanel, QStringLiteral("Highlighting Panel"),
                  QStringLiteral("Highlighting Panel"));
    a->setIcon(ToolIcon(WToolIcon::Highlighting));
    ConnectGuarded(a, [this] { ShowSidePanel(kSideHighlighting, true); });
    a = NewAction(WAction::IslandsPanel, QStringLiteral("Islands Panel"), QStringLiteral("Islands Panel"));
    a->setIcon(ToolIcon(WToolIcon::Islands));
    ConnectGuarded(a, [this] { ShowSidePanel(kSideIslands, true); });

    a = NewAction(WAction::RawData, QStringLiteral("Show RAW GEDCOM data"), QStringLiteral("Show RAW GEDCOM data"));
    // A checkable action has already changed its state when triggered arrives, so ToggleRawView
    // reads the new state from it instead of flipping a flag of its own.
    a->setCheckable(true);
    a->setIcon(ToolIcon(WToolIcon::RawData));
    ConnectGuarded(a, [this] { ToggleRawView(); });

    a = NewAction(WAction::Reload, QStringLiteral("Reload"), QStringLiteral("Reload the Genealogy File"));
    a->setIcon(ToolIcon(WToolIcon::Reload));
    ConnectGuarded(a, [this] { ReloadFile(); });

    a = NewAction(WAction::Options, QStringLiteral("Options..."), QString());
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    ConnectGuarded(a, [this] { ShowOptionsDialog(); });
    ConnectGuarded(NewAction(WAction::CheckUpdates, QStringLiteral("Check for Updates"), QString()),
                   [this] { CheckForUpdates(); });

    ConnectGuarded(NewAction(WAction::UserManual, QStringLiteral("User Manual"), QString()),
                   [this] { ShowUserManual(); });
    ConnectGuarded(NewAction(WAction::ResetQuickHelp, QStringLiteral("Reset Quick Help Dialog Boxes"), QString()),
                   [this] { ResetQuickHelp(); });
    ConnectGuarded(NewAction(WAction::About, QStringLiteral("&About..."), QString()), [this] { ShowAbout(); });

    // These actions live in tabActions_ and not in actions_, so UpdateActions never disables them.
    // Each body captures its tab number by value, because the loop variable is gone when a key is
    // pressed.
    for (int tab = 0; tab < TabCount; ++tab) {
        auto* tabAction = new QAction(QString::fromLatin1(kTabs[tab].MenuText), this);
        tabAction->setShortcut(QKeySequence(kTabs[tab].Key));
        ConnectGuarded(tabAction, [this, tab] { SelectTab(tab); });
        tabActions_[static_cast<std::size_t>(tab)] = tabAction;
    }

    // F1 stands in no menu. A shortcut works only for an action attached to a widget, so this one
    // is added to the window itself.
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    addAction(help);
    ConnectGuarded(help, [this] { ShowContextHelp(); });
}

void TLogoAppForm::CreateMenus()
{
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu_->addAction(Action(WAction::Open));
    fileMenu_->addAction(Action(WAction::Print));
    recentSeparator_ = fileMenu_->addSeparator();
    // The recent entries are created once, empty and hidden; RebuildRecentMenu later changes only
    // their text and visibility. n counts from 1, as OpenRecentFile expects, while recentActions_
    // counts from 0.
    for (int n = 1; n <= WRecentFiles::MaxCount; ++n) {
        auto* item = fileMenu_->addAction(QString());
        item->setVisible(false);
        ConnectGuarded(item, [this, n] { OpenRecentFile(n); });
        recentActions_ << item;
    }
    fileMenu_->addSeparator();
    fileMenu_->addAction(Action(WAction::Exit));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit"));
    edit->addAction(Action(WAction::FindNext));
    edit->addAction(Action(WAction::FindPrevious));
    edit->addSeparator();
    edit->addAction(Action(WAction::NextHighlighted));
    edit->addAction(Action(WAction::PreviousHighlighted));
    edit->addSeparator();
    edit->addAction(Action(WAction::QuickFind));
    edit->addAction(Action(WAction::AdvancedFind));

    QMenu* view = menuBar()->addMenu(QStringLiteral("View"));
    view->addAction(Action(WAction::DirectoryPanel));
    view->addAction(Action(WAction::FileSearchPanel));
    view->addAction(Action(WAction::HighlightingPanel));
    view->addAction(Action(WAction::IslandsPanel));
    view->addSeparator();
    // Needs the tab actions from CreateActions; their function keys appear beside the entries.
    for (QAction* tabAction : tabActions_) view->addAction(tabAction);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("Tools"));
    tools->addAction(Action(WAction::Options));
    tools->addSeparator();
    tools->addAction(Action(WAction::CheckUpdates));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(Action(WAction::UserManual));
    help->addAction(Action(WAction::ResetQuickHelp));
    help->addSeparator();
    help->addAction(Action(WAction::About));
}

void TLogoAppForm::CreateToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("Toolbar"));
    toolBar_->setObjectName(QStringLiteral("MainToolBar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(22, 22));
    // A right click would otherwise bring up the main window's own menu, which can hide the tool
    // bar, and no entry in these menus would bring it back.
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    // HelpContextOf climbs from the focused widget to its parents, so this number answers F1 for
    // the find box and other children that have none of their own.
    toolBar_->setProperty("helpContext", 2060);
    toolBar_->addAction(Action(WAction::Open));
    toolBar_->addSeparator();
    toolBar_->addAction(Action(WAction::Back));
    toolBar_->addAction(Action(WAction::Forward));
    toolBar_->addSeparator();
    toolBar_->addAction(Action(WAction::Print));
    toolBar_->addSeparator();
    toolBar_->addAction(Action(WAction::DirectoryPanel));
    toolBar_->addAction(Action(WAction::FileSearchPanel));
    toolBar_->addAction(Action(WAction::HighlightingPanel));
    toolBar_->addAction(Action(WAction::IslandsPanel));
    toolBar_->addSeparator();
    toolBar_->addAction(Action(WAction::RawData));
    toolBar_->addSeparator();
    toolBar_->addAction(Action(WAction::QuickFind));
    toolBar_->addAction(Action(WAction::AdvancedFind));

    findSelector_ = new WSelectionButton(toolBar_);
    findSelector_->setToolTip(QStringLiteral("Select type of item to search"));
    findSelector_->SetItemString(QString::fromLatin1(kGEDCOMFindItems));
    findSelector_->SetUpdateCaption(true);
    const int chosen = options_.GetInt("QFind");
    // Item numbers run from 1 to 4. A stored value outside that, such as 0, becomes 1, the search
    // by index.
    findSelector_->SetItemSelected(chosen >= 1 && chosen <= 4 ? chosen : 1);
    connect(findSelector_, &WSelectionButton::itemChange, this,
            [this](int n) { Guarded(this, [&] { options_.SetInt("QFind", n); }); });
    toolBar_->addWidget(findSelector_);
    findBox_ = new QLineEdit(toolBar_);
    findBox_->setMaxLength(40);
    findBox_->setFixedWidth(150);
    findBox_->setClearButtonEnabled(true);
    toolBar_->addWidget(findBox_);
    toolBar_->addAction(Action(WAction::FindPrevious));
    toolBar_->addAction(Action(WAction::FindNext));
    // The find bar reaches the window through these callbacks. They read the window's state when
    // called: highlighter_, for instance, changes with each evaluation, and a copy taken now would
    // soon point to a freed object.
    WFindBarHost findHost;
    findHost.Activate = [this](int ind) { SetActiveIndividual(ind); };
    findHost.Active = [this] { return GetActiveIndividual(); };
    findHost.ActionsChanged = [this] { UpdateActions(); };
    findHost.BeginBusy = [this] { BeginBusy(); };
    findHost.EndBusy = [this] { EndBusy(); };
    findHost.Highlighter = [this] { return highlighter_; };
    // Show, hide and progress sink for a sort. The message appears at once and offers no Cancel,
    // as the two flags say.
    findHost.Wait = {[this] { ShowWaitMessage(QString::fromLatin1(kSortingMessage), true, false); },
                     [this] { HideWaitMessage(); }, &progress_};
    findBar_ = new TFindBar(this, options_, findSelector_, findBox_, std::move(findHost));
    // Must come after CreateActions, since the four actions are passed on as they are found now.
    findBar_->ConnectActions(Action(WAction::FindNext), Action(WAction::FindPrevious), Action(WAction::QuickFind),
                             Action(WAction::AdvancedFind));
    toolBar_->addSeparator();
    toolBar_->addAction(Action(WAction::Reload));
}

void TLogoAppForm::CreateFileSearchPage()
{
    WFileSearchHost host;
    host.OpenFile = [this](const QString& path) {
        bool open = false;
        // A successful OpenFile may also mean that nothing was done, so the search page is told
        // true only if a document is there. The flag stays false unless the body runs to its end.
        Guarded(this, [&] { open = OpenFile(path) && Collection(); });
        return open;
    };
    // An empty name tells the search page that no document is open, whatever path the controller
    // still holds.
    host.CurrentFile = [this] { return Collection() ? CurrentFileName() : QString(); };
    host.IsLoading = [this] { return IsLoading(); };
    host.Activate = [this](int ind) { Guarded(this, [&] { SetActiveIndividual(ind); }); };
    host.ShowStatus = [this](const QString& text) { SetStatusPanelText(0, text); };
    host.FolderEdited = [this](const QString& folder) { options_.SetText("Finddir", ToPath(folder)); };
    host.ShowError = [this](const QString& text) { ShowMessageBox(this, text, false); };
    host.ModelOptions = [this] { return GetModelOptions(); };
    fileSearch_ = new TFileSearchPage(std::move(host), FromPath(options_.GetText("Finddir")));
    // The search conditions are built like the highlighting ones, from the
    // kinds that need no individual of the open file.
    auto* searchEditor = new WHLGuiSearchMan;
    searchEditor->SetMessageHandler([this](const QString& text) { ShowMessageBox(this, text); });
    // The page gets the editor together with a function that reads its combination text, so it
    // asks for the text when it needs it and holds no copy that could go stale.
    fileSearch_->SetConditionEditor(searchEditor, [searchEditor] { return searchEditor->CombinationText(); });
    connect(searchEditor, &WHLGuiMan::Changed, fileSearch_, &TFileSearchPage::ConditionChanged);
    sidePanel_->SetPageContent(kSideFileSearch, fileSearch_);
}

void TLogoAppForm::CreateCentralArea()
{
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setHandleWidth(4);
    // Dragging the handle can't squeeze a side to nothing. The panel goes away only by being
    // hidden, and panelWidth_ keeps the width to bring back.
    splitter_->setChildrenCollapsible(false);
    splitter_->setStyleSheet(QStringLiteral("QSplitter::handle { background: #a0a0a0; }"));

    sidePanel_ = new TSidePanel(splitter_);
    sidePanel_->setMinimumWidth(kMinimumPanelWidth);
    connect(sidePanel_, &TSidePanel::closeRequested, this, [this] {
        Guarded(this, [this] {
            // Noted while the panel still shows: ShowSidePanel restores this width and
            // SaveStateOnClose stores it.
            panelWidth_ = sidePanel_->width();
            sidePanel_->hide();
        });
    });
    sidePanel_->Directory()->SetStartFolder(FromPath(options_.GetText("LastDir")));
    connect(sidePanel_->Directory(), &TDirectoryPage::fileChosen, this, [this](const QString& path) {
        Guarded(this, [&] {
            // A load disables only the main area, so the directory page may still report a choice;
            // it is dropped while a file is being read.
            if (!IsLoading()) OpenFile(path);
        });
    });
    CreateFileSearchPage();

    mainArea_ = new QWidget(splitter_);
    auto* column = new QVBoxLayout(mainArea_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    scroller_ = new WIndScroll(options_, mainArea_);
    connect(scroller_, &WIndScroll::activeChanged, this, [this] { Guarded(this, [this] { OnActiveChanged(); }); });
    connect(scroller_, &WIndScroll::historyChanged, this, [this] { Guarded(this, [this] { UpdateActions(); }); });
    column->addWidget(scroller_);

    tabBar_ = new QTabBar(mainArea_);
    tabBar_->setExpanding(false);
    tabBar_->setDrawBase(true);
    tabBar_->setFocusPolicy(Qt::NoFocus);
    {
        const QSignalBlocker block(tabBar_);
        for (const TabInfo& info : kTabs) tabBar_->addTab(QString::fromLatin1(info.Caption));
        tabBar_->setCurrentIndex(0);
    }
    // Connected after the tabs were added, so that filling the bar can't call ChangeTab before the
    // pages exist.
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int tab) { Guarded(this, [&] { ChangeTab(tab); }); });
    connect(tabBar_, &QTabBar::tabBarClicked, this, [this](int tab) {
        // Picking the tab that is already current rebuilds it.
        Guarded(this, [&] {
            // A click beside the tabs reports -1. A click on another tab is left to
            // currentChanged, so a page isn't built twice.
            if (tab >= 0 && tab == tabBar_->currentIndex()) ChangeTab(tab);
        });
    });
    column->addWidget(tabBar_);

    pageStack_ = new QStackedWidget(mainArea_);
    pageStack_->setProperty("helpContext", 1700);
    // The pages see the window only as a WViewHost, through which they ask for the document, the
    // settings and the active individual.
    WViewHost& host = *this;
    general_ = new TGeneralTab(host, pageStack_);
    sources_ = new TSourcesTab(host, pageStack_);
    // The List and Highlighted tabs show one column set, and so one sort.
    list_ = new TListTab(host, *Columns(ListSet), false, pageStack_);
    highlightedList_ = new TListTab(host, *Columns(ListSet), true, pageStack_);
    islands_ = new TIslandsTab(host, *Columns(IslandSet), pageStack_);
    islandsPanel_ = new TIslandsPanel(host);
    sidePanel_->SetPageContent(kSideIslands, islandsPanel_);
    hlEditor_ = new WHLGuiColMan;
    hlEditor_->SetMessageHandler([this](const QString& text) { ShowMessageBox(this, text); });
    sidePanel_->SetPageContent(kSideHighlighting, hlEditor_);
    connect(hlEditor_, &WHLGuiMan::Changed, this, [this] { Guarded(this, [this] { HighlightingChanged(); }); });
    connect(hlEditor_, &WHLGuiMan::ApplyStateChanged, this, [this] { UpdateHighlightDescription(); });
    // Each slot of pages_ gets a page, with TUnavailablePage for a tab that has no class of its
    // own. The loops over pages_ elsewhere rely on this and don't check for null.
    for (int tab = 0; tab < TabCount; ++tab) {
        TViewPage* page = nullptr;
        if (tab == TabGeneral) {
            page = general_;
        } else if (tab == TabSources) {
            page = sources_;
        } else if (tab == TabIndividual) {
            page = new TIndividualTab(host, pageStack_);
        } else if (tab == TabFamily) {
            page = new TFamilyTab(host, pageStack_);
        } else if (tab == TabPedigree) {
            page = new TPedigreeTab(host, pageStack_);
        } else if (tab == TabDescendants) {
            page = new TDescendantsTab(host, Columns(DescendantSet), pageStack_);
        } else if (tab == TabList) {
            page = list_;
        } else if (tab == TabHighlighted) {
            page = highlightedList_;
        } else if (tab == TabIslands) {
            page = islands_;
        } else if (tab == TabInternet) {
            internet_ = new TInternetTab(host, pageStack_);
            page = internet_;
        } else {
            page = new TUnavailablePage(host, QString::fromLatin1(kTabs[tab].Caption), pageStack_);
        }
        // General and Sources are left without the number on the page itself; the scroll area
        // around them carries it below.
        if (tab != TabGeneral && tab != TabSources) page->setProperty("helpContext", kTabs[tab].HelpContext);
        pages_[static_cast<std::size_t>(tab)] = page;
        // A page larger than a small window scrolls instead of forcing the
        // window's minimum size up.
        auto* holder = new QScrollArea(pageStack_);
        // The holder takes the focus when its page has nothing focusable: F1
        // there must open the page's own topic, not the view area's.
        holder->setProperty("helpContext", kTabs[tab].HelpContext);
        holder->setWidgetResizable(true);
        holder->setFrameShape(QFrame::NoFrame);
        holder->setWidget(page);
        // Holders are added in tab order, which makes the stack's index equal to the tab number
        // ChangeTab passes. The stack holds the scroll areas, so the page itself is reached
        // through pages_.
        pageStack_->addWidget(holder);
    }
    column->addWidget(pageStack_, 1);

    highlightStrip_ = new QLabel(mainArea_);
    // With the label's automatic format a description that looks like HTML would be rendered;
    // plain text shows it as written.
    highlightStrip_->setTextFormat(Qt::PlainText);
    highlightStrip_->setAutoFillBackground(true);
    highlightStrip_->setFrameShape(QFrame::StyledPanel);
    highlightStrip_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    highlightStrip_->setContentsMargins(4, 0, 4, 0);
    highlightStrip_->hide();
    column->addWidget(highlightStrip_);

    splitter_->addWidget(sidePanel_);
    splitter_->addWidget(mainArea_);
    // With stretch factors 0 and 1 a wider window gives its extra room to the main area and the
    // panel keeps its width.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    // A stored width under 80, such as 0, is raised to 80, so a panel opened later can be seen and
    // dragged.
    panelWidth_ = std::max(kMinimumPanelWidth, options_.GetInt("LastPanelWidth"));
    splitter_->setSizes({panelWidth_, 700});
    sidePanel_->hide();
    setCentralWidget(splitter_);
}

void TLogoAppForm::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < StatusPanelCount; ++i) {
        auto* panel = new QLabel(bar);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        if (i == 0) {
            // Field 0 takes what the counts leave.
            panel->setMinimumWidth(40);
            bar->addWidget(panel, 1);
        } else {
            // The widths are meant for the small fonts of 96 dpi; a larger
            // desktop font still fits a count in the millions.
            const int needed = panel->fontMetrics().horizontalAdvance(QStringLiteral("I: 99,999,999")) + 10;
            // If the sample text needs 95 pixels with its margin, 95 wins over the table's 70.
            // With a small font the table's width stays.
            panel->setFixedWidth(std::max(kStatusPanelWidths[i], needed));
            bar->addPermanentWidget(panel);
        }
        statusPanels_[static_cast<std::size_t>(i)] = panel;
    }
}

// ------------------------------------------------------------------ first show and close

void TLogoAppForm::setVisible(bool visible)
{
    // The saved placement replaces whatever geometry and state the window was
    // given, but only the first time: later shows keep what the user made.
    if (visible && !placementRestored_) {
        // Set before the restore, so that a show caused by the restoring itself can't start it a
        // second time.
        placementRestored_ = true;
        RestoreWindowPlacement(options_, *this);
    }
    QMainWindow::setVisible(visible);
    if (visible && !firstShown_) {
        firstShown_ = true;
        // After the window is on screen: the quick help and the Open dialog
        // are modal and need it as their parent.
        QTimer::singleShot(0, this, [this] { Guarded(this, [this] { FirstShown(); }); });
    }
}

// Runs once, from the event loop, after the first show. It opens the file, applies the command
// line, shows the held quick help, and may then offer the Open dialog and the update check, in
// that order.
void TLogoAppForm::FirstShown()
{
    RebuildRecentMenu();
    // The file first, so that the welcome shows over the loaded window rather
    // than holding the load back until it is closed; the topics the load and
    // the chosen tab ask for follow the welcome.
    holdQuickHelp_ = true;
    QString file = fileToOpen_;
    const bool lastFile = file.isEmpty() && options_.GetBool("LoadLastFile");
    // A file from the command line wins; the last session's file is looked up only when none was
    // given and the setting asks for it.
    if (lastFile) file = FromPath(options_.GetText("File1"));
    bool loaded = false;
    if (!file.isEmpty()) {
        // The last session's individual is its file's; a later file has other people.
        const int lastId = options_.GetInt("LastID");
        loaded = OpenFile(file) && Collection();
        // A person named on the command line goes before the stored one and is set by
        // ApplyLaunchChoices below.
        if (loaded && lastFile && launch_.Person.isEmpty()) SetActiveIndividual(lastId);
    }
    ApplyLaunchChoices();
    holdQuickHelp_ = false;
    // Topic 1 goes to the front unless it is queued already. Whether it is still due is decided
    // when its turn comes, so a user who switched it off won't see it.
    if (std::find(pendingQuickHelp_.begin(), pendingQuickHelp_.end(), 1) == pendingQuickHelp_.end())
        pendingQuickHelp_.insert(pendingQuickHelp_.begin(), 1);
    ShowPendingQuickHelp();
    // A last file that fails to load still leads to the dialog; one named on the command line that
    // fails doesn't.
    if (!loaded && fileToOpen_.isEmpty() && options_.GetBool("PellamOpen")) RunOpenDialog();
    RunStartupUpdateCheck();
}

// The result tells whether a check was due and the question was put, not whether the user agreed
// to it.
bool TLogoAppForm::RunStartupUpdateCheck()
{
    if (!options_.GetBool("CheckUpdates")) return false;
    const QDateTime now = QDateTime::currentDateTime();
    const WCalendarDay today{now.date().year(), now.date().month(), now.date().day()};
    // The time of day is passed in seconds, so one o'clock in the morning is 3600.
    if (!IsNewsCheckDue(options_.GetDate("LastUpdate"), options_.GetInt("UpdatePeriod"), today,
                        now.time().msecsSinceStartOfDay() / 1000))
        return false;
    // Stored first: a check that fails or is declined waits for the next period too.
    options_.SetDate("LastUpdate", today);
    CheckForUpdates();
    return true;
}

// False only when the user declines. True means that the check was handed to netDirect_, not that
// it found or reached anything.
bool TLogoAppForm::CheckForUpdates()
{
    const QString question = QStringLiteral(
        "Do you want Kinloom to check for updates and news?\r\rAn Internet connection is required for this "
        "check.\rYou can disable this feature by going to the Options Dialog Box");
    bool yes = false;
    // When set, askUpdate_ stands in for the message box and gets the text with its carriage
    // returns unchanged.
    if (askUpdate_) {
        yes = askUpdate_(question);
    } else {
        // A carriage return alone does not break a line here.
        QString shown = question;
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        yes = QMessageBox::question(this, QStringLiteral("Orvelle Kinloom Pellam - Updates and News"), shown,
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
    }
    if (!yes) return false;
    netDirect_->Title = QStringLiteral("Orvelle Kinloom Pellam Updates");
    netDirect_->URL = FromCoreText(options_.GetText("NewsURL"));
    netDirect_->Check(QStringLiteral("PellamVER"), QString::fromLatin1(KINLOOM_VERSION), QStringLiteral("Kinloom for Pellam"));
    return true;
}

void TLogoAppForm::SetLaunchArgs(const WLaunchArgs& args)
{
    // Kept until FirstShown, because a person, tab or highlighting can only be applied after the
    // file has been opened.
    launch_ = args;
    SetFileToOpen(args.File);
}

// Applies the person, the highlighting and the tab, in that order. One that can't be used adds a
// line to the problems and the next is still tried. The choices are emptied afterwards, so a file
// opened later starts without them.
void TLogoAppForm::ApplyLaunchChoices()
{
    QStringList problems = launch_.Problems;
    if (!launch_.Person.isEmpty()) {
        const WABSCollection* collection = Collection();
        // 0 stands for no match. It is also the value without a document, which is why that case
        // is told apart first.
        const int ind = collection ? ResolveIndividualId(*collection, launch_.Person.toStdString()) : 0;
        if (!collection) {
            problems << QStringLiteral("No file is open to show the individual \"%1\"").arg(launch_.Person);
        } else if (ind == 0) {
            problems << QStringLiteral("No individual \"%1\" in this file").arg(launch_.Person);
        } else {
            SetActiveIndividual(ind);
        }
    }
    if (!launch_.Highlight.isEmpty()) {
        std::string numbered;
        WCombinationError error;
        // Without a file the combination isn't resolved at all. With one, ResolveCombination fills
        // either numbered or error.
        if (!Collection()) {
            problems << QStringLiteral("No file is open to highlight");
        } else if (!ResolveCombination(ToCoreText(launch_.Highlight), numbered, error)) {
            problems << QStringLiteral("Highlight: %1").arg(FromCoreText(error.Message));
        } else {
            // The combination shows in the highlighting panel, applied.
            SetHighlightCombination(numbered);
            // Without the toggle, so the panel ends up open even if this page was already the
            // chosen one.
            ShowSidePanel(kSideHighlighting, false);
        }
    }
    if (!launch_.Tab.isEmpty()) {
        const int tab = TabFromName(launch_.Tab);
        if (tab < 0) {
            // The message lists the usable names from the table the lookup reads, so the two can't
            // differ.
            problems << QStringLiteral("No tab \"%1\" (the tabs are %2)").arg(launch_.Tab, TabNames());
        } else {
            SelectTab(tab);
        }
    }
    launch_ = WLaunchArgs{};
    if (problems.isEmpty()) return;
    // Kept until the next message: the load's own status clearing would hide it.
    clearStatusTimer_.stop();
    SetStatusPanelText(0, problems.join(QStringLiteral("; ")));
}

// True when the caller runs inside a load or a progress tick, that is, when a loop further down
// the stack still uses the document.
bool TLogoAppForm::IsInsideLongLoop() const
{
    return loader_.IsLoading() || progress_.IsInsideTick();
}

// Closes at once when the window is idle. Inside a long loop it cancels the loop, refuses the
// close and leaves the second try to deferredClose_, so the document isn't freed under running
// code.
void TLogoAppForm::closeEvent(QCloseEvent* event)
{
    Guarded(this, [&] {
        if (IsInsideLongLoop()) {
            // A loop below us on the stack is using the document: ask it to
            // stop and close once it has returned.
            wait_.Cancel();
            event->ignore();
            deferredClose_.start();
            return;
        }
        // Done before the base class handles the event, while the panel and the window are still
        // visible as the user left them.
        SaveStateOnClose();
        if (helpViewer_) helpViewer_->close();
        QMainWindow::closeEvent(event);
    });
}

void TLogoAppForm::RetryDeferredClose()
{
    if (IsInsideLongLoop()) return;
    // Stopped before close, since closeEvent starts the timer again if another long loop has
    // begun.
    deferredClose_.stop();
    close();
}

// Puts the session's state into options_; the destructor writes it to the file with Save.
void TLogoAppForm::SaveStateOnClose()
{
    // Stopped first, because the search page's callbacks can open files and change settings, which
    // would alter what is being stored here.
    fileSearch_->StopAndWait();
    options_.SetInt("LastID", GetActiveIndividual());
    options_.SetBool("LastPanelState", sidePanel_->isVisible());
    options_.SetInt("LastPanel", sidePage_);
    // A hidden panel keeps the width noted when it was hidden; only a visible one is measured now.
    if (sidePanel_->isVisible()) panelWidth_ = sidePanel_->width();
    options_.SetInt("LastPanelWidth", panelWidth_);
    for (TViewPage* page : pages_) page->SaveSettings();
    options_.SetText("LastDrive", ToPath(sidePanel_->Directory()->Drive()));
    options_.SetText("LastDir", ToPath(sidePanel_->Directory()->Folder()));
    SaveWindowPlacement(options_, *this);
}

// ------------------------------------------------------------------ documents

QString TLogoAppForm::CurrentFileName() const
{
    return FromPath(loader_.GetCurrentFileName());
}

void TLogoAppForm::SetFileToOpen(const QString& path)
{
    // Made absolute at once, so a later change of the working directory can't turn the name into
    // another file.
    fileToOpen_ = path.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    SetStatusPanelText(0, fileToOpen_);
}

// True also when nothing had to be done: the file was already open, the path was empty, or a load
// was refused. A caller that needs a document must check Collection() too.
bool TLogoAppForm::OpenFile(const QString& path, int fileType)
{
    return OpenSucceeded(OpenFileWithOutcome(path, fileType));
}

WOpenOutcome TLogoAppForm::OpenFileWithOutcome(const QString& path, int fileType)
{
    const std::string file = ToPath(path);
    const WOpenOutcome outcome = loader_.Open(file, fileType);
    // These steps run for every outcome and not just for Loaded, because a load that fails has
    // already freed the previous document and changed the path.
    recent_.Record(file, outcome);
    RebuildRecentMenu();
    UpdateActions();
    WatchCurrentFile();
    return outcome;
}

void TLogoAppForm::ReloadFile()
{
    // Copied before Reload, which clears the controller's name when the load fails; the recent
    // list needs the path that was tried.
    const std::string path = loader_.GetCurrentFileName();
    const WOpenOutcome outcome = loader_.Reload();
    recent_.Record(path, outcome);
    RebuildRecentMenu();
    UpdateActions();
    WatchCurrentFile();
}

void TLogoAppForm::WatchCurrentFile()
{
    // A file replaced by renaming drops out of the watch: watch it afresh
    // after every load.
    if (!fileWatch_.files().isEmpty()) fileWatch_.removePaths(fileWatch_.files());
    // After a failed load there is no document, so nothing is watched.
    if (loader_.HasDocument() && !loader_.GetCurrentFileName().empty()) fileWatch_.addPath(CurrentFileName());
}

void TLogoAppForm::OfferReload()
{
    // The message box runs an event loop in which the timer can fire again; askingReload_ keeps a
    // second question from opening over the first.
    if (askingReload_ || loader_.IsLoading() || !loader_.HasDocument()) return;
    askingReload_ = true;
    const QString text = QStringLiteral("The file has changed on disk. Reload?");
    bool yes;
    if (askReload_) {
        yes = askReload_(text);
    } else {
        yes = QMessageBox::question(this, QString::fromUtf8(ProgramCaption), text, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::Yes) == QMessageBox::Yes;
    }
    askingReload_ = false;
    // Both answers renew the watch, as ReloadFile ends with WatchCurrentFile itself.
    if (yes) ReloadFile();
    else WatchCurrentFile();  // keep listening for the next change
}

void TLogoAppForm::OpenRecentFile(int n)
{
    const std::vector<std::string> paths = recent_.Paths();
    // n is the menu position counted from 1. A position beyond the list or an empty entry is
    // ignored.
    if (n < 1 || n > static_cast<int>(paths.size()) || paths[static_cast<std::size_t>(n - 1)].empty()) return;
    OpenFileWithOutcome(FromPath(paths[static_cast<std::size_t>(n - 1)]));
}

void TLogoAppForm::RunOpenDialog()
{
    QString folder;
    // The start folder is that of the open file, then the side panel's, then the home folder; each
    // is tried only if the one before it is empty.
    if (!loader_.GetCurrentFileName().empty()) folder = QFileInfo(CurrentFileName()).absolutePath();
    if (folder.isEmpty()) folder = sidePanel_->Directory()->Folder();
    if (folder.isEmpty()) folder = QDir::homePath();
    // The patterns stand in both cases, because name matching can distinguish them and files with
    // capital extensions would drop out of the list.
    QFileDialog dialog(this, QStringLiteral("Open Genealogy File"), folder,
                       QStringLiteral("Genealogy files (*.ged *.paf *.sub *.xxx *.GED *.PAF *.SUB *.XXX);;All files (*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Large enough for the Size and Date columns a user picks a file by.
    dialog.setViewMode(QFileDialog::Detail);
    // A window 1200 wide gives a dialog of 900. At the initial 863 the sum gives 647, so the lower
    // bound of 860 applies.
    dialog.resize(std::max(860, width() * 3 / 4), std::max(520, height() * 2 / 3));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    OpenFile(dialog.selectedFiles().constFirst());
}

void TLogoAppForm::RebuildRecentMenu()
{
    const std::vector<std::string> paths = recent_.Paths();
    bool any = false;
    for (int i = 0; i < recentActions_.size(); ++i) {
        QAction* item = recentActions_.at(i);
        const QString path = i < static_cast<int>(paths.size()) ? FromPath(paths[static_cast<std::size_t>(i)]) : QString();
        QString caption = path;
        // A single ampersand in a menu text marks the shortcut letter and disappears, so "A&B.ged"
        // has to be written "A&&B.ged".
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        item->setText(caption);
        item->setVisible(!path.isEmpty());
        // The separator is shown only if at least one entry is, so that an empty list doesn't
        // leave two lines together.
        any = any || !path.isEmpty();
    }
    recentSeparator_->setVisible(any);
}

// Shows the counts of the collection being read. It runs from the timer during a load and once
// more from FinishImportTimer, where loading is already over after a success and the status text
// is emptied.
void TLogoAppForm::ImportTick()
{
    const WABSCollection* collection = loader_.GetCollection();
    // Before the reader exists, and after a failed load has freed it, there is nothing to count
    // and the panels stay as they are.
    if (!collection) return;
    // The first tick comes after a second; from then on the counts move four times a second.
    importTimer_.setInterval(250);
    SetStatusPanelText(0, IsLoading() ? QStringLiteral("(Analyzing - Please Wait...)") : QString());
    ShowCounts(collection);
}

// ------------------------------------------------------------------ WLoadHost

void TLogoAppForm::SetCaption(const std::string& caption)
{
    // The caption contains the path in the file system's bytes, so the whole text is converted as
    // a path.
    setWindowTitle(FromPath(caption));
}

void TLogoAppForm::ShowMessage(const std::string& text, bool isError)
{
    ShowMessageBox(this, MessageText(text), isError);
}

void TLogoAppForm::ShowWaitMessage(const std::string& text, bool showNow, bool cancellable)
{
    // No owner is given: the wait dialog disables the active window.
    wait_.Show(MessageText(text), showNow, cancellable, nullptr);
}

void TLogoAppForm::ShowWaitMessage(const QString& text, bool showNow, bool cancellable)
{
    // Waits started by the window name it as owner, unlike those that come from the load
    // controller.
    wait_.Show(text, showNow, cancellable, this);
}

void TLogoAppForm::HideWaitMessage()
{
    wait_.Hide();
}

bool TLogoAppForm::IsComputingIslands() const
{
    // Also any other long loop on the stack (the highlighting evaluation):
    // the document it reads must not be replaced under it.
    const WABSCollection* collection = Collection();
    return progress_.IsInsideTick() || (collection && AnalysisOf(*collection).IsComputingIslands());
}

WModelOptions TLogoAppForm::GetModelOptions() const
{
    // Filled from the settings on each call, so a new document gets what the options say at that
    // moment.
    WModelOptions model;
    FillModelOptions(options_, model);
    return model;
}

// Makes each user of the collection let go before the controller frees it. It also runs before the
// first load and after an error, when some or all references are null already, so each step must
// cope with being repeated.
void TLogoAppForm::DetachDocument()
{
    if (findBar_) findBar_->AttachDocument(nullptr);
    for (auto& set : columnSets_) set->SetCollection(nullptr);
    // The bar lets go of the highlighter first, because the object it points to is freed further
    // down.
    scroller_->SetHighlighter(nullptr);
    highlighter_ = nullptr;
    scroller_->SetCollection(nullptr);
    for (TViewPage* page : pages_) page->SetCollection(nullptr);
    islandsPanel_->SetCollection(nullptr);
    hlEditor_->SetContext(nullptr);
    // The highlighting belongs to the file it was evaluated on.
    hlColors_.reset();
    hlGroup_.reset();
    UpdateHighlightDescription();
    UpdateActions();
}

void TLogoAppForm::ShowNoDocument()
{
    // Loading is set, so RefreshCurrentTab would not run: the page is shown
    // empty directly.
    if (TViewPage* page = PageForTab(CurrentTab())) page->Rebuild();
}

void TLogoAppForm::StartImportTimer()
{
    // Passing the time also sets the interval back to a second, which the last import left at 250
    // ms.
    importTimer_.start(1000);
}

void TLogoAppForm::FinishImportTimer()
{
    importTimer_.stop();
    ImportTick();
}

void TLogoAppForm::StartClearStatusTimer()
{
    clearStatusTimer_.start();
}

void TLogoAppForm::StopClearStatusTimer()
{
    clearStatusTimer_.stop();
}

void TLogoAppForm::EnableMainArea(bool enabled)
{
    mainArea_->setEnabled(enabled);
}

void TLogoAppForm::ShowCounts(const WABSCollection* collection)
{
    if (!collection) {
        // Panel 0 is left out: it belongs to messages and not to counts.
        for (int panel = 1; panel < StatusPanelCount; ++panel) SetStatusPanelText(panel, QString());
        return;
    }
    SetStatusPanelText(1, CountText("I: ", collection->GetIndividualCount()));
    SetStatusPanelText(2, CountText("F: ", collection->GetMarriageCount()));
    SetStatusPanelText(3, CountText("N: ", collection->GetNoteCount()));
    SetStatusPanelText(4, CountText("S: ", collection->GetSourceCount()));
}

void TLogoAppForm::ShowLoadStatistics(const std::string& fileName, const std::string& loadTime)
{
    general_->SetLoadStatistics(FromPath(fileName), QString::fromStdString(loadTime));
}

// Hands a freshly read collection to each part that shows it. The history bar comes last, because
// setting it makes an individual active and so rebuilds the current page, which needs the pages,
// the column sets and the find bar ready.
void TLogoAppForm::AttachDocument(WABSCollection& collection)
{
    // The pages' stored contents belong to the previous file, so each page id is marked as out of
    // date.
    rebuildFlags_.fill(true);
    if (collection.GetFileType() != kFileTypeGEDCOM && rawView_) {
        rawView_ = false;
        // setChecked doesn't emit triggered, so ToggleRawView won't run from this; the member and
        // the pages are set here directly.
        Action(WAction::RawData)->setChecked(false);
        for (TViewPage* page : pages_) page->SetRawView(false);
    }
    for (TViewPage* page : pages_) page->SetCollection(&collection);
    for (auto& set : columnSets_) set->SetCollection(&collection);
    islandsPanel_->SetCollection(&collection);
    // A new file starts with one unset condition.
    hlEditor_->SetContext(&collection, [this](int preset) { return PickIndividual(preset); });
    hlEditor_->SetHLStrings(QStringLiteral("1"));
    // The choice is read before the texts are replaced and put back after. Both lists have four
    // items, so the number stays valid.
    const int chosen = findSelector_->ItemSelected();
    findSelector_->SetItemString(QString::fromLatin1(collection.GetFileType() == kFileTypeGEDCOM ? kGEDCOMFindItems
                                                                                                : kOtherFindItems));
    findSelector_->SetItemSelected(chosen);
    findBar_->AttachDocument(&collection);
    ApplyDisplaySettings();
    UpdateActions();
    // The bar makes the first individual active, which rebuilds the current
    // tab; a file without individuals has no active one, so rebuild here.
    scroller_->SetCollection(&collection);
    if (collection.GetIndividualCount() < 1) RefreshCurrentTab();
    UpdateActions();
}

// ------------------------------------------------------------------ status bar

void TLogoAppForm::SetStatusPanelText(int panel, const QString& text)
{
    if (panel < 0 || panel >= StatusPanelCount) return;
    statusPanels_[static_cast<std::size_t>(panel)]->setText(text);
    // The text of panel 0 can be longer than the panel, so its tool tip repeats it in full; the
    // count panels get none.
    statusPanels_[static_cast<std::size_t>(panel)]->setToolTip(panel == 0 ? text : QString());
}

QString TLogoAppForm::StatusPanelText(int panel) const
{
    if (panel < 0 || panel >= StatusPanelCount) return {};
    return statusPanels_[static_cast<std::size_t>(panel)]->text();
}

// ------------------------------------------------------------------ active individual

int TLogoAppForm::GetActiveIndividual() const
{
    return scroller_->GetActiveIndividual();
}

void TLogoAppForm::SetActiveIndividual(int ind)
{
    // The change comes back through the bar's activeChanged signal, and OnActiveChanged then
    // updates the page and the actions.
    scroller_->SetActiveIndividual(ind);
}

void TLogoAppForm::OnActiveChanged()
{
    findBar_->ShowActive();
    // Only the current page follows the move. The others are rebuilt by ChangeTab when the user
    // turns to them.
    RefreshCurrentTab();
    UpdateActions();
}

// ------------------------------------------------------------------ tabs

TViewPage* TLogoAppForm::PageForTab(int tab) const
{
    // A number outside the tabs, such as the -1 of a failed name lookup, gives null, and callers
    // test for it.
    if (tab < 0 || tab >= TabCount) return nullptr;
    return pages_[static_cast<std::size_t>(tab)];
}

int TLogoAppForm::CurrentTab() const
{
    return tabBar_->currentIndex();
}

void TLogoAppForm::SelectTab(int tab)
{
    if (tab < 0 || tab >= TabCount) return;
    // The tab bar sends no signal when the index stays the same, so the current tab is rebuilt
    // directly.
    if (tab == tabBar_->currentIndex()) {
        ChangeTab(tab);
    } else {
        tabBar_->setCurrentIndex(tab);  // currentChanged runs ChangeTab
    }
}

void TLogoAppForm::ChangeTab(int tab)
{
    TViewPage* page = PageForTab(tab);
    if (!page) return;
    // Set before the page is rebuilt, so the mode already fits the new tab while its page is being
    // filled.
    highlightedMode_ = tab == TabHighlighted;
    pageStack_->setCurrentIndex(tab);
    RefreshCurrentTab();
    options_.SetInt("LastTab", tab);
}

void TLogoAppForm::RefreshCurrentTab()
{
    // A half-read collection must not be shown. The load catches up itself, since AttachDocument
    // leads to a rebuild once loading is over.
    if (IsLoading()) return;
    TViewPage* page = PageForTab(CurrentTab());
    if (!page) return;
    // No island or highlighting choice may start while a tab is being built.
    sidePanel_->setEnabled(false);
    try {
        page->Rebuild();
        if (sidePanel_->isVisible() && sidePage_ == kSideIslands) islandsPanel_->Refresh();
    } catch (...) {
        // The panel has to be enabled on this way out too, or one failed rebuild would leave it
        // unusable.
        sidePanel_->setEnabled(true);
        throw;
    }
    sidePanel_->setEnabled(true);
}

void TLogoAppForm::IslandsCounted()
{
    RefreshCurrentTab();
    // RefreshCurrentTab refreshes the islands panel only while it is showing, so it is asked here
    // again for the case that it is hidden.
    islandsPanel_->Refresh();
    UpdateActions();
}

void TLogoAppForm::IslandViewChanged()
{
    // The history and every ordering belong to the old view.
    rebuildFlags_.fill(true);
    scroller_->ResetView();
    RefreshCurrentTab();
    UpdateActions();
}

void TLogoAppForm::RedisplayCurrentTab()
{
    if (IsLoading()) return;
    // Who belongs on the highlighted list may have changed with the highlighting, so that list is
    // marked for a rebuild even when another tab is current.
    rebuildFlags_[kPageHighlighted] = true;
    if (TViewPage* page = PageForTab(CurrentTab())) page->Redisplay();
    if (sidePanel_->isVisible() && sidePage_ == kSideIslands) islandsPanel_->Refresh();
}

// Reads the flag and clears it in one step, so the caller that gets true has to do the rebuild;
// the next caller gets false until the flag is raised again. RebuildFlag looks without clearing.
bool TLogoAppForm::TakeRebuildFlag(int pageId)
{
    if (pageId < 0 || pageId >= kPageIdCount) return false;
    const bool set = rebuildFlags_[static_cast<std::size_t>(pageId)];
    rebuildFlags_[static_cast<std::size_t>(pageId)] = false;
    return set;
}

bool TLogoAppForm::RebuildFlag(int pageId) const
{
    return pageId >= 0 && pageId < kPageIdCount && rebuildFlags_[static_cast<std::size_t>(pageId)];
}

void TLogoAppForm::ToggleRawView()
{
    rawView_ = Action(WAction::RawData)->isChecked();
    for (TViewPage* page : pages_) page->SetRawView(rawView_);
    RedisplayCurrentTab();
}

// ------------------------------------------------------------------ side panel

void TLogoAppForm::ShowSidePanel(int page, bool toggle)
{
    if (page < kSideDirectory || page > kSideHighlighting) return;
    // With toggle, choosing the page already selected switches the panel between hidden and shown.
    // Another page, or a call without toggle, leaves the panel open.
    if (toggle && page == sidePage_) {
        if (sidePanel_->isVisible()) {
            panelWidth_ = sidePanel_->width();
            sidePanel_->hide();
        } else {
            sidePanel_->show();
        }
    } else {
        sidePanel_->show();
    }
    if (sidePanel_->isVisible()) {
        QList<int> sizes = splitter_->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        // Sizes of 0 and 1000 with a remembered width of 200 become 200 and 800. A panel that
        // already has 80 pixels or more keeps its size, and a total that is too small is left
        // alone.
        if (sizes.value(0) < kMinimumPanelWidth && total > panelWidth_)
            splitter_->setSizes({panelWidth_, total - panelWidth_});
    }
    sidePage_ = page;
    sidePanel_->ShowPage(page);
    // Indexed by the side page's number, which the check at the top has bounded.
    static const int topics[4] = {16, 13, 15, 14};
    // Pages that are not part of the program yet have nothing to explain.
    if (sidePanel_->IsPageAvailable(page)) ShowQuickHelp(topics[page]);
    if (page == kSideIslands && sidePanel_->isVisible() && !IsLoading()) islandsPanel_->Refresh();
}

bool TLogoAppForm::IsSidePanelVisible() const
{
    return sidePanel_->isVisible();
}

// ------------------------------------------------------------------ wait and busy

void TLogoAppForm::BeginBusy()
{
    // Each call needs its EndBusy on every way out, exceptions included, as in
    // ApplyHighlightCombination.
    busy_.Begin();
}

void TLogoAppForm::EndBusy()
{
    busy_.End();
}

// ------------------------------------------------------------------ help

void TLogoAppForm::ShowQuickHelp(int topic)
{
    // A topic that isn't due ends here and isn't queued. One that is queued gets asked again when
    // its turn comes.
    if (!quickHelp_.IsDue(topic)) return;
    const WQuickHelpTopic* entry = FindQuickHelpTopic(topic);
    if (!entry) return;
    // One dialog at a time, and none while the wait message may show: the
    // topic waits its turn instead.
    if (quickHelpShowing_ || holdQuickHelp_ || wait_.Depth() > 0 || IsLoading()) {
        if (std::find(pendingQuickHelp_.begin(), pendingQuickHelp_.end(), topic) == pendingQuickHelp_.end())
            pendingQuickHelp_.push_back(topic);
        return;
    }
    quickHelpShowing_ = true;
    bool stop = false;
    {
        TInitHelpDialog dialog(*entry, [this](int number) { Guarded(this, [&] { ShowHelpTopic(number); }); }, this);
        // Modal to this window only: the manual its links open stays usable.
        dialog.setWindowModality(Qt::WindowModal);
        dialog.raise();
        dialog.exec();
        // Read while the dialog still exists, as it is destroyed at the end of this block, before
        // the topic is marked as shown.
        stop = dialog.StopDisplaying();
    }
    quickHelpShowing_ = false;
    quickHelp_.MarkShown(topic, stop);
    // The next topic starts from a fresh event and not from inside this call, so a long queue
    // doesn't nest one dialog in another.
    if (!pendingQuickHelp_.empty())
        QTimer::singleShot(0, this, [this] { Guarded(this, [this] { ShowPendingQuickHelp(); }); });
}

void TLogoAppForm::ShowPendingQuickHelp()
{
    // If something blocks, the queue stays as it is; the end of the wait message or of the showing
    // dialog tries again.
    while (!quickHelpShowing_ && !holdQuickHelp_ && wait_.Depth() == 0 && !IsLoading() && !pendingQuickHelp_.empty()) {
        const int topic = pendingQuickHelp_.front();
        // Taken off before it is shown, because ShowQuickHelp adds a blocked topic again only when
        // it isn't in the queue.
        pendingQuickHelp_.erase(pendingQuickHelp_.begin());
        // A topic switched off meanwhile (the "Stop displaying" box) is dropped;
        // one that shows schedules the next when it is closed.
        if (quickHelp_.IsDue(topic)) {
            ShowQuickHelp(topic);
            return;
        }
    }
}

void TLogoAppForm::ResetQuickHelp()
{
    quickHelp_.Reset();
    // The rebuild gives the current page the chance to ask for its topic again at once instead of
    // at the next change of tab.
    RefreshCurrentTab();
}

void TLogoAppForm::ShowHelpTopic(int topic)
{
    // Created on first use and then kept, so later topics open in the same window.
    if (!helpViewer_) helpViewer_ = new THelpViewer(this);
    helpViewer_->ShowTopic(topic);
}

THelpViewer* TLogoAppForm::HelpViewer() const
{
    return helpViewer_.data();
}

void TLogoAppForm::ShowUserManual()
{
    if (!helpViewer_) helpViewer_ = new THelpViewer(this);
    helpViewer_->ShowContents();
}

void TLogoAppForm::ShowAbout()
{
    TAboutBox about(this);
    about.exec();
}

// Climbs from the widget to its parents and returns the first positive number, so a page's own
// topic beats the one of the area around it. Without a focused widget, or without a number on the
// way up, the result is 0 and F1 opens the contents.
int TLogoAppForm::HelpContextOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant number = w->property("helpContext");
        if (number.isValid() && number.toInt() > 0) return number.toInt();
    }
    return 0;
}

void TLogoAppForm::ShowContextHelp()
{
    const int topic = HelpContextOf(QApplication::focusWidget());
    if (topic > 0) {
        ShowHelpTopic(topic);
    } else {
        ShowUserManual();
    }
}

// ------------------------------------------------------------------ options

void TLogoAppForm::ShowOptionsDialog()
{
    TOptionsDlg dialog(options_, this);
    if (dialog.exec() == QDialog::Accepted) ApplyOptions();
}

void TLogoAppForm::ApplyOptions()
{
    // Written before anything is applied, so an error in a later step doesn't lose what the user
    // chose.
    options_.Save();
    // Names, places and ages are built from these when a view asks.
    if (WABSCollection* collection = loader_.GetCollection(); collection && !IsLoading())
        collection->SetOptions(GetModelOptions());
    // The colours, ages and names the conditions read may have changed.
    if (hlGroup_) ApplyHighlightCombination(hlGroup_->GetConditionString());
    // ApplyHighlightCombination redraws only after a successful evaluation; this call covers a
    // window without highlighting and an evaluation that was cancelled.
    RedisplayCurrentTab();
    scroller_->RedrawLabel();
    ApplyDisplaySettings();
    UpdateHighlightDescription();
    ApplyFontSize();
}

void TLogoAppForm::ApplyFontSize()
{
    int size = options_.GetInt("FontSize");
    int rowHeight = options_.GetInt("GridHeight");
    // A font size of 0 means that the sizes are not set yet: 8 and 14 are used and also stored, so
    // the settings agree with the screen.
    if (size == 0) {
        options_.SetInt("FontSize", 8);
        options_.SetInt("GridHeight", 14);
        size = 8;
        rowHeight = 14;
    }
    if (rowHeight < 1) rowHeight = 14;
    // Scaled after reading and never stored, or the height would grow again with each call on a
    // desktop with large fonts.
    rowHeight = ScaledForLargeFonts(rowHeight);
    for (TViewPage* page : pages_) page->ApplyFontSize(size, rowHeight);
    islandsPanel_->ApplyFontSize(size, rowHeight);
    scroller_->SetFontSize(size);
}

void TLogoAppForm::ApplyDisplaySettings()
{
    QPalette palette = highlightStrip_->palette();
    // The settings hold a colour as a signed int; the cast keeps its bits for the conversion.
    palette.setColor(QPalette::Window, ColorFromNumber(static_cast<quint32>(options_.GetInt("HLCol"))));
    palette.setColor(QPalette::WindowText, ColorFromNumber(static_cast<quint32>(options_.GetInt("HLTCol"))));
    highlightStrip_->setPalette(palette);
    islands_->ApplyDisplaySettings();
    islandsPanel_->ApplyDisplaySettings();
    hlEditor_->SetManualApply(options_.GetBool("HLManual"));
}

namespace {

// The highlighting group as the views ask it for colours.
class WGroupColors : public WHighlightColors {
public:
    // Holds a reference and no copy, so the group must outlive this object. Both DetachDocument
    // and ApplyHighlightCombination free the adapter before they free or replace the group.
    explicit WGroupColors(const WHLGroup& group) : group_(group) {}
    bool IsHighlighted(int ind) const override { return group_.IsHighlighted(ind); }
    std::uint32_t GetBackgroundColor(int ind) const override { return group_.GetBackgroundColor(ind); }
    std::uint32_t GetTextColor(int ind) const override { return group_.GetTextColor(ind); }

private:
    const WHLGroup& group_;
};

} // namespace

void TLogoAppForm::SetHighlightCombination(const std::string& combination)
{
    // Goes through the editor and not straight to ApplyHighlightCombination, so the panel's rows
    // show the same combination as the views. Without a finished document the call does nothing.
    if (!Collection() || IsLoading()) return;
    hlEditor_->SetHLStrings(FromCoreText(combination));
    hlEditor_->Apply();
}

void TLogoAppForm::HighlightingChanged()
{
    if (!Collection() || IsLoading()) return;
    // Changes made while the highlighting is evaluated are reported again
    // once it is done.
    hlEditor_->SetBusy(true);
    try {
        ApplyHighlightCombination(ToCoreText(hlEditor_->HLStrings()));
    } catch (...) {
        // The busy state has to end before the exception travels on, or the editor would keep
        // waiting for an evaluation that is over.
        hlEditor_->SetBusy(false);
        throw;
    }
    hlEditor_->SetBusy(false);
}

// Builds a new group from the combination, evaluates it behind a cancellable wait message and only
// then puts it in place of the old one. False means that nothing was replaced: there was no
// finished document, or the user cancelled.
bool TLogoAppForm::ApplyHighlightCombination(const std::string& combination)
{
    // During a load GetCollection already returns the half-read collection, so HasDocument is
    // asked first.
    WABSCollection* collection = loader_.HasDocument() ? loader_.GetCollection() : nullptr;
    if (!collection || IsLoading()) return false;
    // An empty combination (a row still unset) gives a group without
    // conditions: nobody is highlighted and the strip asks for a condition.
    auto group = std::make_unique<WHLGroup>(collection);
    group->SetMessageHandler([this](const std::string& message) { ShowMessage(message, true); });
    group->SetConditionString(combination);
    // The group gets its colours when it is built, which is why ApplyOptions runs the whole
    // evaluation again after a change of settings.
    group->SetHighlightColors(static_cast<std::uint32_t>(options_.GetInt("HLCol")),
                              static_cast<std::uint32_t>(options_.GetInt("HLTCol")));
    // The new group is evaluated for everyone before it replaces the old
    // one, so Cancel leaves the highlighting as it was and drawing never
    // evaluates afterwards.
    BeginBusy();
    ShowWaitMessage(QString::fromLatin1(kCalculatingMessage), false, true);
    bool done = false;
    try {
        done = group->RecalculateAll(progress_);
    } catch (...) {
        // Closes the wait message and the busy state on this way out as well. The new group is
        // dropped with the exception and the old one stays in use.
        HideWaitMessage();
        EndBusy();
        throw;
    }
    HideWaitMessage();
    EndBusy();
    if (!done) {
        // Without this stop a clearing still pending from the load could wipe the message before
        // it was read.
        clearStatusTimer_.stop();
        SetStatusPanelText(0, QStringLiteral("Highlighting cancelled: the previous highlighting is kept"));
        UpdateHighlightDescription();
        return false;
    }
    // The bar and highlighter_ let go before hlColors_ is freed, and the adapter goes before the
    // group it refers to. The same steps are then taken forwards with the new group.
    scroller_->SetHighlighter(nullptr);
    highlighter_ = nullptr;
    hlColors_.reset();
    hlGroup_ = std::move(group);
    hlColors_ = std::make_unique<WGroupColors>(*hlGroup_);
    highlighter_ = hlColors_.get();
    scroller_->SetHighlighter(highlighter_);
    UpdateHighlightDescription();
    RedisplayCurrentTab();
    UpdateActions();
    return true;
}

// Lets the user choose a person for a condition and returns the index. 0 means that none was
// chosen: the dialog was cancelled, or there is no document or no order to search in.
int TLogoAppForm::PickIndividual(int preset)
{
    WFindOrders* orders = findBar_ ? findBar_->Controller().Orders() : nullptr;
    if (!orders || !Collection()) return 0;
    WSortWait wait{[this] { ShowWaitMessage(QString::fromLatin1(kSortingMessage), true, false); },
                   [this] { HideWaitMessage(); }, &progress_};
    TdlgQuickFind dialog(options_, *orders, highlighter_, wait, this);
    // A condition that has no person yet passes 0 as preset, and the dialog then starts at the
    // active individual.
    dialog.SetSelected(preset > 0 ? preset : GetActiveIndividual());
    return dialog.exec() == QDialog::Accepted ? dialog.GetSelected() : 0;
}

void TLogoAppForm::UpdateHighlightDescription()
{
    // The condition and the panel's state come from the highlighting; until a
    // condition exists there is no highlighter and the strip stays hidden.
    WHighlightStripFacts facts;
    // The window only collects the facts; ComputeHighlightStrip decides on visibility, text and
    // height. Call this after each change to the settings, the group or the editor's apply state,
    // since nothing updates the strip by itself.
    facts.ShowSetting = options_.GetBool("HLText");
    facts.HasHighlighter = highlighter_ != nullptr;
    facts.ApplyPending = hlEditor_->IsApplyPending();
    facts.ConditionRows = hlEditor_->GetRowCount();
    if (hlGroup_) facts.Description = hlGroup_->GetDescription();
    const WHighlightStrip strip = ComputeHighlightStrip(facts);
    if (!strip.Visible) {
        highlightStrip_->hide();
        return;
    }
    highlightStrip_->setText(FromCoreText(strip.Text));
    highlightStrip_->setFixedHeight(strip.Height);
    highlightStrip_->show();
}

// ------------------------------------------------------------------ actions

QAction* TLogoAppForm::Action(WAction which) const
{
    const auto it = actions_.find(which);
    // An action not created yet gives null, which a caller during construction has to expect.
    return it == actions_.end() ? nullptr : it->second;
}

QAction* TLogoAppForm::TabAction(int tab) const
{
    return tab >= 0 && tab < TabCount ? tabActions_[static_cast<std::size_t>(tab)] : nullptr;
}

// Collects the state the rules depend on, lets ComputeActionEnables decide, and copies the answer
// to the actions and find controls. Actions not listed here, such as Exit and Options, are left
// alone. It must be called after each change of document, history, highlighting or find state.
void TLogoAppForm::UpdateActions()
{
    WActionFacts facts;
    const WABSCollection* collection = Collection();
    facts.Loaded = collection != nullptr;
    facts.FileType = collection ? collection->GetFileType() : 0;
    // The null checks on scroller_ and findBar_ let this run before those parts of the window
    // exist.
    facts.CanGoBack = scroller_ && scroller_->Navigator().CanGoBack();
    facts.CanGoForward = scroller_ && scroller_->Navigator().CanGoForward();
    facts.HasHighlighter = highlighter_ != nullptr;
    // These three features are part of the program in every state, so the rules get a constant;
    // the other facts vary.
    facts.FindAvailable = true;
    facts.UpdateCheckAvailable = true;
    facts.PrintAvailable = true;
    facts.FindActive = findBar_ && findBar_->IsFindEnabled();
    const WActionEnables e = ComputeActionEnables(facts);
    Action(WAction::Open)->setEnabled(e.Open);
    Action(WAction::Back)->setEnabled(e.Back);
    Action(WAction::Forward)->setEnabled(e.Forward);
    Action(WAction::Print)->setEnabled(e.Print);
    Action(WAction::DirectoryPanel)->setEnabled(e.DirectoryPanel);
    Action(WAction::FileSearchPanel)->setEnabled(e.FileSearchPanel);
    Action(WAction::HighlightingPanel)->setEnabled(e.HighlightingPanel);
    Action(WAction::IslandsPanel)->setEnabled(e.IslandsPanel);
    Action(WAction::RawData)->setEnabled(e.RawData);
    Action(WAction::QuickFind)->setEnabled(e.QuickFind);
    Action(WAction::AdvancedFind)->setEnabled(e.AdvancedFind);
    Action(WAction::FindPrevious)->setEnabled(e.FindPrevious);
    Action(WAction::FindNext)->setEnabled(e.FindNext);
    Action(WAction::Reload)->setEnabled(e.Reload);
    Action(WAction::NextHighlighted)->setEnabled(e.NextHighlighted);
    Action(WAction::PreviousHighlighted)->setEnabled(e.PreviousHighlighted);
    Action(WAction::CheckUpdates)->setEnabled(e.CheckForUpdates);
    // The selector and the find box are plain widgets on the tool bar, so they don't follow the
    // find actions and are switched separately.
    if (findSelector_) findSelector_->setEnabled(e.FindSelector);
    if (findBox_) findBox_->setEnabled(e.FindBox);
}

} // namespace kinloom
