#pragma once
// The About box: product, version and build, and the maker's addresses as
// links that open in the desktop's mail program or web browser.
#include <QDialog>
#include <QUrl>

namespace kinloom {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    struct Link {
        const char* Label;
        const char* Caption;
        const char* Target;
    };
    static const Link* Links(int& count);

signals:
    // A link was activated (the box opens it with the desktop's handler).
    void linkOpened(const QUrl& target);
};

} // namespace kinloom
