#pragma once
// TLogoAppForm, the main window. It owns the loaded document (through the
// load driver), the active-individual bar with its history, the tab pages,
// the side panel, the wait message and the timers, and it holds the settings
// by reference (main() owns them and outlives the window).
//
// Order of life: created with no document and tab 0 current; on first show
// the quick help, the saved placement, the recent-files menu and then the
// file named on the command line or the Open dialog; on close the window's
// state goes into the settings (a close during a load first cancels it and
// waits for it to unwind); on destruction the document is freed and the
// settings file written.
//
// Every slot, event handler and timer runs through Guarded: a WError shows
// its message and never reaches Qt.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "analysis/ListColumns.h"
#include "app/LaunchArgs.h"
#include "app/LoadController.h"
#include "app/OptionsColumnSettings.h"
#include "app/QuickHelp.h"
#include "app/RecentFiles.h"
#include "app/WaitDlg.h"
#include "views/ViewPage.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QToolBar;

namespace kinloom {

class THelpViewer;
class TGeneralTab;
class TInternetTab;
class TIslandsPanel;
class TNetDirect;
class TIslandsTab;
class TListTab;
class TPrintDlg;
class TSidePanel;
class WHLGroup;
class TFindBar;
class TFileSearchPage;
class TSourcesTab;
class WIndScroll;
class WOptions;
class WSelectionButton;
struct WActionEnables;

inline constexpr const char* ProgramCaption = "Orvelle Kinloom Pellam 1.23";

enum class WAction {
    Open, Print, Exit,
    Back, Forward,
    FindNext, FindPrevious, NextHighlighted, PreviousHighlighted, QuickFind, AdvancedFind,
    DirectoryPanel, FileSearchPanel, HighlightingPanel, IslandsPanel,
    RawData, Reload,
    Options, CheckUpdates,
    UserManual, ResetQuickHelp, About,
};

class TLogoAppForm : public QMainWindow, private WLoadHost, private WViewHost {
    Q_OBJECT
public:
    static constexpr int StatusPanelCount = 5;
    static constexpr int TabCount = 10;
    enum Tab {
        TabGeneral, TabIndividual, TabFamily, TabPedigree, TabDescendants,
        TabList, TabHighlighted, TabIslands, TabSources, TabInternet
    };

    explicit TLogoAppForm(WOptions& options, QWidget* parent = nullptr);
    ~TLogoAppForm() override;

    // The file named on the command line, opened when the window is first shown.
    void SetFileToOpen(const QString& path);
    const QString& FileToOpen() const { return fileToOpen_; }
    // The whole command line: the file, then the person made active and the
    // tab shown once it is loaded. What cannot be done is told in the status bar.
    void SetLaunchArgs(const WLaunchArgs& args);

    // ---- documents ----
    // The load driver: true when there was nothing to do or the file loaded.
    bool OpenFile(const QString& path, int fileType = 0);
    WOpenOutcome OpenFileWithOutcome(const QString& path, int fileType = 0);
    void ReloadFile();
    // The open file changed on disk (another program re-exported it, cut it
    // short or removed it): asks "The file has changed on disk. Reload?" and
    // reloads on yes, keeping the active individual. Called by the watch on
    // the open file once its changes settle; nothing while a load runs.
    void OfferReload();
    // Replaces the question (tests answer it without a dialog); empty
    // restores the message box. Returns yes or no.
    using WReloadQuestion = std::function<bool(const QString& text)>;
    void SetReloadQuestion(WReloadQuestion ask) { askReload_ = std::move(ask); }
    // Paths the window watches for changes (the open file, or nothing).
    QStringList WatchedFiles() const { return fileWatch_.files(); }
    // Opens recent-file item n (1..10).
    void OpenRecentFile(int n);
    // The Open dialog, then OpenFile with its choice.
    void RunOpenDialog();
    const WABSCollection* Collection() const { return loader_.HasDocument() ? loader_.GetCollection() : nullptr; }
    QString CurrentFileName() const;
    bool IsLoading() const { return loader_.IsLoading(); }

    // ---- status bar ----
    // Panel 0 holds a passing message; panels 1 to 4 the document's counts.
    void SetStatusPanelText(int panel, const QString& text);
    QString StatusPanelText(int panel) const;

    // ---- active individual ----
    int GetActiveIndividual() const override;
    void SetActiveIndividual(int ind) override;
    WIndScroll* IndividualBar() const { return scroller_; }

    // ---- tabs ----
    void SelectTab(int tab);
    int CurrentTab() const;
    TViewPage* PageForTab(int tab) const;
    TGeneralTab* GeneralTab() const { return general_; }
    TSourcesTab* SourcesTab() const { return sources_; }
    TListTab* ListTab() const { return list_; }
    TListTab* HighlightedTab() const { return highlightedList_; }
    TIslandsTab* IslandsTab() const { return islands_; }
    TIslandsPanel* IslandsPanel() const { return islandsPanel_; }
    TInternetTab* InternetTab() const { return internet_; }
    bool IsHighlightedMode() const { return highlightedMode_; }
    void RefreshCurrentTab();
    void RedisplayCurrentTab();
    bool RebuildFlag(int pageId) const;

    // ---- side panel ----
    void ShowSidePanel(int page, bool toggle);
    bool IsSidePanelVisible() const;
    int SidePage() const { return sidePage_; }
    TSidePanel* SidePanel() const { return sidePanel_; }
    TFileSearchPage* FileSearchPage() const { return fileSearch_; }

    // ---- wait message and busy cursor ----
    void ShowWaitMessage(const QString& text, bool showNow, bool cancellable) override;
    void HideWaitMessage() override;
    bool WaitCancelled() const { return wait_.IsCancelled(); }
    WWaitMessage& WaitMessage() { return wait_; }
    WGuiProgress& Progress() { return progress_; }
    void BeginBusy() override;
    void EndBusy() override;
    int BusyDepth() const { return busy_.Depth(); }

    // ---- help ----
    // Shows the topic's dialog when it is due. Asked for while the wait
    // message is up (during a load, say) or while another topic shows, the
    // topic waits and shows once that is over: no dialog ever sits under or
    // over the wait dialog.
    void ShowQuickHelp(int topic) override;
    const std::vector<int>& PendingQuickHelp() const { return pendingQuickHelp_; }
    void ResetQuickHelp();
    void ShowHelpTopic(int topic);
    void ShowUserManual();
    void ShowAbout();
    // F1: the topic of the area that has the focus.
    void ShowContextHelp();
    static int HelpContextOf(const QWidget* widget);
    THelpViewer* HelpViewer() const;

    // ---- reports ----
    // The print dialog on the page of the visible tab, with the window's
    // active individual, family marriage, column sets, orderings and
    // highlighting; none without a loaded file.
    std::unique_ptr<TPrintDlg> CreatePrintDialog();
    void ShowPrintDialog();

    // ---- options ----
    void ShowOptionsDialog();
    // What OK in the Options dialog does after storing the values.
    void ApplyOptions();
    void ApplyFontSize();
    void ApplyDisplaySettings();

    // ---- updates and news ----
    // "Check for Updates": asks first; on yes shows the news dialog, which
    // fetches the news file. Nothing leaves the machine on no. True on yes.
    bool CheckForUpdates();
    // The start-up check: when CheckUpdates is set and UpdatePeriod days
    // have passed since LastUpdate, CheckForUpdates; LastUpdate becomes
    // today whatever the answer. True when it was due.
    bool RunStartupUpdateCheck();
    TNetDirect* UpdateChecker() const { return netDirect_; }
    // Replaces the consent question (tests answer it without a dialog);
    // empty restores the message box.
    void SetUpdateQuestion(WReloadQuestion ask) { askUpdate_ = std::move(ask); }

    // ---- highlighting ----
    // The highlighting of the window from a combination text (conditions
    // joined by ";A;" and ";O;"); empty text removes it. Evaluated under the
    // wait message, then every view draws with it.
    // The combination is written into the highlighting panel and applied.
    void SetHighlightCombination(const std::string& combination);
    // The highlighting panel of the side panel.
    class WHLGuiColMan* HighlightingPanel() const { return hlEditor_; }
    // ---- highlighting description strip ----
    void UpdateHighlightDescription();
    QLabel* HighlightStrip() const { return highlightStrip_; }

    // ---- column sets ("List", "DesList", "IslandList") ----
    enum ColumnSet { ListSet, DescendantSet, IslandSet, ColumnSetCount };
    WListColumns* Columns(ColumnSet which) const { return columnSets_[which].get(); }

    // ---- actions ----
    QAction* Action(WAction which) const;
    QAction* TabAction(int tab) const;
    QList<QAction*> RecentFileActions() const { return recentActions_; }
    WSelectionButton* FindSelector() const { return findSelector_; }
    QLineEdit* FindBox() const { return findBox_; }
    TFindBar* FindBar() const { return findBar_; }
    QTabBar* TabBar() const { return tabBar_; }
    void UpdateActions();

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // ---- WLoadHost ----
    void SetCaption(const std::string& caption) override;
    void ShowMessage(const std::string& text, bool isError) override;
    void ShowWaitMessage(const std::string& text, bool showNow, bool cancellable) override;
    bool IsWaitCancelled() const override { return wait_.IsCancelled(); }
    WProgressSink& LoadProgress() override { return progress_; }
    bool IsComputingIslands() const override;
    WModelOptions GetModelOptions() const override;
    void DetachDocument() override;
    void ShowNoDocument() override;
    void StartImportTimer() override;
    void FinishImportTimer() override;
    void StartClearStatusTimer() override;
    void StopClearStatusTimer() override;
    void EnableMainArea(bool enabled) override;
    void ShowCounts(const WABSCollection* collection) override;
    void ShowLoadStatistics(const std::string& fileName, const std::string& loadTime) override;
    void AttachDocument(WABSCollection& collection) override;
    std::int64_t Milliseconds() const override { return clock_.elapsed(); }

    // ---- WViewHost ----
    WOptions& Options() override { return options_; }
    bool TakeRebuildFlag(int pageId) override;
    bool IsRawView() const override { return rawView_; }
    WProgressSink& LongLoopProgress() override { return progress_; }
    const WHighlightColors* Highlighter() const override { return highlighter_; }
    void IslandsCounted() override;
    void IslandViewChanged() override;

    void CreateColumnSets();
    void StoreColumnSets();
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateCentralArea();
    void CreateFileSearchPage();
    void CreateStatusBar();
    QAction* NewAction(WAction which, const QString& text, const QString& hint);
    void ConnectGuarded(QAction* action, std::function<void()> body);
    void ChangeTab(int tab);
    void RebuildRecentMenu();
    void ImportTick();
    void FirstShown();
    void OnActiveChanged();
    void ToggleRawView();
    void SaveStateOnClose();
    bool IsInsideLongLoop() const;
    // The highlighting panel reported a change: apply its combination.
    void HighlightingChanged();
    // Evaluates the combination for every individual under the cancellable
    // wait message and only then replaces the highlighting; false when the
    // user cancelled, which keeps the previous highlighting.
    bool ApplyHighlightCombination(const std::string& combination);
    int PickIndividual(int preset);
    void RetryDeferredClose();
    void ShowPendingQuickHelp();
    void ApplyLaunchChoices();

    WOptions& options_;
    WLoadController loader_;
    WWaitMessage wait_;
    WGuiProgress progress_;
    WBusyCursor busy_;
    WRecentFiles recent_;
    WQuickHelp quickHelp_;
    WOptionsColumnSettings columnSettings_;
    std::array<std::unique_ptr<WListColumns>, ColumnSetCount> columnSets_;
    QElapsedTimer clock_;
    QString fileToOpen_;
    WLaunchArgs launch_;

    std::map<WAction, QAction*> actions_;
    std::array<QAction*, TabCount> tabActions_{};
    QList<QAction*> recentActions_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    WSelectionButton* findSelector_ = nullptr;
    QLineEdit* findBox_ = nullptr;
    TFindBar* findBar_ = nullptr;

    QSplitter* splitter_ = nullptr;
    TSidePanel* sidePanel_ = nullptr;
    QWidget* mainArea_ = nullptr;
    WIndScroll* scroller_ = nullptr;
    QTabBar* tabBar_ = nullptr;
    QStackedWidget* pageStack_ = nullptr;
    std::array<TViewPage*, TabCount> pages_{};
    TGeneralTab* general_ = nullptr;
    TSourcesTab* sources_ = nullptr;
    TListTab* list_ = nullptr;
    TListTab* highlightedList_ = nullptr;
    TIslandsTab* islands_ = nullptr;
    TIslandsPanel* islandsPanel_ = nullptr;
    TInternetTab* internet_ = nullptr;
    TNetDirect* netDirect_ = nullptr;
    WReloadQuestion askUpdate_;
    TFileSearchPage* fileSearch_ = nullptr;
    QLabel* highlightStrip_ = nullptr;
    std::array<QLabel*, StatusPanelCount> statusPanels_{};
    QPointer<THelpViewer> helpViewer_;

    void WatchCurrentFile();

    QFileSystemWatcher fileWatch_;
    QTimer fileChangedTimer_;  // lets a burst of writes settle before asking
    bool askingReload_ = false;
    WReloadQuestion askReload_;
    QTimer importTimer_;
    QTimer clearStatusTimer_;
    QTimer deferredClose_;

    std::array<bool, kPageIdCount> rebuildFlags_{};
    const WHighlightColors* highlighter_ = nullptr;  // none until highlighting exists
    std::unique_ptr<WHLGroup> hlGroup_;               // the condition behind highlighter_
    std::unique_ptr<WHighlightColors> hlColors_;
    class WHLGuiColMan* hlEditor_ = nullptr;
    bool highlightedMode_ = false;
    bool rawView_ = false;
    int sidePage_ = -1;
    int panelWidth_ = 150;
    bool placementRestored_ = false;
    bool firstShown_ = false;
    bool quickHelpShowing_ = false;
    bool holdQuickHelp_ = false;  // during the first show's steps
    std::vector<int> pendingQuickHelp_;
};

} // namespace kinloom
