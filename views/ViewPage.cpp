/*
 * Provides the helpers the pages share: a wrapper that brackets long work with the busy state and
 * wait message, the font rules for labels and raw text, and the placeholder page, which shows one
 * fixed sentence and has nothing to rebuild.
 */
#include "views/ViewPage.h"

#include <QFontDatabase>

#include <QLabel>
#include <QVBoxLayout>

namespace kinloom {

bool RunBehindWaitMessage(WViewHost& host, const QString& text, bool cancellable,
                          const std::function<bool(WProgressSink&)>& work)
{
    host.BeginBusy();
    if (!text.isEmpty()) host.ShowWaitMessage(text, false, cancellable);
    bool done = false;
    try {
        done = work(host.LongLoopProgress());
    } catch (...) {
        // Undone in the reverse order of setup, as on the normal path, before the exception goes
        // on to the caller.
        if (!text.isEmpty()) host.HideWaitMessage();
        host.EndBusy();
        throw;
    }
    if (!text.isEmpty()) host.HideWaitMessage();
    host.EndBusy();
    return done;
}

void ApplyLabelFontSize(QLabel& label, int fontSize)
{
    QFont font = label.font();
    // QFont does not accept a point size of zero or less, so such sizes become 8.
    font.setPointSize(fontSize > 0 ? fontSize : 8);
    label.setFont(font);
}

QFont RawTextFont(int pointSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}

TUnavailablePage::TUnavailablePage(WViewHost& host, const QString& caption, QWidget* parent)
    : TViewPage(host, parent)
{
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(QStringLiteral("The %1 tab is not available yet.").arg(caption), this);
    label_->setAlignment(Qt::AlignCenter);
    label_->setEnabled(false);
    layout->addWidget(label_);
}

QString TUnavailablePage::Text() const
{
    return label_->text();
}

} // namespace kinloom
