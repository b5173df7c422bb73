#pragma once
// TNetDirect, the update checker owned by the main window: it holds the news
// file's address and the dialog's title, and Check shows the news dialog
// modally, fetching the file on the way. It never asks the user: the main
// window asks before it calls Check, so no request leaves the machine
// without the user's yes.
#include <QObject>
#include <QString>

namespace kinloom {

class TNetDialog;

class TNetDirect : public QObject {
    Q_OBJECT
public:
    // The dialog is made now, hidden, as a child of window.
    explicit TNetDirect(QWidget* window);
    ~TNetDirect() override;

    QString URL;
    QString Title;

    // Remembers the texts and the address, then shows the dialog modally.
    void Check(const QString& versionKey, const QString& runningVersion, const QString& productName);
    TNetDialog* Dialog() const { return dialog_; }

signals:
    void OnURLSelected(QObject* sender, const QString& url);

private:
    TNetDialog* dialog_;
};

} // namespace kinloom
