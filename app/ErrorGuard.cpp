/*
 * Shows messages in a modal box, or hands the text to an installed hook instead, and turns a
 * WError into readable text.
 */
#include "app/ErrorGuard.h"

#include <QMessageBox>
#include <QWidget>

#include "app/QtText.h"

namespace kinloom {

namespace {

WMessageHook& Hook()
{
    // Created on the first call, so even code run during static initialisation can set it.
    static WMessageHook hook;
    return hook;
}

} // namespace

void SetMessageBoxHook(WMessageHook hook)
{
    Hook() = std::move(hook);
}

void ShowMessageBox(QWidget* parent, const QString& text, bool isError)
{
    const QString shown = WithLineFeeds(text);
    if (Hook()) {
        Hook()(shown);
        return;
    }
    QMessageBox box(isError ? QMessageBox::Critical : QMessageBox::Warning, QStringLiteral("Kinloom"), shown,
                    QMessageBox::Ok, parent);
    box.exec();
}

QString ErrorText(const WError& error)
{
    return MessageText(error.what());
}

} // namespace kinloom
