#pragma once
// The left side panel of the main window: four pages (directory, file search,
// islands, highlighting), each under a header with its bold title and a small
// close button that hides the whole panel. The directory page opens files
// without a dialog; the other pages belong to features that are not part of
// the program yet and say so.
#include <memory>

#include <QFileIconProvider>
#include <QString>
#include <QTimer>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QSortFilterProxyModel;
class QStackedWidget;
class QTreeView;

namespace kinloom {

enum : int { kSideNone = -1, kSideDirectory = 0, kSideFileSearch = 1, kSideIslands = 2, kSideHighlighting = 3 };

// The masks of the genealogy files the directory page lists.
QStringList GenealogyFileMasks();

class TDirectoryPage : public QWidget {
    Q_OBJECT
public:
    explicit TDirectoryPage(QWidget* parent = nullptr);
    ~TDirectoryPage() override;

    // Shows a folder (and the drive that holds it).
    void SetFolder(const QString& folder);
    // The folder shown when the page is first looked at (the last one used);
    // the home folder when it is empty or gone.
    void SetStartFolder(const QString& folder) { startFolder_ = folder; }
    QString Folder() const;
    QString Drive() const;
    QListView* FileList() const { return files_; }

signals:
    void fileChosen(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillDrives();
    void DriveChanged(int index);
    void FolderChanged(const QModelIndex& index);
    void ScrollToFolder();

    QComboBox* drives_;
    QTreeView* folders_;
    QListView* files_;
    QFileSystemModel* folderModel_;
    QFileSystemModel* fileModel_;
    QString folder_;
    QString startFolder_;
    std::unique_ptr<QFileIconProvider> icons_;
    QTimer scrollTimer_;
    bool scrollPending_ = false;
};

class TSidePanel : public QWidget {
    Q_OBJECT
public:
    explicit TSidePanel(QWidget* parent = nullptr);

    void ShowPage(int page);
    int CurrentPage() const;
    QString PageTitle(int page) const;
    // A page with real content (not "not available yet").
    bool IsPageAvailable(int page) const;
    TDirectoryPage* Directory() const { return directory_; }

signals:
    void closeRequested();

private:
    QStackedWidget* pages_;
    TDirectoryPage* directory_;
};

} // namespace kinloom
