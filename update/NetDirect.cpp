/*
 * Keeps one hidden news dialog and reuses it for each Check. Check hands over the address and
 * texts, queues a Refresh and enters the modal loop that runs it, while chosen links come back out
 * through OnURLSelected.
 */
#include "update/NetDirect.h"

#include <QScreen>
#include <QUrl>

#include "update/NetDialog.h"

namespace kinloom {

TNetDirect::TNetDirect(QWidget* window) : QObject(window), dialog_(new TNetDialog(window))
{
    dialog_->hide();
    connect(dialog_, &TNetDialog::urlSelected, this, [this](const QString& url) { emit OnURLSelected(this, url); });
}

TNetDirect::~TNetDirect() = default;

void TNetDirect::Check(const QString& versionKey, const QString& runningVersion, const QString& productName)
{
    dialog_->Prepare(QUrl(URL), versionKey, runningVersion, productName);
    dialog_->setWindowTitle(Title);
    dialog_->setWindowModality(Qt::ApplicationModal);
    if (const QScreen* screen = dialog_->screen())
        dialog_->move(screen->availableGeometry().center() - dialog_->rect().center());
    // Fetched once the dialog is up, so the user sees what it is waiting for.
    QMetaObject::invokeMethod(dialog_, [this] { dialog_->Refresh(); }, Qt::QueuedConnection);
    // Blocks the caller of Check until the dialog is closed.
    dialog_->exec();
}

} // namespace kinloom
