#pragma once
// The user manual: HTML pages of our own in the program's resources
// (":/help/<topic>.html"), shown in a help window that opens at a topic
// number. A number without a page of its own shows the contents page.
#include <QPointer>
#include <QString>
#include <QWidget>

class QListWidget;
class QTextBrowser;
class QUrl;

namespace kinloom {

// The resource page of a topic number; the contents page when there is none.
QString HelpPageForTopic(int topic);
inline constexpr const char* kHelpContentsPage = "qrc:/help/index.html";

// A window of its own, not a child of the main window: a quick help dialog
// is modal to the main window and must leave the manual it opens usable. It
// opens centred over anchor; Close, Esc and Ctrl+W close it.
class THelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit THelpViewer(QWidget* anchor = nullptr);

    void ShowTopic(int topic);
    void ShowContents();
    QString CurrentPage() const;
    QString CurrentTitle() const;

private:
    void Open(const QString& page);
    void OnAnchor(const QUrl& url);

    QTextBrowser* browser_;
    QListWidget* contents_;
    QPointer<QWidget> anchor_;
    bool placed_ = false;
};

} // namespace kinloom
