#pragma once
// The File Search page of the side panel: a folder, whether to search its
// sub-folders, a condition editor, Find and Stop, a progress bar and the
// result list. Choosing a result opens its file and makes the individual
// active.
//
// The search runs on a worker thread (WFileSearch), so the window stays
// usable and Stop is served at once, even while one large file is being read;
// each line, folder and file it reports is handed to this page on the
// user-interface thread, and the worker never touches a widget or the
// window's document. Stop asks the worker to end; the page returns to idle
// when it has.
//
// The condition editor is any widget that can tell its combination text; the
// page starts with a one-line TCombinationEdit. Another editor replaces it
// through SetConditionEditor, and calls ConditionChanged whenever its
// combination changes.
#include "search/FileSearch.h"
#include "search/FileSearchPanel.h"

#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <QString>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kinloom {

class TCombinationEdit;

// What the page needs of the main window.
struct WFileSearchHost {
    std::function<bool(const QString& path)> OpenFile;  // the window's open path; true when it is open
    std::function<QString()> CurrentFile;                // the open document's path; empty without
    std::function<bool()> IsLoading;
    std::function<void(int)> Activate;                   // SetActiveIndividual
    std::function<void(const QString&)> ShowStatus;      // the status bar's first panel
    std::function<void(const QString&)> FolderEdited;    // store the folder in the settings
    std::function<void(const QString&)> ShowError;       // a message box
    std::function<WModelOptions()> ModelOptions;          // the display settings files are read with
};

class TFileSearchPage : public QWidget {
    Q_OBJECT
public:
    TFileSearchPage(WFileSearchHost host, const QString& folder, QWidget* parent = nullptr);
    ~TFileSearchPage() override;

    // Puts editor (owned by the page from now on) in place of the current
    // condition editor; combinationText gives the combination when Find is
    // pressed, empty for none. The editor's own change signal must call
    // ConditionChanged.
    void SetConditionEditor(QWidget* editor, std::function<QString()> combinationText);
    // The page's own editor until SetConditionEditor replaces it; null after.
    TCombinationEdit* CombinationEdit() const { return combination_; }

    QString Folder() const;
    void SetFolder(const QString& folder);
    bool SearchesSubfolders() const;
    void SetSearchesSubfolders(bool on);

    bool IsSearching() const { return panel_.IsSearching(); }
    const WFileSearchPanel& Panel() const { return panel_; }
    // Skipped files of the last search, with the reason.
    const std::vector<WSkippedFile>& Skipped() const { return skipped_; }

    QPushButton* FindButton() const { return find_; }
    QPushButton* StopButton() const { return stop_; }
    QListWidget* Results() const { return results_; }
    QLabel* CountLabel() const { return count_; }

public slots:
    void ConditionChanged();
    void Find();
    void Stop();
    // Stops a running search and waits for its thread (the window's end).
    void StopAndWait();
    // A result line (0-based) was chosen.
    void ChooseResult(int row);

signals:
    // The search has ended (also after Stop).
    void finished();

private:
    class Relay;

    void UpdateControls();
    void AddLines(const std::vector<std::pair<WFileSearchLine, int>>& lines);
    void SearchEnded(const WFileSearchSummary& summary);
    void BrowseFolder();
    void JoinWorker();

    WFileSearchHost host_;
    WFileSearchPanel panel_;
    std::vector<WSkippedFile> skipped_;
    QComboBox* folder_;
    QToolButton* browse_;
    QCheckBox* subfolders_;
    QProgressBar* progress_;
    QVBoxLayout* editorSlot_;
    QWidget* editor_ = nullptr;
    TCombinationEdit* combination_ = nullptr;
    std::function<QString()> combinationText_;
    QPushButton* find_;
    QPushButton* stop_;
    QLabel* count_;
    QListWidget* results_;
    QTimer progressTimer_;

    int generation_ = 0;  // the search the worker's reports belong to
    std::unique_ptr<WFileSearch> search_;
    std::unique_ptr<Relay> relay_;
    std::thread worker_;
};

} // namespace kinloom
