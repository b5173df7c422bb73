#pragma once
// TNetDialog, the news dialog of the update check: "Refresh Info" and the
// version message in a strip, the tree of news groups and their links, and a
// one-field status bar. Each showing (and "Refresh Info") downloads the news
// file again; what the download leaves to show follows DecideNewsOutcome.
// A click on a link opens it with the system's default handler, web
// addresses only.
#include <functional>

#include <QDialog>
#include <QStringList>
#include <QUrl>

class QLabel;
class QNetworkAccessManager;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kinloom {

class TNetDialog : public QDialog {
    Q_OBJECT
public:
    explicit TNetDialog(QWidget* parent = nullptr);
    ~TNetDialog() override;

    // What the next Refresh fetches and compares.
    void Prepare(const QUrl& address, const QString& versionKey, const QString& runningVersion,
                 const QString& productName);
    // Where the local copy of the news file lives (the cache folder unless set).
    void SetCacheFolder(const QString& folder) { cacheFolder_ = folder; }
    QString LocalCopyPath() const;

    // Empties the dialog, downloads the news file and shows what there is.
    void Refresh();

    QString StatusText() const;
    QString VersionText() const;
    bool IsVersionShown() const;
    QTreeWidget* Tree() const { return tree_; }
    QPushButton* RefreshButton() const { return refresh_; }
    // The address of a link node; empty for a group node.
    QString LinkAddress(const QTreeWidgetItem* item) const;
    // What a click on a node does.
    void ActivateItem(QTreeWidgetItem* item);

    using WUrlOpener = std::function<bool(const QUrl&)>;
    void SetUrlOpener(WUrlOpener opener) { openUrl_ = std::move(opener); }

signals:
    // The user opened a link (before it is handed to the system).
    void urlSelected(const QString& address);

private:
    void ShowFile(const QByteArray& bytes);
    void SetStatus(const QString& text);

    QPushButton* refresh_;
    QLabel* version_;
    QTreeWidget* tree_;
    QStatusBar* status_;
    QNetworkAccessManager* network_;
    QUrl address_;
    QString versionKey_, runningVersion_, productName_;
    QString cacheFolder_;
    QStringList links_;
    WUrlOpener openUrl_;
};

} // namespace kinloom
