/*
 * Keeps the user informed while a long task runs on the GUI thread. An outermost Show starts a
 * timer or opens the dialog at once, and a depth counter pairs each Show with a Hide. The running
 * loop calls Tick, whose event processing lets the timer fire, the dialog paint and a Cancel click
 * arrive. That click only sets a flag, which the loop has to poll through IsCancelled; nothing is
 * interrupted by force.
 */
#include "app/WaitDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kinloom {

namespace {

constexpr int kWidth = 432;
constexpr int kHeightCancellable = 100;
constexpr int kHeightPlain = 67;

} // namespace

TWaitDlg::TWaitDlg()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Working..."));
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    message_ = new QLabel(this);
    message_->setAlignment(Qt::AlignCenter);
    // Stops Qt from reading a message that contains markup characters as rich text.
    message_->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    font.setBold(true);
    message_->setFont(font);
    layout->addWidget(message_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press Cancel.
    cancel_->setAutoDefault(false);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, &TWaitDlg::cancelRequested);
}

void TWaitDlg::SetMessage(const QString& text)
{
    message_->setText(text);
}

QString TWaitDlg::Message() const
{
    return message_->text();
}

void TWaitDlg::SetCancellable(bool cancellable, bool largeFonts)
{
    cancel_->setVisible(cancellable);
    int height = cancellable ? kHeightCancellable : kHeightPlain;
    // A quarter taller, rounded to the nearest pixel: 100 becomes 125, and 67 becomes 337 / 4 =
    // 84.
    if (largeFonts) height = (height * 5 + 2) / 4;
    setFixedSize(kWidth, height);
}

bool TWaitDlg::IsCancellable() const
{
    // isVisible would also be false while the dialog itself is not yet on screen; isHidden
    // reflects only the button's own setting.
    return !cancel_->isHidden();
}

void TWaitDlg::reject()
{
    // The dialog goes away only when its task ends; closing it asks to stop.
    if (IsCancellable()) emit cancelRequested();
}

WWaitMessage::WWaitMessage(QObject* parent) : QObject(parent)
{
    delay_.setSingleShot(true);
    delay_.setInterval(DelayMs);
    connect(&delay_, &QTimer::timeout, this, &WWaitMessage::ShowDialog);
}

WWaitMessage::~WWaitMessage()
{
    if (owner_) owner_->setEnabled(true);
    // The dialog has no parent to delete it.
    delete dialog_.data();
}

void WWaitMessage::Show(const QString& text, bool showNow, bool cancellable, QWidget* owner)
{
    if (!dialog_) {
        dialog_ = new TWaitDlg;
        connect(dialog_, &TWaitDlg::cancelRequested, this, [this] { Cancel(); });
    }
    dialog_->SetCancellable(cancellable, largeFonts_);
    // A nested message that cannot be cancelled leaves an earlier Cancel standing, so the outer
    // task still sees it.
    if (cancellable || depth_ == 0) cancelled_ = false;
    ++depth_;
    if (depth_ != 1) return;
    dialog_->SetMessage(text);
    // Read now, before the dialog can become the active window itself.
    owner_ = owner ? owner : QApplication::activeWindow();
    if (showNow) {
        ShowDialog();
    } else {
        delay_.start();
    }
}

void WWaitMessage::ShowDialog()
{
    delay_.stop();
    if (!dialog_ || depth_ == 0) return;
    if (owner_) owner_->setEnabled(false);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        dialog_->move(area.center() - QPoint(dialog_->width() / 2, dialog_->height() / 2));
    }
    dialog_->show();
    dialog_->raise();
}

void WWaitMessage::Hide()
{
    if (depth_ == 0) return;
    if (--depth_ != 0) return;
    // A task that ends within the delay never shows its dialog.
    delay_.stop();
    if (owner_) owner_->setEnabled(true);
    owner_.clear();
    if (dialog_) {
        dialog_->hide();
        // Hide can be reached from an event the dialog is still delivering.
        dialog_->deleteLater();
        // Lets the next Show build a new dialog even if this one still awaits deletion.
        dialog_.clear();
    }
    // Emitted last, with the depth at 0, so a slot may call Show again.
    emit finished();
}

bool WWaitMessage::IsDialogVisible() const
{
    return dialog_ && dialog_->isVisible();
}

WBusyCursor::~WBusyCursor()
{
    // One restore is enough at any depth, because only the first Begin pushed a cursor on Qt's
    // stack.
    if (depth_ > 0) QGuiApplication::restoreOverrideCursor();
}

void WBusyCursor::Begin()
{
    if (depth_++ == 0) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void WBusyCursor::End()
{
    if (depth_ == 0) return;
    if (--depth_ == 0) QGuiApplication::restoreOverrideCursor();
}

void WGuiProgress::Tick()
{
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < intervalMs_) return;
    // A counter, not a flag, since an event handled here may run a loop that ticks too.
    ++insideTick_;
    QCoreApplication::processEvents();
    --insideTick_;
    // Restarted after the events, so time spent on them does not count towards the interval.
    sinceEvents_.start();
}

} // namespace kinloom
